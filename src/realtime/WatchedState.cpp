#include "realtime/WatchedState.h"


namespace {

void appendNumber(std::string& out, std::uint32_t number) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((number >> shift) & 0xFF));
}

bool takeNumber(std::string_view& in, std::uint32_t& number) {
    if (in.size() < 4)
        return false;
    number = 0;
    for (int i = 0; i < 4; ++i)
        number |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[static_cast<std::size_t>(i)])) << (8 * i);
    in.remove_prefix(4);
    return true;
}

bool takeText(std::string_view& in, std::string& text) {
    std::uint32_t length = 0;
    if (!takeNumber(in, length) || in.size() < length)
        return false;
    text.assign(in.substr(0, length));
    in.remove_prefix(length);
    return true;
}

void appendText(std::string& out, std::string_view text) {
    appendNumber(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

} // namespace

std::vector<Change> changesBetween(const Snapshot& before, const Snapshot& after) {
    std::vector<Change> changes;
    auto old = before.begin();
    auto now = after.begin();
    while (old != before.end() || now != after.end()) {
        if (now == after.end() || (old != before.end() && old->first < now->first)) {
            changes.push_back({old->first, old->second, std::nullopt});
            ++old;
        } else if (old == before.end() || now->first < old->first) {
            changes.push_back({now->first, std::nullopt, now->second});
            ++now;
        } else {
            if (!(old->second == now->second))
                changes.push_back({old->first, old->second, now->second});
            ++old;
            ++now;
        }
    }
    return changes;
}

std::optional<StoredValue> itemState(const Snapshot& snapshot, const std::string& item) {
    const auto found = snapshot.find(item);
    if (found == snapshot.end())
        return std::nullopt;
    return found->second;
}

std::string encodeKeyValues(const std::vector<NamedValue>& values) {
    std::string out;
    for (const NamedValue& value : values) {
        appendText(out, value.name);
        appendNumber(out, value.value.type);
        appendText(out, value.value.bytes);
    }
    return out;
}

std::vector<NamedValue> decodeKeyValues(std::string_view bytes) {
    std::vector<NamedValue> values;
    while (!bytes.empty()) {
        NamedValue value;
        if (!takeText(bytes, value.name) || !takeNumber(bytes, value.value.type) || !takeText(bytes, value.value.bytes))
            break;
        values.push_back(std::move(value));
    }
    return values;
}
