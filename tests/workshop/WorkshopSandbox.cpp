/*
 * Builds a private system out of three registry test keys and a temp folder, and gathers their
 * handles, paths and folder names in the one SystemSources value that checks are given. The static
 * helpers then look into a test key to tell whether a repair left a key or value there.
 * ScopedUserValue works on the real HKEY_CURRENT_USER instead: it reads the old text, writes the
 * new one, and its destructor puts the old state back.
 */
#include "WorkshopSandbox.h"

#include <filesystem>

#include "workshop/RegistryReader.h"

WorkshopSandbox::WorkshopSandbox() {
    sources_.currentUser = currentUser_.handle();
    sources_.localMachine = localMachine_.handle();
    sources_.classesRoot = classesRoot_.handle();
    sources_.currentUserPath = currentUser_.path();
    sources_.localMachinePath = localMachine_.path();
    sources_.classesRootPath = classesRoot_.path();
    std::string windows = folder_.withSlash();
    // The trailing backslash goes, so that the names joined below get exactly one.
    windows.pop_back();
    // Only system32 is created; the two startup folders are just names until a test makes them.
    std::filesystem::create_directories(folder_.path() / "system32");
    sources_.windowsFolder = windows;
    sources_.systemFolder = windows + "\\system32";
    sources_.userStartupFolder = windows + "\\Startup";
    sources_.commonStartupFolder = windows + "\\All Startup";
}

void WorkshopSandbox::registerClass(const std::string& clsid, const std::string& name,
                                    const std::string& serverFile) const {
    classesRoot_.setString("", name, "CLSID\\" + clsid);
    classesRoot_.setString("", serverFile, "CLSID\\" + clsid + "\\InprocServer32");
}

std::string WorkshopSandbox::writeWindowsFile(const std::string& name, const std::string& content) const {
    return folder_.write(name, content);
}

bool WorkshopSandbox::keyExists(const testsupport::RegistryTestKey& root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root.handle(), path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool WorkshopSandbox::valueExists(const testsupport::RegistryTestKey& root, const std::string& path,
                                  const std::string& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root.handle(), path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // With null for type, data and size the query asks only for existence, so a value of any type
    // or length counts.
    const bool exists = RegQueryValueExA(key, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return exists;
}

namespace {

void setUserText(const std::string& key, const std::string& name, const std::optional<std::string>& value) {
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot open " + key);
    // The stored size includes the terminating null: "abc" is written as 4 bytes. No value means
    // delete, and deleting one that is already absent does no harm.
    if (value)
        RegSetValueExA(handle, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                       static_cast<DWORD>(value->size() + 1));
    else
        RegDeleteValueA(handle, name.c_str());
    RegCloseKey(handle);
}

} // namespace

// previous_ is read through key_ and name_ because the parameters have been moved from by then,
// and before the body overwrites the value.
ScopedUserValue::ScopedUserValue(std::string key, std::string name, const std::string& value)
    : key_(std::move(key)), name_(std::move(name)),
      previous_(RegistryReader(HKEY_CURRENT_USER, key_).text(name_)) {
    setUserText(key_, name_, value);
}

ScopedUserValue::~ScopedUserValue() { setUserText(key_, name_, previous_); }
