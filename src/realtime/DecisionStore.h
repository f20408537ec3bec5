#pragma once
// The remembered decisions of the user, kept under the monitor's registry key:
// HKEY_CURRENT_USER\Software\Varnholt\Monitor\Decisions, one value per decision named
// by its key (decisionKey), "1" for Allow and "0" for Deny, as the key's flags are.
#include "realtime/Decisions.h"

inline constexpr const char* decisionsKeyName = "Decisions";

DecisionMemory loadDecisions();
// False when the registry refused it; the decision then lasts for this run only.
bool storeDecision(const std::string& key, Verdict verdict);
void forgetDecisions();
