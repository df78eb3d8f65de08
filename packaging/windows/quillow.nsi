; The Windows installer of Quillow (NSIS, 64-bit, Modern UI 2). tools/package-windows runs
;   makensis -DVERSION=... -DSTAGE=... -DOUTFILE=... -DINSTALL_FILES=...
;            -DUNINSTALL_FILES=... [-DUNINSTALLER_OUT=...] [-DUNINSTALL_FRONT=...]
;            quillow.nsi
; STAGE is the installed folder made by `cmake --install`; the two lists,
; written from it, install and remove every file one by one, so that the
; uninstaller removes exactly what was installed.
;
; One truth: the uninstall key's InstallLocation is where a new install goes
; (so a second install replaces the first instead of orphaning it; one into
; another folder uninstalls the first copy, or refuses), and the key is
; removed only once every file is gone. The uninstaller refuses to run
; while Quillow.exe or quillow-export.exe from its folder runs: it asks to
; close them, and silently (/S) it exits with status 2 and changes nothing.
; NSIS's uninstaller started plainly copies itself away and returns 0 at once
; whatever the copy then does, so the installed Uninstall.exe is a front
; (uninstall.nsi) that checks first, in the caller's process, and then starts
; this uninstaller. Hence two passes: the first copies the uninstaller out to
; UNINSTALLER_OUT, the second installs UNINSTALL_FRONT as Uninstall.exe.
Unicode true
# The pages follow the screen's scale (crisp at 125-200 %), not a stretched bitmap.
ManifestDPIAware true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillow"
!define CLASSES "Software\Classes"
!define PROGID "Quillow.Scene"

Name "Quillow ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Quillow"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Quillow"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Quillow ${VERSION} installer"
VIAddVersionKey /LANG=0 "CompanyName" "The Quillow developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 The Quillow developers"

!define MUI_ICON "${STAGE}\quillow.ico"
!define MUI_UNICON "${STAGE}\quillow.ico"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The installer runs elevated, and what it starts would too: Quillow is
; started by Explorer, which runs as the user (RunAsUser below).
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunAsUser
!define MUI_FINISHPAGE_RUN_TEXT "$(RunQuillow)"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a Windows display language that is
; neither: the program's own texts are Spanish.
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "English"
LangString RunQuillow ${LANG_SPANISH} "Ejecutar Quillow"
LangString RunQuillow ${LANG_ENGLISH} "Run Quillow"
LangString SceneType ${LANG_SPANISH} "Escena de Quillow"
LangString SceneType ${LANG_ENGLISH} "Quillow scene"
LangString ReadMe ${LANG_SPANISH} "Léame"
LangString ReadMe ${LANG_ENGLISH} "Read me"
LangString FilesInUse ${LANG_SPANISH} "Algunos archivos de $INSTDIR están en uso y no se han podido quitar. Quillow sigue en la lista de programas instalados."
LangString OtherCopy ${LANG_SPANISH} "Quillow ya está instalado en $R0 y no se ha podido desinstalar de allí (quizá se está ejecutando). Desinstálelo antes de instalarlo en $INSTDIR."
LangString OtherCopy ${LANG_ENGLISH} "Quillow is already installed in $R0 and could not be uninstalled from there (it may be running). Uninstall it before installing it in $INSTDIR."
LangString FilesInUse ${LANG_ENGLISH} "Some files in $INSTDIR are in use and could not be removed. Quillow stays in the list of installed programs."

!addincludedir "${__FILEDIR__}"
!include "running.nsh"
!insertmacro RunningCheck ""
!insertmacro RunningCheck "un."

Function .onInit
  SetRegView 64
FunctionEnd

Function RunAsUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\Quillow.exe"'
FunctionEnd

; One Quillow: an install registered in another folder is uninstalled first
; (silently, waiting until its files are gone); where that fails, nothing is
; installed and the user is told why (status 2).
!macro UninstallOtherCopy
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 != ""
  ${AndIf} $R0 != $INSTDIR
  ${AndIf} ${FileExists} "$R0\Uninstall.exe"
    ClearErrors
    ExecWait '"$R0\Uninstall.exe" /S' $R1
    ${If} ${Errors}
    ${OrIf} $R1 != 0
    ${OrIf} ${FileExists} "$R0\Quillow.exe"
      IfSilent +2
      MessageBox MB_OK|MB_ICONSTOP "$(OtherCopy)"
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
!macroend

