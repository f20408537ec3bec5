#include "remediation/RegistrySnapshot.h"

#include <stdexcept>
#include <vector>

namespace repairtests {
namespace {

class Key {
public:
    Key(const std::string& subkey, bool create) {
        const LONG result = create ? RegCreateKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                                     nullptr, &key_, nullptr)
                                   : RegOpenKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_READ, &key_);
        if (result != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~Key() {
        if (key_)
            RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

void collect(const std::string& subkey, const std::string& relative, std::map<std::string, RawValue>& into) {
    const Key key(subkey, false);
    if (!key.get())
        return;
    into[relative + "\\"] = {};
    for (DWORD index = 0;; ++index) {
        char name[16384];
        DWORD nameLength = sizeof name;
        DWORD type = 0;
        DWORD size = 0;
        if (RegEnumValueA(key.get(), index, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        RawValue value{type, std::string(size, '\0')};
        nameLength = sizeof name;
        RegEnumValueA(key.get(), index, name, &nameLength, nullptr, &type,
                      reinterpret_cast<BYTE*>(value.data.data()), &size);
        value.data.resize(size);
        into[relative + "|" + std::string(name, nameLength)] = value;
    }
    std::vector<std::string> children;
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        children.emplace_back(name, length);
    }
    for (const auto& child : children)
        collect(subkey + "\\" + child, relative + "\\" + child, into);
}

} // namespace

void PrintTo(const RawValue& value, std::ostream* out) {
    static const char digits[] = "0123456789abcdef";
    *out << "type " << value.type << ":";
    for (const char c : value.data) {
        const auto byte = static_cast<unsigned char>(c);
        *out << ' ' << digits[byte >> 4] << digits[byte & 15];
    }
}

void writeRawValue(const std::string& subkey, const std::string& name, const RawValue& value) {
    const Key key(subkey, true);
    if (!key.get() || RegSetValueExA(key.get(), name.c_str(), 0, value.type,
                                     reinterpret_cast<const BYTE*>(value.data.data()),
                                     static_cast<DWORD>(value.data.size())) != ERROR_SUCCESS)
        throw std::runtime_error("cannot write test value " + name);
}

std::optional<RawValue> readRawValue(const std::string& subkey, const std::string& name) {
    const auto all = snapshotKey(subkey);
    const auto found = all.find("|" + name);
    if (found == all.end())
        return std::nullopt;
    return found->second;
}

std::map<std::string, RawValue> snapshotKey(const std::string& subkey) {
    std::map<std::string, RawValue> values;
    collect(subkey, "", values);
    return values;
}

bool keyExists(const std::string& subkey) { return Key(subkey, false).get() != nullptr; }

} // namespace repairtests
