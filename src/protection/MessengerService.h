#pragma once
// Blocking messenger spam: the box "Block messenger IP2IP spam" stops the Windows
// Messenger service, clearing it starts the service again. The start type is never
// changed, so the service comes back at the next Windows start by its own configuration.

inline constexpr const char* messengerServiceName = "Messenger";

// Sends the service the stop control (block) or starts it without arguments. The
// outcome is not examined; a system without the service, or without a service control
// manager (Windows 95/98/ME), is left as it is without a message.
void SetMessengerBlocked(bool block, const char* serviceName = messengerServiceName);