Section "Quillow"
  SetRegView 64
  SetShellVarContext all
  !insertmacro UninstallOtherCopy
  !insertmacro WaitUntilClosed ""
  !include "${INSTALL_FILES}"
!ifdef UNINSTALL_FRONT
  File "/oname=$INSTDIR\Uninstall.exe" "${UNINSTALL_FRONT}"
!else
  WriteUninstaller "$INSTDIR\Uninstall.exe"
!endif

  ; The Start-menu folder: the program, its README. The program's working
  ; folder is the user's profile, not a folder inside Program Files.
  CreateDirectory "$SMPROGRAMS\Quillow"
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Quillow\Quillow.lnk" "$INSTDIR\Quillow.exe" "" "$INSTDIR\Quillow.exe" 0
  CreateShortcut "$SMPROGRAMS\Quillow\$(ReadMe).lnk" "$INSTDIR\README.txt"
  ; IShellLinkW::SetWorkingDirectory (9) through IPersistFile Load (5) / Save (6).
  System::Call "ole32::CoCreateInstance(g '{00021401-0000-0000-C000-000000000046}', p 0, i 1, g '{000214F9-0000-0000-C000-000000000046}', *p .r1) i .r0"
  ${If} $0 = 0
    System::Call "$1->0(g '{0000010b-0000-0000-C000-000000000046}', *p .r2) i .r0"
    ${If} $0 = 0
      System::Call "$2->5(w '$SMPROGRAMS\Quillow\Quillow.lnk', i 0)"
      System::Call "$1->9(w '%USERPROFILE%')"
      System::Call "$2->6(p 0, i 1)"
      System::Call "$2->2()"
    ${EndIf}
    System::Call "$1->2()"
  ${EndIf}

  ; Double-click a scene: .quillow is a Quillow.Scene.
  WriteRegStr HKLM "${CLASSES}\.quillow" "" "${PROGID}"
  WriteRegStr HKLM "${CLASSES}\${PROGID}" "" "$(SceneType)"
  WriteRegStr HKLM "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\quillow.ico"
  WriteRegStr HKLM "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\Quillow.exe" "%1"'
  System::Call "shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)"  ; SHCNE_ASSOCCHANGED

  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Quillow"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Quillow developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Quillow.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

!ifdef UNINSTALLER_OUT
!uninstfinalize 'cp "%1" "${UNINSTALLER_OUT}"'
!endif

Function un.onInit
  SetRegView 64
  SetShellVarContext all
  !insertmacro WaitUntilClosed "un."
FunctionEnd

; Tells the front (Uninstall.exe), which waits for it, how the uninstall
; ended: the status in the file "status" beside this copy.
!macro TellFront status
  FileOpen $3 "$EXEDIR\status" w
  FileWrite $3 "${status}"
  FileClose $3
!macroend

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  ; A program may have been started while the confirm page stood open:
  ; asked again before anything is removed.
  !insertmacro WaitUntilClosed "un."
  !include "${UNINSTALL_FILES}"
  ; A program still there (started in the instant since) keeps the entry
  ; and the uninstaller, so that the uninstall can be run again.
  ${If} ${FileExists} "$INSTDIR\Quillow.exe"
  ${OrIf} ${FileExists} "$INSTDIR\quillow-export.exe"
    SetErrorLevel 1
    !insertmacro TellFront 1
    IfSilent +2
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(FilesInUse)"
    Return
  ${EndIf}
  Delete "$SMPROGRAMS\Quillow\*.lnk"
  RMDir "$SMPROGRAMS\Quillow"
  ReadRegStr $0 HKLM "${CLASSES}\.quillow" ""
  ${If} $0 == "${PROGID}"
    DeleteRegKey HKLM "${CLASSES}\.quillow"
  ${EndIf}
  DeleteRegKey HKLM "${CLASSES}\${PROGID}"
  System::Call "shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; Everything but the front is gone: it may end now, and is then removed
  ; with the folder (waited for 10 s at most).
  !insertmacro TellFront 0
  ${ForEach} $1 1 100 + 1
    ClearErrors
    FileOpen $3 "$INSTDIR\Uninstall.exe" a
    ${IfNot} ${Errors}
      FileClose $3
      ${Break}
    ${EndIf}
    ${IfNot} ${FileExists} "$INSTDIR\Uninstall.exe"
      ${Break}
    ${EndIf}
    Sleep 100
  ${Next}
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
