#include "components/VersionInfo.h"

#include "components/ProgramFolder.h"
#include "components/VersionText.h"

#include <windows.h>

#include <cstring>

TVersionInfo::TVersionInfo() { SetFileName(""); }

void TVersionInfo::SetFileName(const std::string& name) {
    fileName_ = name;
    invalidate();
    LoadVersionInfo();
}

void TVersionInfo::invalidate() { valid_ = false; }

int TVersionInfo::LoadVersionInfo() {
    invalidate();
    translations_.clear();
    currentTranslation_ = -1;

    const std::string file = fileName_.empty() ? RunningExecutablePath() : fileName_;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
    if (size == 0)
        return 0;
    resource_.assign(size, 0);
    if (!GetFileVersionInfoA(file.c_str(), 0, size, resource_.data()))
        return 0;
    valid_ = true;

    void* table = nullptr;
    UINT tableBytes = 0;
    if (VerQueryValueA(resource_.data(), "\\VarFileInfo\\Translation", &table, &tableBytes) && table != nullptr) {
        translations_.resize(tableBytes / sizeof(std::uint32_t));
        std::memcpy(translations_.data(), table, translations_.size() * sizeof(std::uint32_t));
    }
    SetCurrentTranslation(0);
    return static_cast<int>(size);
}

void TVersionInfo::SetCurrentTranslation(int index) {
    currentTranslation_ = index >= 0 && index < TranslationCount() ? index : -1;
}

std::string TVersionInfo::CurrentTranslationText() const {
    if (currentTranslation_ < 0)
        return {};
    return translationText(translations_[static_cast<std::size_t>(currentTranslation_)]);
}

std::string TVersionInfo::GetVersionString(int index) const {
    const std::string key = versionStringKey(index);
    return key.empty() ? std::string() : GetVersionString(key);
}

std::string TVersionInfo::GetVersionString(const std::string& entryName) const {
    if (!valid_ || currentTranslation_ < 0)
        return {};
    const std::string query = "\\StringFileInfo\\" + CurrentTranslationText() + "\\" + entryName;
    void* value = nullptr;
    UINT length = 0;
    // The system's lookup only reads the buffer; its parameter is not const.
    auto* resource = const_cast<unsigned char*>(resource_.data());
    if (!VerQueryValueA(resource, query.c_str(), &value, &length) || value == nullptr)
        return {};
    const char* text = static_cast<const char*>(value);
    return std::string(text, strnlen(text, length));
}
