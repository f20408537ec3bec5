#include "realtime/Decisions.h"

#include "signatures/Md5.h"

std::string decisionKey(const std::string& place, const std::string& item, const std::optional<StoredValue>& after) {
    // Lengths first, so that no two different entries can run together into one text.
    std::string text = std::to_string(place.size()) + ":" + place + std::to_string(item.size()) + ":" + item;
    if (after)
        text += "=" + std::to_string(after->type) + ":" + after->bytes;
    else
        text += "-";
    return Md5::hexOf(text);
}

std::optional<Verdict> DecisionMemory::find(const std::string& key) const {
    const auto found = decisions_.find(key);
    if (found == decisions_.end())
        return std::nullopt;
    return found->second;
}
