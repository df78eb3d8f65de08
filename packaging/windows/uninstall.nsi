; Quillow's Uninstall.exe: a front to NSIS's uninstaller (UNINSTALLER, made
; by quillow.nsi), which it carries inside. NSIS's uninstaller, started
; plainly, copies itself away, starts the copy and returns 0 at once, so its
; caller never learns that it refused, nor when the files are gone. This
; front runs in the process its caller waits for: while Quillow.exe or
; quillow-export.exe from its folder runs it asks to close them, and
; silently (/S) it exits with status 2 having changed nothing. Then it moves
; itself out of the folder (a running program can be renamed, not deleted),
; starts the uninstaller from a temporary folder on this folder (_?=), as
; NSIS would, waits for it and exits with its status: when the caller sees
; the end, the files are gone. An uninstall that did not finish puts the
; front back. Where it cannot move (a temporary folder on another drive), it
; leaves the uninstaller running, as NSIS does.
;   makensis -DVERSION=... -DSTAGE=... -DUNINSTALLER=... -DOUTFILE=... uninstall.nsi
Unicode true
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
  Rename "$EXEPATH" "$R0\front.exe"
  ${If} ${Errors}
    ClearErrors
    Exec '"$R0\Uninstall.exe" $R1 _?=$EXEDIR'
    ${If} ${Errors}
      SetErrorLevel 2
      Quit
    ${EndIf}
    ; The copy runs now, so these are done at the next restart.
    Delete /REBOOTOK "$R0\Uninstall.exe"
    RMDir /REBOOTOK $R0
    SetErrorLevel 0
    Quit
  ${EndIf}
  ClearErrors
  ExecWait '"$R0\Uninstall.exe" $R1 _?=$EXEDIR' $R2
  ${If} ${Errors}
    StrCpy $R2 2
  ${EndIf}
  ; Refused, cancelled or left unfinished: the entry still names this front.
  ${If} $R2 != 0
  ${AndIf} ${FileExists} "$EXEDIR\*.*"
    CopyFiles /SILENT "$R0\front.exe" "$EXEPATH"
  ${EndIf}
  Delete "$R0\Uninstall.exe"
  ; This program runs from there until it ends: removed at the next restart.
  Delete /REBOOTOK "$R0\front.exe"
  RMDir /REBOOTOK $R0
  SetErrorLevel $R2
  Quit
FunctionEnd

Section
SectionEnd
