; What the installer, the uninstaller and its front (uninstall.nsi) share:
; whether Quillow.exe or quillow-export.exe in $INSTDIR runs, and the wait
; until they are closed. Needs LogicLib.nsh and the two languages loaded.

LangString StillRunning ${LANG_SPANISH} "Quillow se está ejecutando desde $INSTDIR.$\r$\nCiérrelo y pulse Reintentar, o Cancelar para dejarlo instalado."
LangString StillRunning ${LANG_ENGLISH} "Quillow is running from $INSTDIR.$\r$\nClose it and press Retry, or Cancel to leave it installed."

; Sets $0 to 1 when Quillow.exe or quillow-export.exe in $INSTDIR runs: a
; running program's file cannot be opened for writing.
!macro RunningCheck un
Function ${un}QuillowRunning
  StrCpy $0 0
  ${ForEach} $1 0 1 + 1
    ${If} $1 = 0
      StrCpy $2 "$INSTDIR\Quillow.exe"
    ${Else}
      StrCpy $2 "$INSTDIR\quillow-export.exe"
    ${EndIf}
    ${If} ${FileExists} $2
      ClearErrors
      FileOpen $3 $2 a
      ${If} ${Errors}
        StrCpy $0 1
      ${Else}
        FileClose $3
      ${EndIf}
    ${EndIf}
  ${Next}
FunctionEnd
!macroend

; Asks until the programs are closed; silently, or on Cancel, ends with
; status 2 before anything has changed.
!macro WaitUntilClosed un
  ${Do}
    Call ${un}QuillowRunning
    ${If} $0 = 0
      ${Break}
    ${EndIf}
    ${If} ${Silent}
      SetErrorLevel 2
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" IDRETRY +3
    SetErrorLevel 2
    Quit
  ${Loop}
!macroend
