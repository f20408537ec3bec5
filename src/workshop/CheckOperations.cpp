#include "workshop/CheckOperations.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <stdexcept>

#include "components/ComPointer.h"
#include "components/SystemError.h"
#include "components/VersionInfo.h"
#include "components/Wow64.h"
#include "components/WideText.h"
#include "components/WinHandle.h"
#include "settings/Statistics.h"
#include "workshop/RegistryReader.h"

namespace {

std::string userThousandsSeparator() {
    char separator[8] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, sizeof separator) == 0)
        return ",";
    return separator;
}

// COM for one call on this thread; balanced only when this call initialised it.
class ComScope {
public:
    // CoInitialize also succeeds when COM is already running on the thread, and that call needs
    // its CoUninitialize too. It fails when the thread uses another threading model; then there is
    // nothing to undo.
    ComScope() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~ComScope() {
        if (initialised_)
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialised_;
};

void check(HRESULT result) {
    if (FAILED(result))
        throw std::runtime_error(systemErrorMessage(static_cast<DWORD>(result)));
}

std::string orUnknown(std::string text) { return text.empty() ? "Unknown" : text; }

} // namespace

namespace {
constexpr const char* unreadableSize = "Size could not be read!";
}

std::string FileSizeText(const std::string& path) {
    if (!fileExists(path))
        return "File not found!";
    const UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    // A file held open without sharing (or not readable) shows that, not an empty size.
    if (!file)
        return unreadableSize;
    DWORD high = 0;
    const DWORD low = GetFileSize(file.get(), &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        return unreadableSize;
    const long long size = (static_cast<long long>(high) << 32) | low;
    return formatCount(size, userThousandsSeparator()) + " bytes";
}

std::string fileSizeSuffix(const std::string& path) {
    return " [ file size: " + FileSizeText(path) + " ]";
}

std::string ClsidName(const SystemSources& sources, const std::string& clsid, RegistryView view) {
    const RegistryReader key(sources.classesRoot, "CLSID\\" + clsid, view);
    return key.text("").value_or("name not found");
}

std::string ClsidServerFile(const SystemSources& sources, const std::string& clsid, RegistryView view) {
    const RegistryReader key(sources.classesRoot, "CLSID\\" + clsid + "\\InprocServer32", view);
    return key.textOrEmpty("");
}

std::string fileOfHalf(const std::string& file, RegistryView view) {
    return view == RegistryView::Bits64 ? realSystemPath(file) : file;
}

std::string CommandFile(const std::string& commandLine) {
    return CommandFile(commandLine, [](const std::string& path) { return fileExists(path); });
}

std::string ShortcutTarget(const std::string& linkPath) {
    const ComScope com;
    ComPointer<IShellLinkA> link;
    check(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                           reinterpret_cast<void**>(link.put())));
    ComPointer<IPersistFile> file;
    check(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.put())));
    check(file->Load(widened(linkPath).c_str(), STGM_READ));
    link->Resolve(nullptr, SLR_NO_UI | SLR_ANY_MATCH);
    char target[MAX_PATH] = {};
    link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    return target;
}

std::string VersionCompanyText(const std::string& path) {
    TVersionInfo version;
    version.SetFileName(path);
    return orUnknown(version.GetVersionString("FileDescription")) + " - Company: " +
           orUnknown(version.GetVersionString("CompanyName"));
}
