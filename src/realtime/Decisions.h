#pragma once
// The user's answers: Allow or Deny, and the decisions the user asked to remember. A
// remembered decision belongs to one entry and the state another program gave it, so
// allowing "Run\Tool = tool.exe" does not allow "Run\Tool = other.exe".
#include <map>
#include <optional>
#include <string>

#include "realtime/WatchedState.h"

enum class Verdict { Allowed, Denied };

// 32 hexadecimal digits naming the entry (its place and item) together with the new
// state (or its absence).
std::string decisionKey(const std::string& place, const std::string& item, const std::optional<StoredValue>& after);

class DecisionMemory {
public:
    std::optional<Verdict> find(const std::string& key) const;
    void remember(const std::string& key, Verdict verdict) { decisions_[key] = verdict; }
    void forgetAll() { decisions_.clear(); }

private:
    std::map<std::string, Verdict> decisions_;
};
