; Quillow's Uninstall.exe: a front to NSIS's uninstaller (UNINSTALLER, made
; by quillow.nsi), which it carries inside. NSIS's uninstaller, started
; plainly, copies itself away, starts the copy and returns 0 at once, so its
; caller never learns that it refused, nor when the files are gone. This
; front runs in the process its caller waits for: while Quillow.exe or
; quillow-export.exe from its folder runs it asks to close them, and
; silently (/S) it exits with status 2 having changed nothing. Then it
; starts the uninstaller from a temporary folder on this folder (_?=), as
; NSIS would, and waits for its word: the uninstaller writes its status into
; the file "status" beside itself once every file but this program is gone,
; then waits for this program to end and removes it and the folder too (a
; running program's file cannot be removed). An uninstaller that ends
; without a word (cancelled, or refused because a program runs) changed
; nothing: status 2.
;   makensis -DVERSION=... -DSTAGE=... -DUNINSTALLER=... -DOUTFILE=... uninstall.nsi
Unicode true
# The pages follow the screen's scale (crisp at 125-200 %), not a stretched bitmap.
ManifestDPIAware true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "LogicLib.nsh"

Name "Quillow ${VERSION}"
OutFile "${OUTFILE}"
Icon "${STAGE}\quillow.ico"
RequestExecutionLevel admin
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Quillow"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Quillow ${VERSION} uninstaller"
VIAddVersionKey /LANG=0 "CompanyName" "The Quillow developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 The Quillow developers"
; Its message boxes are the uninstaller's, not an installer's.
Caption "$(UninstallCaption)"

; Spanish first: the language for a Windows display language that is neither.
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Spanish.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LangString UninstallCaption ${LANG_SPANISH} "Desinstalación de Quillow ${VERSION}"
LangString UninstallCaption ${LANG_ENGLISH} "Quillow ${VERSION} Uninstall"
!addincludedir "${__FILEDIR__}"
!include "running.nsh"
!insertmacro RunningCheck ""

; Everything happens here: no window of its own.
Function .onInit
  StrCpy $INSTDIR $EXEDIR
  !insertmacro WaitUntilClosed ""
  GetTempFileName $R0
  Delete $R0
  CreateDirectory $R0
  ; Also leaves this folder as the working folder, and so its child's.
  SetOutPath $R0
  File "/oname=Uninstall.exe" "${UNINSTALLER}"
  StrCpy $R1 ""
  ${If} ${Silent}
    StrCpy $R1 "/S"
  ${EndIf}
  ClearErrors
  Exec '"$R0\Uninstall.exe" $R1 _?=$EXEDIR'
  ${If} ${Errors}
    SetErrorLevel 2
    Quit
  ${EndIf}
  ; A running program's file cannot be opened for writing: the uninstaller
  ; has ended when its own can.
  StrCpy $R2 2
  ${Do}
    ${If} ${FileExists} "$R0\status"
      FileOpen $3 "$R0\status" r
      FileRead $3 $R2
      FileClose $3
      ${Break}
    ${EndIf}
    ClearErrors
    FileOpen $3 "$R0\Uninstall.exe" a
    ${IfNot} ${Errors}
      FileClose $3
      ${IfNot} ${FileExists} "$R0\status"
        ${Break}
      ${EndIf}
    ${EndIf}
    Sleep 100
  ${Loop}
  ; The uninstaller may still be ending: what is left goes at the next restart.
  Delete /REBOOTOK "$R0\status"
  Delete /REBOOTOK "$R0\Uninstall.exe"
  RMDir /REBOOTOK $R0
  SetErrorLevel $R2
  Quit
FunctionEnd

Section
SectionEnd
