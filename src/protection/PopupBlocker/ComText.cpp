#include "protection/PopupBlocker/ComText.h"

#include <new>
#include <vector>

Bstr::Bstr(std::string_view text) {
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    text_ = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (!text_)
        throw std::bad_alloc();
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, text_, length);
}

std::string narrowed(BSTR text) {
    const int size = static_cast<int>(SysStringLen(text));
    if (size == 0)
        return {};
    const int length = WideCharToMultiByte(CP_ACP, 0, text, size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, size, result.data(), length, nullptr, nullptr);
    return result;
}

std::optional<std::string> variantText(const VARIANT& value) {
    if (value.vt == VT_EMPTY || value.vt == VT_NULL)
        return std::nullopt;
    if (value.vt == VT_BSTR)
        return narrowed(value.bstrVal);
    VARIANT text;
    VariantInit(&text);
    if (FAILED(VariantChangeType(&text, const_cast<VARIANT*>(&value), 0, VT_BSTR)))
        return std::nullopt;
    std::string result = narrowed(text.bstrVal);
    VariantClear(&text);
    return result;
}
