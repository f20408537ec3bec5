#include "realtime/DecisionStore.h"

#include "components/RegistryKey.h"
#include "protection/MonitorFlag.h"
#include "protection/MonitorRegistry.h"

namespace {

std::string decisionsPath() { return std::string(monitorKeyPath) + "\\" + decisionsKeyName; }

} // namespace

DecisionMemory loadDecisions() {
    DecisionMemory memory;
    const RegistryKey key = RegistryKey::open(HKEY_CURRENT_USER, decisionsPath(), KEY_QUERY_VALUE);
    for (const std::string& name : key.valueNames()) {
        const auto text = key.readText(name);
        if (text && (*text == "0" || *text == "1"))
            memory.remember(name, monitorFlagFromText(text, false) ? Verdict::Allowed : Verdict::Denied);
    }
    return memory;
}

bool storeDecision(const std::string& key, Verdict verdict) {
    const RegistryKey decisions = RegistryKey::create(HKEY_CURRENT_USER, decisionsPath(), KEY_SET_VALUE);
    return decisions.writeText(key, monitorFlagText(verdict == Verdict::Allowed)) == ERROR_SUCCESS;
}

void forgetDecisions() { DeleteRegistryTree(HKEY_CURRENT_USER, monitorKeyPath, decisionsKeyName); }
