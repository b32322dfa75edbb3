; The Windows installer of every game's program and the page, one per architecture. cmake/WindowsInstaller.cmake
; runs makensis on it with these defined on the command line:
;   VERSION    the programs' version
;   ARCH       x64 or x86
;   VENDOR     the publisher shown in the installed-programs list
;   GAMES      a generated file defining SYSPROOF_FOR_EACH_GAME, which inserts a macro
;              once per program with the program's name and its game ("7/39"), and the
;              words of the games: SYSPROOF_WELCOME_GAMES (what each program checks),
;              SYSPROOF_ALL_PROGRAMS ("both programs"), SYSPROOF_ICON_PROGRAM (the
;              program whose icon the installed-programs list shows)
;   FILES      a generated file defining SYSPROOF_INSTALL_FILES and SYSPROOF_DELETE_FILES,
;              the very same files both ways
;   OUTFILE    the installer to write
;
; It installs for the current user (no administrator rights needed, into
; %LOCALAPPDATA%\Programs\sysproof) or, for an administrator who chooses so, for every
; user (into Program Files). Silent: /S, with /D=FOLDER for the folder and /AllUsers or
; /CurrentUser (the default) for whom. The uninstaller takes away exactly what the
; installer put there: files it did not write (a page written beside an example) and
; registry values of other programs stay.

Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma

!define PRODUCT sysproof
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define CLASSES "Software\Classes"
!define TXT_KEY "${CLASSES}\.txt"
!define UNINSTALLER "uninstall.exe"
!define MENU_FOLDER "$SMPROGRAMS\${PRODUCT}"
; The page of every game, opened from its menu entry in the default browser.
!define PAGE "sysproof.html"
!define PAGE_ENTRY "${MENU_FOLDER}\sysproof for every game.lnk"

Name "${PRODUCT} ${VERSION} (${ARCH})"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${VENDOR}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup (${ARCH})"
VIAddVersionKey "LegalCopyright" "${VENDOR}"

; Per user unless an administrator chooses otherwise; /AllUsers and /CurrentUser on the
; command line. The mode chosen is kept in the uninstall key, so the uninstaller started
; from its folder knows it.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!if "${ARCH}" == "x64"
  !define MULTIUSER_USE_PROGRAMFILES64
!endif
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include x64.nsh
!include /CHARSET=UTF8 "${GAMES}"
!include /CHARSET=UTF8 "${FILES}"

!define MUI_ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define MUI_UNICON "${NSISDIR}\Contrib\Graphics\Icons\modern-uninstall.ico"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "This installs ${PRODUCT} ${VERSION} (${ARCH}): ${SYSPROOF_WELCOME_GAMES}.$\r$\n$\r$\nThe Start menu gets an entry for each program and one that analyzes a wheel and shows the result in your browser, and $\"sysproof for every game$\", the page that does all of it for any game in your browser; a text file's $\"Open with$\" offers ${SYSPROOF_ALL_PROGRAMS}.$\r$\n$\r$\nNo administrator rights are needed for an install for yourself."
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var GivenFolder

Function .onInit
  !if "${ARCH}" == "x64"
    ${IfNot} ${RunningX64}
      MessageBox MB_OK|MB_ICONSTOP "This is the 64-bit installer; this Windows needs the x86 one." /SD IDOK
      Abort
    ${EndIf}
    SetRegView 64
  !endif
  ; MultiUser sets the folder of its mode; a folder given with /D= wins.
  StrCpy $GivenFolder $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $GivenFolder != ""
    StrCpy $INSTDIR $GivenFolder
  ${EndIf}
FunctionEnd

