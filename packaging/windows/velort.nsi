; The Windows installer: a per-user install of velort.exe and the WebView2 loader under the user's
; programs folder, a Start-menu entry and an uninstall entry. Uninstalling never touches the profile
; (%LOCALAPPDATA%\ru.zarn.calculator.desktop), where the user's data lives.
;   makensis -DVERSION=0.1.0 -DBINDIR=<folder of velort.exe> -DOUTFILE=<setup.exe> velort.nsi
; A 64-bit installer for the 64-bit program (and for Wine64 in the tests).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define PRODUCT "ZARN Diri Vud"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ru.zarn.calculator.desktop"
; The WebView2 runtime's client id (Evergreen), as the runtime's distribution guide names it.
!define WEBVIEW2_CLIENT "{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velort"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "Velort ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка ${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "CompanyName" "ZARN"
VIAddVersionKey /LANG=1049 "LegalCopyright" "ZARN"

!include "MUI2.nsh"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\velort.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; Sets $0 to the installed runtime's version, or "" when there is none ("0.0.0.0" means removed).
Function FindWebView2
  SetRegView 64
  ReadRegStr $0 HKLM "SOFTWARE\WOW6432Node\Microsoft\EdgeUpdate\Clients\${WEBVIEW2_CLIENT}" "pv"
  StrCmp $0 "" 0 +2
  ReadRegStr $0 HKLM "SOFTWARE\Microsoft\EdgeUpdate\Clients\${WEBVIEW2_CLIENT}" "pv"
  StrCmp $0 "" 0 +2
  ReadRegStr $0 HKCU "Software\Microsoft\EdgeUpdate\Clients\${WEBVIEW2_CLIENT}" "pv"
  StrCmp $0 "0.0.0.0" 0 +2
  StrCpy $0 ""
FunctionEnd

Section "Velort"
  SetOutPath "$INSTDIR"
  File "${BINDIR}\velort.exe"
  File "${BINDIR}\WebView2Loader.dll"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\velort.exe" "" "$INSTDIR\velort.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "ZARN"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velort.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  Call FindWebView2
  StrCmp $0 "" 0 runtime_found
    DetailPrint "Среда Microsoft Edge WebView2 Runtime не найдена"
    MessageBox MB_OK|MB_ICONEXCLAMATION "Программа установлена, но для её работы нужна среда Microsoft Edge WebView2 Runtime, а на этом компьютере её нет.$\r$\n$\r$\nЗагрузите её с сайта Microsoft: https://developer.microsoft.com/microsoft-edge/webview2/ (раздел «Evergreen», установщик «Evergreen Bootstrapper») и установите, затем запустите «${PRODUCT}» из меню «Пуск»." /SD IDOK
  runtime_found:
SectionEnd

Section "Uninstall"
  ; The program's own files only: the profile with the user's data stays where it is.
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\velort.exe"
  Delete "$INSTDIR\WebView2Loader.dll"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
