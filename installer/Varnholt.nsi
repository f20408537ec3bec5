; The setup program of Varnholt and its uninstaller. installer/CMakeLists.txt builds
; it from the stripped program folder with these defines:
;   VERSION         the product version of the version resource ("1.0")
;   RELEASE_NUMBER  the number "Version.dat" holds for this release
;   DATABASE_SERIAL the serial number of the signature database it carries
;   PAYLOAD         the folder of the files to install
;   PAYLOAD_LIST    the macro PayloadFiles: every file of PAYLOAD but the database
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
!include "${PAYLOAD_LIST}"

; The installation's own list in its folder: [Installation] Program=Varnholt marks the
; folder as one Varnholt was installed into, [Files] and [Folders] name (key = name,
; value 1) what is Varnholt's there. The uninstaller removes only what it names, so an
; installation into "C:\" or into another program's folder (/D=) takes nothing of
; theirs with it.
!define FILE_LIST "$INSTDIR\Uninstall.ini"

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

; An uninstaller that does not lie in a folder Varnholt was installed into (copied
; elsewhere, or its folder's list lost) removes nothing.
Function un.onInit
  !insertmacro RequireAdministrator
  ReadINIStr $0 "${FILE_LIST}" "Installation" "Program"
  ${If} $0 != "Varnholt"
    MessageBox MB_OK|MB_ICONSTOP "There is no Varnholt installation in $INSTDIR, so nothing has been removed." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

; The files Varnholt itself writes into its folder (and "Quarantine.ini", which goes
; only with the quarantine). Each is the installation's own when it was not there before
; Varnholt first came into the folder; one that was there belongs to someone else and
; stays off the list.
!macro ProgramDataFiles ACTION
  !insertmacro ${ACTION} "Varnholt.ini"
  !insertmacro ${ACTION} "Scan.dat"
  !insertmacro ${ACTION} "Ignore.ini"
  !insertmacro ${ACTION} "Varnholt.dbb"
  !insertmacro ${ACTION} "Version2.dat"
!macroend

!macro ListFile NAME
  WriteINIStr "${FILE_LIST}" "Files" "${NAME}" "1"
!macroend

!macro ClaimUnlessForeign NAME
  ReadINIStr $0 "${FILE_LIST}" "Files" "${NAME}"
  ${If} $0 != "1"
  ${AndIfNot} ${FileExists} "$INSTDIR\${NAME}"
    !insertmacro ListFile "${NAME}"
  ${EndIf}
!macroend

!macro InstallPayloadFile NAME
  File "${PAYLOAD}\${NAME}"
  !insertmacro ListFile "${NAME}"
!macroend

!macro RemoveListedFile NAME
  ReadINIStr $0 "${FILE_LIST}" "Files" "${NAME}"
  ${If} $0 == "1"
    Delete "$INSTDIR\${NAME}"
  ${EndIf}
!macroend

; The database goes in only over an older one: Live Update may have installed a newer
; one than this setup program carries. The installed serial is the second line of
; "Version.dat" (0 when there is none), which is then rewritten with this release.
Function InstallDatabase
  StrCpy $R0 0
  ${If} ${FileExists} "$INSTDIR\Varnholt.db"
    ClearErrors
    FileOpen $0 "$INSTDIR\Version.dat" r
    ${IfNot} ${Errors}
      FileRead $0 $1
      FileRead $0 $1
      ${IfNot} ${Errors}
        IntOp $R0 $1 + 0
      ${EndIf}
      FileClose $0
    ${EndIf}
  ${EndIf}
  ${If} $R0 > ${DATABASE_SERIAL}
    DetailPrint "The installed signature database (serial number $R0) is newer than this setup program's and stays."
  ${Else}
    File "${PAYLOAD}\Varnholt.db"
    StrCpy $R0 ${DATABASE_SERIAL}
  ${EndIf}
  !insertmacro ListFile "Varnholt.db"
  FileOpen $0 "$INSTDIR\Version.dat" w
  FileWrite $0 "${RELEASE_NUMBER}$\r$\n"
  ${If} $R0 <> 0
    FileWrite $0 "$R0$\r$\n"
  ${EndIf}
  FileClose $0
  !insertmacro ListFile "Version.dat"
FunctionEnd

Section "Varnholt"
  !insertmacro CloseRunningPrograms
  ; Settings, ignore list and quarantine of an older copy are the user's: only the
  ; program's own files are written.
  SetOutPath "$INSTDIR"
  ; What is whose is settled before anything is written.
  !insertmacro ProgramDataFiles ClaimUnlessForeign
  !insertmacro ClaimUnlessForeign "Quarantine.ini"
  ReadINIStr $0 "${FILE_LIST}" "Folders" "Quarantine"
  ${If} $0 != "1"
  ${AndIfNot} ${FileExists} "$INSTDIR\Quarantine\*.*"
    WriteINIStr "${FILE_LIST}" "Folders" "Quarantine" "1"
  ${EndIf}
  WriteINIStr "${FILE_LIST}" "Installation" "Program" "Varnholt"
  !insertmacro PayloadFiles InstallPayloadFile
  Call InstallDatabase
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
  !insertmacro ListFile "Uninstall.exe"
  FlushINI "${FILE_LIST}"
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

; Whether the text on the stack is a set stamp, a day number as "Quarantine.ini" names
; its sets: a digit, then digits and decimal separators only; 1 or 0 on the stack. Any
; other section name could lead the deletion out of the quarantine folder.
Function un.IsSetStamp
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  StrLen $1 $0
  StrCpy $4 1
  ${If} $1 = 0
  ${OrIf} $1 > 40
    StrCpy $4 0
  ${EndIf}
  StrCpy $2 0
  ${DoWhile} $2 < $1
    StrCpy $3 $0 1 $2
    ${If} $2 = 0
      ${UnStrStr} $3 "0123456789" $3
    ${Else}
      ${UnStrStr} $3 "0123456789.," $3
    ${EndIf}
    ${If} $3 == ""
      StrCpy $4 0
    ${EndIf}
    IntOp $2 $2 + 1
  ${Loop}
  StrCpy $0 $4
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Deletes each set "Quarantine.ini" names: its folder and its backup file.
Function un.DeleteQuarantineSets
  ClearErrors
  FileOpen $R2 "$INSTDIR\Quarantine.ini" r
  ${If} ${Errors}
    Return
  ${EndIf}
  ${Do}
    ClearErrors
    FileRead $R2 $R3
    ${If} ${Errors}
      ${Break}
    ${EndIf}
    ${Do}
      StrCpy $R4 $R3 1 -1
      ${If} $R4 == "$\r"
      ${OrIf} $R4 == "$\n"
        StrCpy $R3 $R3 -1
      ${Else}
        ${Break}
      ${EndIf}
    ${Loop}
    StrCpy $R4 $R3 1
    StrCpy $R5 $R3 "" -1
    ${If} $R4 == "["
    ${AndIf} $R5 == "]"
      StrCpy $R6 $R3 -1 1
      Push $R6
      Call un.IsSetStamp
      Pop $R7
      ${If} $R7 = 1
        RMDir /r "$INSTDIR\Quarantine\$R6"
        Delete "$INSTDIR\Quarantine\Backup-$R6.dat"
      ${EndIf}
    ${EndIf}
  ${Loop}
  FileClose $R2
FunctionEnd

Section "Uninstall"
  !insertmacro CloseRunningPrograms
  DeleteRegValue HKCU "${RUN_KEY}" "Varnholt"
  DeleteRegValue HKCU "${RUN_KEY}" "Varnholt Active Monitor"
  DeleteRegKey HKCU "Software\Varnholt"
  Call un.UndoBootScanShell

  !insertmacro PayloadFiles RemoveListedFile
  !insertmacro RemoveListedFile "Varnholt.db"
  !insertmacro RemoveListedFile "Version.dat"
  !insertmacro ProgramDataFiles RemoveListedFile
  !insertmacro RemoveListedFile "Uninstall.exe"
  ; Quarantined objects are the user's: kept unless the user says otherwise, and only
  ; the sets our own "Quarantine.ini" names are ours to delete.
  StrCpy $R1 "keep"
  ReadINIStr $0 "${FILE_LIST}" "Files" "Quarantine.ini"
  ${If} $0 == "1"
  ${AndIf} ${FileExists} "$INSTDIR\Quarantine.ini"
    StrCpy $R1 "ask"
  ${EndIf}
  ${If} $R1 == "ask"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Do you also want to delete the quarantine? Objects in it can no longer be restored once it is deleted." /SD IDNO IDNO keepQuarantine
      Call un.DeleteQuarantineSets
      Delete "$INSTDIR\Quarantine.ini"
      ReadINIStr $0 "${FILE_LIST}" "Folders" "Quarantine"
      ${If} $0 == "1"
        RMDir "$INSTDIR\Quarantine"
      ${EndIf}
      StrCpy $R1 "deleted"
    keepQuarantine:
  ${EndIf}
  ; A kept quarantine stays Varnholt's for the next installation into this folder.
  ${If} $R1 == "ask"
    DeleteINISec "${FILE_LIST}" "Files"
    !insertmacro ListFile "Quarantine.ini"
    FlushINI "${FILE_LIST}"
  ${Else}
    Delete "${FILE_LIST}"
  ${EndIf}
  RMDir "$INSTDIR"

  SetShellVarContext all
  Delete "$SMPROGRAMS\Varnholt\Varnholt.lnk"
  Delete "$SMPROGRAMS\Varnholt\Uninstall Varnholt.lnk"
  RMDir "$SMPROGRAMS\Varnholt"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