Function un.onInit
  !if "${ARCH}" == "x64"
    SetRegView 64
  !endif
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; The registry entries of one program: "Open with" for .txt files, never taking the
; default of .txt.
!macro WriteProgramKeys PROGRAM GAME
  WriteRegStr SHCTX "${CLASSES}\Applications\${PROGRAM}.exe" "FriendlyAppName" "${PROGRAM} (${GAME})"
  WriteRegStr SHCTX "${CLASSES}\Applications\${PROGRAM}.exe\SupportedTypes" ".txt" ""
  WriteRegStr SHCTX "${CLASSES}\Applications\${PROGRAM}.exe\DefaultIcon" "" "$INSTDIR\${PROGRAM}.exe,0"
  WriteRegStr SHCTX "${CLASSES}\Applications\${PROGRAM}.exe\shell\open\command" "" '"$INSTDIR\${PROGRAM}.exe" "%1"'
  WriteRegStr SHCTX "${CLASSES}\${PROGRAM}.wheel" "" "Lottery system of the ${GAME} game"
  WriteRegStr SHCTX "${CLASSES}\${PROGRAM}.wheel\DefaultIcon" "" "$INSTDIR\${PROGRAM}.exe,0"
  WriteRegStr SHCTX "${CLASSES}\${PROGRAM}.wheel\shell\open\command" "" '"$INSTDIR\${PROGRAM}.exe" "%1"'
  WriteRegStr SHCTX "${TXT_KEY}\OpenWithProgids" "${PROGRAM}.wheel" ""
  WriteRegStr SHCTX "${TXT_KEY}\OpenWithList\${PROGRAM}.exe" "" ""
!macroend

!macro WriteProgramShortcuts PROGRAM GAME
  SetOutPath "$INSTDIR"
  CreateShortCut "${MENU_FOLDER}\${PROGRAM} (${GAME}).lnk" "$INSTDIR\${PROGRAM}.exe" "" "$INSTDIR\${PROGRAM}.exe" 0
  ; The open-file dialog starts among the examples, a player's first try.
  SetOutPath "$INSTDIR\examples"
  CreateShortCut "${MENU_FOLDER}\Analyze a ${GAME} wheel….lnk" "$INSTDIR\${PROGRAM}.exe" "--analyze-dialog" "$INSTDIR\${PROGRAM}.exe" 0
!macroend

!macro DeleteProgramShortcuts PROGRAM GAME
  Delete "${MENU_FOLDER}\${PROGRAM} (${GAME}).lnk"
  Delete "${MENU_FOLDER}\Analyze a ${GAME} wheel….lnk"
!macroend

!macro DeleteProgramKeys PROGRAM GAME
  DeleteRegKey SHCTX "${CLASSES}\Applications\${PROGRAM}.exe"
  DeleteRegKey SHCTX "${CLASSES}\${PROGRAM}.wheel"
  DeleteRegValue SHCTX "${TXT_KEY}\OpenWithProgids" "${PROGRAM}.wheel"
  DeleteRegKey SHCTX "${TXT_KEY}\OpenWithList\${PROGRAM}.exe"
!macroend

; The keys above ours ("Open with" under .txt, the Applications and Uninstall lists) and
; the folder above the install folder may be there already, made by Windows or another
; program. The uninstall key remembers which ones this installer made, so that only those
; go again, and only when nothing else has been put into them since.
!macro RememberKeyMade KEY NAME
  Push $0
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "${NAME}"
  ${If} $0 != "1"
    ClearErrors
    EnumRegKey $0 SHCTX "${KEY}" 0
    ${If} ${Errors}
      WriteRegStr SHCTX "${UNINSTALL_KEY}" "${NAME}" "1"
    ${EndIf}
  ${EndIf}
  Pop $0
!macroend

!macro RememberFolderMade
  Push $0
  Push $1
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "MadeFolder"
  ${If} $0 == ""
    ${GetParent} "$INSTDIR" $1
    ${IfNot} ${FileExists} "$1\*.*"
      WriteRegStr SHCTX "${UNINSTALL_KEY}" "MadeFolder" "$1"
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
!macroend

; Deletes KEY when MADE is "1" and the key holds neither a value nor a subkey.
!macro DeleteKeyMadeIfEmpty KEY MADE
  ${If} ${MADE} == "1"
    EnumRegValue $0 SHCTX "${KEY}" 0
    ${If} $0 == ""
      EnumRegKey $0 SHCTX "${KEY}" 0
      ${If} $0 == ""
        ; Its default value, which EnumRegValue does not name.
        ClearErrors
        ReadRegStr $0 SHCTX "${KEY}" ""
        ${If} ${Errors}
          DeleteRegKey /ifempty SHCTX "${KEY}"
        ${EndIf}
      ${EndIf}
    ${EndIf}
  ${EndIf}
