; The Windows installer of Vormex invaders, built by makensis (packaging/windows/CMakeLists.txt gives
; VERSION, PROGRAM, LICENCE, ICON and OUTFILE, and SIGN when the release is signed). It puts the
; program and its licence under Program Files, a Start-menu entry with its icon, and an entry in
; "Apps & features" whose uninstaller takes all of it away again, once the game is closed.
; /S installs and uninstalls silently.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin
; The files keep no date of their own: two builds of the same commit make the same installer.
SetDateSave off

!ifdef SIGN
  ; %1 is the file that makensis has just written.
  !uninstfinalize '${SIGN}' = 0
  !finalize '${SIGN}' = 0
!endif

!define PRODUCT "Vormex invaders"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VormexInvaders"
!define START_MENU_ENTRY "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${PRODUCT}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "Copyright (c) 2026 Vormex invaders developers"

!include "FileFunc.nsh"
!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; "Start the game" runs it as the player, not with the installer's administrator rights: Explorer,
; which runs as the player, starts it.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartAsPlayer
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The game speaks French; so does its installer, and English where Windows does.
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "English"
LangString GameRunning ${LANG_FRENCH} "Vormex invaders est en cours d'exécution. Fermez le jeu, puis choisissez Réessayer."
LangString GameRunning ${LANG_ENGLISH} "Vormex invaders is running. Close the game, then choose Retry."

Function StartAsPlayer
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\vormex-invaders.exe"'
FunctionEnd

; A running program cannot be deleted, and every copy of the game runs from its one file: until
; it can be, the player is asked to close the game (a silent uninstall closes it). Then nothing of
; the program is left behind.
!macro CloseGame un
Function ${un}CloseGame
  StrCpy $1 0
  retry:
    ClearErrors
    Delete "$INSTDIR\vormex-invaders.exe"
    IfErrors 0 closed
    IntOp $1 $1 + 1
    IfSilent close
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(GameRunning)" /SD IDCANCEL IDRETRY retry
    Abort
  close:
    IntCmp $1 20 0 0 gaveUp
    nsExec::Exec '"$SYSDIR\taskkill.exe" /F /IM vormex-invaders.exe'
    Pop $0
    Sleep 500
    Goto retry
  gaveUp:
    Abort
  closed:
FunctionEnd
!macroend
!insertmacro CloseGame ""
!insertmacro CloseGame "un."

Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "Vormex invaders"
  SetOutPath "$INSTDIR"
  ; A game still running from an earlier install is closed first.
  Call CloseGame
  File "/oname=vormex-invaders.exe" "${PROGRAM}"
  File "/oname=LICENSE.txt" "${LICENCE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${START_MENU_ENTRY}" "$INSTDIR\vormex-invaders.exe" "" "$INSTDIR\vormex-invaders.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vormex-invaders.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Vormex"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Call un.CloseGame
  Delete "${START_MENU_ENTRY}"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
