#include "ProtectionTestSupport.h"

#include "components/ProgramFolder.h"
#include "support/UiPump.h"

#include <fstream>
#include <stdexcept>

void writeEmbeddedProgram(const char* resourceName, const std::string& path) {
    const HRSRC resource = FindResourceA(nullptr, resourceName, RT_RCDATA);
    const HGLOBAL loaded = resource != nullptr ? LoadResource(nullptr, resource) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        throw std::runtime_error(std::string("missing resource ") + resourceName);
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(bytes), SizeofResource(nullptr, resource));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

SavedUserValue::SavedUserValue(std::string keyPath, std::string valueName)
    : keyPath_(std::move(keyPath)), valueName_(std::move(valueName)) {
    saved_ = read();
    remove();
}

SavedUserValue::~SavedUserValue() {
    if (saved_)
        write(*saved_);
    else
        remove();
}

std::optional<std::string> SavedUserValue::read() const {
    char data[1024] = {};
    DWORD size = sizeof data - 1;
    DWORD type = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, keyPath_.c_str(), valueName_.c_str(), RRF_RT_REG_SZ, &type, data, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return std::string(data);
}

void SavedUserValue::write(const std::string& data) const {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot open " + keyPath_);
    RegSetValueExA(key, valueName_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
    RegCloseKey(key);
}

void SavedUserValue::remove() const {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath_.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, valueName_.c_str());
    RegCloseKey(key);
}

ProgramFolderOverride::ProgramFolderOverride(const std::string& folder) : previous_(ProgramFolder()) {
    SetProgramFolder(folder);
}

ProgramFolderOverride::~ProgramFolderOverride() { SetProgramFolder(previous_); }

PageHost::PageHost()
    : ui::Form({.className = "TVarnholtProtectionTestHost", .caption = "Protection test host",
                .clientWidth = 600, .clientHeight = 501}) {
    secondPage.setVisible(false);
}

bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    return testsupport::pumpMessagesUntil(done, static_cast<int>(timeoutMs));
}
