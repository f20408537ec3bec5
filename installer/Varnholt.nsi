; The setup program of Varnholt and its uninstaller. installer/CMakeLists.txt builds
; it from the stripped program folder with these defines:
;   VERSION         the product version of the version resource ("1.0")
;   RELEASE_NUMBER  the number "Version.dat" holds for this release
;   PAYLOAD         the folder of the files to install
;   ARTWORK         the folder of Varnholt.ico, welcome.bmp and header.bmp
;   OUTFILE         the setup program to write
;   PUBLIC_KEY_FILE (optional) one line: the publisher's key for signed updates
; Options: /S silent, /SERVER=address the update server, /D=folder (last) the folder.
Unicode false
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinVer.nsh
!include WinMessages.nsh
!include WordFunc.nsh
!include StrFunc.nsh
${StrStr}
${UnStrStr}

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Varnholt"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define WINLOGON_KEY "Software\Microsoft\Windows NT\CurrentVersion\Winlogon"
!define PUBLISHER "The Varnholt developers"
!ifdef PUBLIC_KEY_FILE
  !define /file PUBLIC_KEY "${PUBLIC_KEY_FILE}"
!endif

Name "Varnholt"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Varnholt"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "Varnholt ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Varnholt"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "Varnholt setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (C) ${PUBLISHER}"

!define MUI_ICON "${ARTWORK}/Varnholt.ico"
!define MUI_UNICON "${ARTWORK}/Varnholt.ico"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${ARTWORK}/header.bmp"
!define MUI_HEADERIMAGE_UNBITMAP "${ARTWORK}/header.bmp"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${ARTWORK}/welcome.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${ARTWORK}/welcome.bmp"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Varnholt.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Varnholt"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

; Both programs refuse to work without administrator rights on the NT family.
!macro RequireAdministrator
  ${If} ${IsNT}
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "admin"
      MessageBox MB_OK|MB_ICONSTOP "You must be logged in as a system administrator to install or remove Varnholt!" /SD IDOK
      SetErrorLevel 5
      Quit
    ${EndIf}
  ${EndIf}
!macroend

; The active monitor has no window to talk to the user through, and the activity
; monitor keeps nothing unsaved: both are ended. Varnholt itself may be in the middle of
; a scan or a repair: the user is asked to close it.
!macro CloseRunningPrograms
  FindWindow $0 "TVarnholtActiveMonitorForm"
  ${If} $0 <> 0
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    Sleep 1000
  ${EndIf}
  FindWindow $0 "TKestrumRealTimeMonitorForm" "Varnholt - Activity Monitor"
  ${If} $0 <> 0
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    Sleep 1000
  ${EndIf}
  ${Do}
    FindWindow $0 "TKestrumMainForm"
    ${If} $0 = 0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Varnholt is running. Please close it, then press Retry." /SD IDCANCEL IDRETRY +2
    Abort "Varnholt is still running."
  ${Loop}
!macroend

Function .onInit
  !insertmacro RequireAdministrator
FunctionEnd

Function un.onInit
  !insertmacro RequireAdministrator
FunctionEnd

Section "Varnholt"
  !insertmacro CloseRunningPrograms
  ; Settings, ignore list and quarantine of an older copy are the user's: only the
  ; program's own files are written.
  SetOutPath "$INSTDIR"
  File "${PAYLOAD}/*.*"
  FileOpen $0 "$INSTDIR\Version.dat" w
  FileWrite $0 "${RELEASE_NUMBER}$\r$\n"
  FileClose $0
  !ifdef PUBLIC_KEY
    WriteINIStr "$INSTDIR\Varnholt.ini" "Update" "PublicKey" "${PUBLIC_KEY}"
  !endif
  ; GetOptions would end the value at its first "/", so the address is taken by hand:
  ; everything after "/SERVER=" up to the next space.
  ${GetParameters} $1
  ${StrStr} $2 $1 "/SERVER="
  ${If} $2 != ""
    StrCpy $2 $2 "" 8
    ${WordFind} $2 " " "+1" $2
    WriteINIStr "$INSTDIR\Varnholt.ini" "Update" "Server" "$2"
  ${EndIf}
  FlushINI "$INSTDIR\Varnholt.ini"

  WriteUninstaller "$INSTDIR\Uninstall.exe"
  SetShellVarContext all
  CreateDirectory "$SMPROGRAMS\Varnholt"
  CreateShortcut "$SMPROGRAMS\Varnholt\Varnholt.lnk" "$INSTDIR\Varnholt.exe"
  CreateShortcut "$SMPROGRAMS\Varnholt\Uninstall Varnholt.lnk" "$INSTDIR\Uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Varnholt"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\Uninstall.exe$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Varnholt.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; A boot-time scan still scheduled has made Varnholt the logon shell: the saved shell
; goes back, as the program itself does when the boot-time scan has run.
Function un.UndoBootScanShell
  ReadRegStr $0 HKLM "${WINLOGON_KEY}" "Shell"
  ${UnStrStr} $1 $0 "/scanboot"
  ${If} $1 != ""
    ReadRegStr $2 HKLM "${WINLOGON_KEY}" "oldShell"
    ${If} $2 == ""
      StrCpy $2 "explorer.exe"
    ${EndIf}
    DeleteRegValue HKLM "${WINLOGON_KEY}" "oldShell"
    WriteRegStr HKLM "${WINLOGON_KEY}" "Shell" "$2"
  ${EndIf}
FunctionEnd

Section "Uninstall"
  !insertmacro CloseRunningPrograms
  DeleteRegValue HKCU "${RUN_KEY}" "Varnholt"
  DeleteRegValue HKCU "${RUN_KEY}" "Varnholt Active Monitor"
  DeleteRegKey HKCU "Software\Varnholt"
  Call un.UndoBootScanShell

  Delete "$INSTDIR\Varnholt.exe"
  Delete "$INSTDIR\Varnholt Active Monitor.exe"
  Delete "$INSTDIR\RealTimeMonitor.exe"
  Delete "$INSTDIR\LiveUpdate.exe"
  Delete "$INSTDIR\Varnholt.db"
  Delete "$INSTDIR\Varnholt.db2"
  Delete "$INSTDIR\Varnholt.dbb"
  Delete "$INSTDIR\Version.dat"
  Delete "$INSTDIR\Version2.dat"
  Delete "$INSTDIR\Scan.dat"
  Delete "$INSTDIR\Varnholt.ini"
  Delete "$INSTDIR\Ignore.ini"
  Delete "$INSTDIR\Uninstall.exe"
  ; Quarantined objects are the user's: kept unless the user says otherwise.
  ${If} ${FileExists} "$INSTDIR\Quarantine.ini"
  ${OrIf} ${FileExists} "$INSTDIR\Quarantine\*.*"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Do you also want to delete the quarantine? Objects in it can no longer be restored once it is deleted." /SD IDNO IDNO keepQuarantine
      RMDir /r "$INSTDIR\Quarantine"
      Delete "$INSTDIR\Quarantine.ini"
    keepQuarantine:
  ${EndIf}
  RMDir "$INSTDIR"

  SetShellVarContext all
  Delete "$SMPROGRAMS\Varnholt\Varnholt.lnk"
  Delete "$SMPROGRAMS\Varnholt\Uninstall Varnholt.lnk"
  RMDir "$SMPROGRAMS\Varnholt"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
