; The Windows installer of Quillow (NSIS, 64-bit). tools/package-windows runs
;   makensis -DVERSION=... -DSTAGE=... -DOUTFILE=... -DINSTALL_FILES=...
;            -DUNINSTALL_FILES=... quillow.nsi
; STAGE is the installed folder made by `cmake --install`; the two lists,
; written from it, install and remove every file one by one, so that the
; uninstaller removes exactly what was installed.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillow"

Name "Quillow ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Quillow"
RequestExecutionLevel admin
Icon "${STAGE}\quillow.ico"
UninstallIcon "${STAGE}\quillow.ico"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Quillow"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Quillow ${VERSION} installer"
VIAddVersionKey "CompanyName" "The Quillow developers"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 The Quillow developers"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles
LicenseData "${STAGE}\LICENSE.txt"

Section "Quillow"
  SetRegView 64
  SetShellVarContext all
  !include "${INSTALL_FILES}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Quillow.lnk" "$INSTDIR\Quillow.exe" "" "$INSTDIR\Quillow.exe" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Quillow"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Quillow developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Quillow.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\Quillow.lnk"
  !include "${UNINSTALL_FILES}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
