; The setup program: installs VARN Folder Dizud for all users under the program
; files folder, with a Start-menu shortcut and an entry in the list of installed
; programs. Built by scripts/package.sh, which passes the product's details
; (read from resources/product_info.h), the program's path and the output path.

Unicode true

!macro Require NAME
    !ifndef ${NAME}
        !error "${NAME} is not defined: build the setup program with scripts/package.sh"
    !endif
!macroend
!insertmacro Require PRODUCT_NAME
!insertmacro Require PRODUCT_VERSION
!insertmacro Require PRODUCT_VERSION_MAJOR
!insertmacro Require PRODUCT_VERSION_MINOR
!insertmacro Require PRODUCT_COMPANY
!insertmacro Require PRODUCT_WEB_ADDRESS
!insertmacro Require PRODUCT_NOTICE
!insertmacro Require PROGRAM_EXE
!insertmacro Require SOURCE_DIR
!insertmacro Require OUT_FILE

!include FileFunc.nsh

!define PROGRAM "${PRODUCT_NAME}.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT_NAME}"

Name "${PRODUCT_NAME}"
Caption "${PRODUCT_NAME} ${PRODUCT_VERSION} Setup"
UninstallCaption "${PRODUCT_NAME} ${PRODUCT_VERSION} Uninstall"
BrandingText "${PRODUCT_COMPANY}"
OutFile "${OUT_FILE}"
Icon "${SOURCE_DIR}/resources/app.ico"
UninstallIcon "${SOURCE_DIR}/resources/app.ico"
LicenseData "${SOURCE_DIR}/LICENSE"
SetCompressor /SOLID lzma
RequestExecutionLevel admin

; /D=<folder> on the command line overrides both.
InstallDir "$PROGRAMFILES\${PRODUCT_NAME}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${PRODUCT_VERSION_MAJOR}.${PRODUCT_VERSION_MINOR}.0.0"
VIFileVersion "${PRODUCT_VERSION_MAJOR}.${PRODUCT_VERSION_MINOR}.0.0"
VIAddVersionKey "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey "ProductVersion" "${PRODUCT_VERSION}"
VIAddVersionKey "CompanyName" "${PRODUCT_COMPANY}"
VIAddVersionKey "LegalCopyright" "${PRODUCT_NOTICE}"
VIAddVersionKey "FileDescription" "${PRODUCT_NAME} Setup"
VIAddVersionKey "FileVersion" "${PRODUCT_VERSION}"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File "/oname=${PROGRAM}" "${PROGRAM_EXE}"
    File "${SOURCE_DIR}/README.md"
    File "${SOURCE_DIR}/LICENSE"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    ; The shortcut starts in $INSTDIR, the current output folder.
    CreateShortcut "$SMPROGRAMS\${PRODUCT_NAME}.lnk" "$INSTDIR\${PROGRAM}"

    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${PRODUCT_VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT_COMPANY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${PRODUCT_WEB_ADDRESS}"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; What the uninstaller tells the user, one line each.
!define ASK_SHOW "Make every item that ${PRODUCT_NAME} hides visible before uninstalling it?$\n$\nYes: ${PRODUCT_NAME} asks for its password, then shows every item and, once all are visible, forgets its list and password.$\nNo: the items stay hidden.$\nCancel: stop the uninstall."
!define UNINSTALL_STOPPED "The uninstall stops. Every item still in the list of ${PRODUCT_NAME} stays hidden."
!define SOME_STAY_HIDDEN "Some hidden items could not be made visible; they stay hidden and listed, and a new installation finds them again. Uninstall anyway?"
!define ITEMS_STAY_HIDDEN "Hidden items stay hidden and stay listed in your registry, so installing ${PRODUCT_NAME} again finds every item."

; The hidden items and their list (the current user's
; HKCU\Software\Microsoft\Windows\CurrentVersion\VNO) outlive the program unless
; the user has it show them first: a silent uninstall never does, and nothing
; here touches that key. The program's /uninstall deletes it, password included,
; once every item is visible and the list empty.
Section "Uninstall"
    SetShellVarContext all
    IfSilent remove
    MessageBox MB_YESNOCANCEL|MB_ICONQUESTION "${ASK_SHOW}" IDYES show IDNO keep
    Abort

show:
    ; 0: every item visible, 1: stopped at the password or by Cancel (whatever is
    ; still listed stays hidden), 2: some items stay hidden. A program that does
    ; not start changes nothing either.
    ClearErrors
    ExecWait '"$INSTDIR\${PROGRAM}" /uninstall' $0
    IfErrors unchanged
    IntCmp $0 0 remove
    IntCmp $0 2 partly
unchanged:
    MessageBox MB_OK|MB_ICONSTOP "${UNINSTALL_STOPPED}"
    Abort
partly:
    MessageBox MB_YESNO|MB_ICONEXCLAMATION "${SOME_STAY_HIDDEN}" IDYES remove
    Abort

keep:
    MessageBox MB_OK|MB_ICONINFORMATION "${ITEMS_STAY_HIDDEN}"

remove:
    Delete "$INSTDIR\${PROGRAM}"
    Delete "$INSTDIR\README.md"
    Delete "$INSTDIR\LICENSE"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT_NAME}.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
