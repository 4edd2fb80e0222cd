; The setup program: installs VARN Folder Dizud for all users under the program
; files folder, with a Start-menu shortcut, an entry in the list of installed
; programs and Explorer's "Hide with ..." verb on folders and files. Built by
; scripts/package.sh, which passes the product's details (read from
; resources/product_info.h), the program's path and the output path.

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
!insertmacro Require LICENSE_TEXT
!insertmacro Require SOURCE_DIR
!insertmacro Require OUT_FILE

!include FileFunc.nsh
!include MUI2.nsh

!define PROGRAM "${PRODUCT_NAME}.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT_NAME}"
; Explorer's verb on folders and on files. Explorer starts the command once per
; selected item (the verb's default model, for up to 15 items); the first start
; asks for the password and the others hand their paths to it, which adds all
; that arrive together as one.
!define FOLDER_VERB_KEY "Software\Classes\Directory\shell\${PRODUCT_NAME}"
!define FILE_VERB_KEY "Software\Classes\*\shell\${PRODUCT_NAME}"
!define VERB_TEXT "Hide with ${PRODUCT_NAME}"

Name "${PRODUCT_NAME}"
Caption "${PRODUCT_NAME} ${PRODUCT_VERSION} Setup"
UninstallCaption "${PRODUCT_NAME} ${PRODUCT_VERSION} Uninstall"
BrandingText "${PRODUCT_COMPANY}"
OutFile "${OUT_FILE}"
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

!define MUI_ICON "${SOURCE_DIR}/resources/app.ico"
!define MUI_UNICON "${SOURCE_DIR}/resources/app.ico"
; The licence with one line per paragraph (scripts/package.sh makes it), so that
; the page wraps it to its own width.
!insertmacro MUI_PAGE_LICENSE "${LICENSE_TEXT}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT_NAME}"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
; A stopped uninstall ends on this page, headed "Uninstallation Aborted".
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The program holds this mutex while it runs (any of its switches too). Files in
; use would not be replaced, or the uninstall would leave the program behind:
; the user is asked to close it first. A silent run changes nothing and ends
; with exit code 2.
!define PROGRAM_MUTEX "${PRODUCT_NAME}.exe"
!define PROGRAM_RUNS "${PRODUCT_NAME} is running. Close it, then click Retry."
!macro DefineWaitForProgramToEnd PREFIX
Function ${PREFIX}WaitForProgramToEnd
check:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${PROGRAM_MUTEX}") p .r0'
    IntPtrCmp $0 0 ended
    System::Call 'kernel32::CloseHandle(p r0)'
    IfSilent stop
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PROGRAM_RUNS}" IDRETRY check
stop:
    SetErrorLevel 2
    Quit
ended:
FunctionEnd
!macroend
!insertmacro DefineWaitForProgramToEnd ""
!insertmacro DefineWaitForProgramToEnd "un."

Function .onInit
    Call WaitForProgramToEnd
FunctionEnd

Function un.onInit
    Call un.WaitForProgramToEnd
FunctionEnd

!macro WriteVerb KEY
    WriteRegStr HKLM "${KEY}" "" "${VERB_TEXT}"
    WriteRegStr HKLM "${KEY}" "Icon" '"$INSTDIR\${PROGRAM}",0'
    WriteRegStr HKLM "${KEY}\command" "" '"$INSTDIR\${PROGRAM}" /add "%1"'
!macroend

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

    !insertmacro WriteVerb "${FOLDER_VERB_KEY}"
    !insertmacro WriteVerb "${FILE_VERB_KEY}"
SectionEnd

; What the uninstaller tells the user, one line each.
!define ASK_SHOW "Make every item that ${PRODUCT_NAME} hides visible before uninstalling it?$\n$\nYes: ${PRODUCT_NAME} asks for its password, then shows every item and, once all are visible, forgets its list and password.$\nNo: the items stay hidden.$\nCancel: stop the uninstall."
!define UNINSTALL_STOPPED "The uninstall stops. Every item still in the list of ${PRODUCT_NAME} stays hidden."
!define UNINSTALL_STOPPED_STATUS "Stopped: nothing was removed"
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
    Abort "${UNINSTALL_STOPPED_STATUS}"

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
    Abort "${UNINSTALL_STOPPED_STATUS}"
partly:
    MessageBox MB_YESNO|MB_ICONEXCLAMATION "${SOME_STAY_HIDDEN}" IDYES remove
    Abort "${UNINSTALL_STOPPED_STATUS}"

keep:
    MessageBox MB_OK|MB_ICONINFORMATION "${ITEMS_STAY_HIDDEN}"

remove:
    Delete "$INSTDIR\${PROGRAM}"
    Delete "$INSTDIR\README.md"
    Delete "$INSTDIR\LICENSE"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT_NAME}.lnk"
    DeleteRegKey HKLM "${FOLDER_VERB_KEY}"
    DeleteRegKey HKLM "${FILE_VERB_KEY}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
