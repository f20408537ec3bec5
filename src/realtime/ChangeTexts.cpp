#include "realtime/ChangeTexts.h"

#include "components/TextLines.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>

namespace {

constexpr std::uint32_t textType = 1;          // REG_SZ
constexpr std::uint32_t expandableType = 2;    // REG_EXPAND_SZ
constexpr std::uint32_t numberType = 4;        // REG_DWORD
constexpr std::uint32_t multiTextType = 7;     // REG_MULTI_SZ
constexpr std::size_t shownBytes = 64;

std::string untilZero(std::string_view bytes) { return std::string(bytes.substr(0, bytes.find('\0'))); }

std::string hexBytes(std::string_view bytes) {
    std::string text;
    char digits[4];
    for (std::size_t i = 0; i < bytes.size() && i < shownBytes; ++i) {
        std::snprintf(digits, sizeof digits, i ? " %02X" : "%02X", static_cast<unsigned char>(bytes[i]));
        text += digits;
    }
    if (bytes.size() > shownBytes)
        text += " ...";
    return text;
}

std::string valueText(const StoredValue& value) {
    switch (value.type) {
    case textType:
    case expandableType:
        return untilZero(value.bytes);
    case multiTextType: {
        std::string text;
        std::string_view rest(value.bytes);
        while (!rest.empty() && rest.front() != '\0') {
            const std::string part = untilZero(rest);
            text += text.empty() ? part : "; " + part;
            rest.remove_prefix(std::min(rest.size(), part.size() + 1));
        }
        return text;
    }
    case numberType:
        if (value.bytes.size() == 4) {
            std::uint32_t number = 0;
            for (int i = 0; i < 4; ++i)
                number |= static_cast<std::uint32_t>(static_cast<unsigned char>(value.bytes[static_cast<std::size_t>(i)]))
                          << (8 * i);
            char text[32];
            std::snprintf(text, sizeof text, "%lu (0x%08lX)", static_cast<unsigned long>(number),
                          static_cast<unsigned long>(number));
            return text;
        }
        return hexBytes(value.bytes);
    default:
        return hexBytes(value.bytes);
    }
}

std::string keyText(const StoredValue& key) {
    std::string text = "(key)";
    for (const NamedValue& value : decodeKeyValues(key.bytes))
        text += " " + (value.name.empty() ? std::string("(Default)") : value.name) + "=" + valueText(value.value);
    return text;
}

// The lines of `from` that `to` does not have, counting repeated lines, in order.
std::string missingLines(const std::vector<std::string_view>& from, const std::vector<std::string_view>& to) {
    std::map<std::string_view, int> available;
    for (const std::string_view line : to)
        ++available[line];
    std::string text;
    for (const std::string_view line : from) {
        int& left = available[line];
        if (left > 0) {
            --left;
            continue;
        }
        if (!text.empty())
            text += "\r\n";
        text += line;
    }
    return text;
}

std::vector<std::string_view> fileLines(const std::optional<StoredValue>& file) {
    return file ? splitTextLines(file->bytes) : std::vector<std::string_view>{};
}

} // namespace

std::string entryText(const Watch& watch, const std::string& item) {
    switch (watch.kind) {
    case WatchKind::File:
        return watch.path;
    case WatchKind::Subkeys:
        return "Key \"" + item + "\" in " + watchPlace(watch);
    case WatchKind::Values:
        break;
    }
    return "\"" + (item.empty() ? std::string("(Default)") : item) + "\" in " + watchPlace(watch);
}

std::string changeKindText(const std::optional<StoredValue>& before, const std::optional<StoredValue>& after) {
    if (!before)
        return "added";
    return after ? "changed" : "removed";
}

std::string stateText(const std::optional<StoredValue>& state) {
    if (!state)
        return "(none)";
    if (state->type == subkeyItemType)
        return keyText(*state);
    if (state->type == fileItemType)
        return std::to_string(state->bytes.size()) + " bytes";
    return valueText(*state);
}

ChangeTexts changeTexts(const std::optional<StoredValue>& before, const std::optional<StoredValue>& after) {
    const bool file = (before && before->type == fileItemType) || (after && after->type == fileItemType);
    if (!file)
        return {stateText(before), stateText(after)};
    if (!before || !after)
        return {stateText(before), stateText(after)};
    const auto oldLines = fileLines(before);
    const auto newLines = fileLines(after);
    ChangeTexts texts{missingLines(oldLines, newLines), missingLines(newLines, oldLines)};
    // Only line ends or the last line end changed: say so rather than show nothing.
    if (texts.before.empty() && texts.after.empty())
        return {stateText(before), stateText(after)};
    return texts;
}

std::string caughtLine(const std::string& time, const std::string& what, const std::string& decision) {
    return time + "\t" + what + "\t" + decision;
}
