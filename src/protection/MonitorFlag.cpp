#include "protection/MonitorFlag.h"

#include <charconv>

std::string monitorFlagText(bool value) { return value ? "1" : "0"; }

bool monitorFlagFromText(const std::optional<std::string>& text, bool defaultValue) {
    if (!text || text->empty())
        return defaultValue;
    const char* first = text->data();
    const char* last = first + text->size();
    if (*first == '+')
        ++first;
    long long number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last)
        return defaultValue;
    return number != 0;
}