!macroend

!define UNINSTALL_LIST "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define APPLICATIONS_KEY "${CLASSES}\Applications"

Section "Install"
  ; Looked at before anything is written.
  !insertmacro RememberKeyMade "${UNINSTALL_LIST}" "MadeUninstallList"
  !insertmacro RememberKeyMade "${CLASSES}" "MadeClassesKey"
  !insertmacro RememberKeyMade "${APPLICATIONS_KEY}" "MadeApplicationsKey"
  !insertmacro RememberKeyMade "${TXT_KEY}" "MadeTxtKey"
  !insertmacro RememberKeyMade "${TXT_KEY}\OpenWithProgids" "MadeOpenWithProgids"
  !insertmacro RememberKeyMade "${TXT_KEY}\OpenWithList" "MadeOpenWithList"
  !insertmacro RememberFolderMade

  SetOutPath "$INSTDIR"
  !insertmacro SYSPROOF_INSTALL_FILES
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateDirectory "${MENU_FOLDER}"
  !insertmacro SYSPROOF_FOR_EACH_GAME WriteProgramShortcuts
  SetOutPath "$INSTDIR"
  CreateShortCut "${PAGE_ENTRY}" "$INSTDIR\${PAGE}"
  CreateShortCut "${MENU_FOLDER}\Uninstall ${PRODUCT}.lnk" "$INSTDIR\${UNINSTALLER}" "/$MultiUser.InstallMode"

  !insertmacro SYSPROOF_FOR_EACH_GAME WriteProgramKeys

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} (${ARCH})"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${VENDOR}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${SYSPROOF_ICON_PROGRAM}.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  ; What the install made, read before its key goes.
  ReadRegStr $R0 SHCTX "${UNINSTALL_KEY}" "MadeUninstallList"
  ReadRegStr $R1 SHCTX "${UNINSTALL_KEY}" "MadeApplicationsKey"
  ReadRegStr $R2 SHCTX "${UNINSTALL_KEY}" "MadeTxtKey"
  ReadRegStr $R3 SHCTX "${UNINSTALL_KEY}" "MadeOpenWithProgids"
  ReadRegStr $R4 SHCTX "${UNINSTALL_KEY}" "MadeOpenWithList"
  ReadRegStr $R5 SHCTX "${UNINSTALL_KEY}" "MadeFolder"
  ReadRegStr $R6 SHCTX "${UNINSTALL_KEY}" "MadeClassesKey"

  !insertmacro SYSPROOF_DELETE_FILES
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only when empty: pages a user wrote beside the examples stay, and so does their folder.
  RMDir "$INSTDIR\examples"
  RMDir "$INSTDIR"
  ${If} $R5 != ""
    RMDir "$R5"
  ${EndIf}

  !insertmacro SYSPROOF_FOR_EACH_GAME DeleteProgramShortcuts
  Delete "${PAGE_ENTRY}"
  Delete "${MENU_FOLDER}\Uninstall ${PRODUCT}.lnk"
  RMDir "${MENU_FOLDER}"

  !insertmacro SYSPROOF_FOR_EACH_GAME DeleteProgramKeys
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  !insertmacro DeleteKeyMadeIfEmpty "${TXT_KEY}\OpenWithProgids" $R3
  !insertmacro DeleteKeyMadeIfEmpty "${TXT_KEY}\OpenWithList" $R4
  !insertmacro DeleteKeyMadeIfEmpty "${TXT_KEY}" $R2
  !insertmacro DeleteKeyMadeIfEmpty "${APPLICATIONS_KEY}" $R1
  !insertmacro DeleteKeyMadeIfEmpty "${CLASSES}" $R6
  !insertmacro DeleteKeyMadeIfEmpty "${UNINSTALL_LIST}" $R0
SectionEnd
