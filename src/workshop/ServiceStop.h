#pragma once
#include <string>

// Sends the stop control to the local service of that name and waits while it reports
// its progress (checkpoints going up), at most about half a minute. Its start type
// stays as it is. Failures are not reported: the service is simply found again.
void stopService(const std::string& serviceName);
