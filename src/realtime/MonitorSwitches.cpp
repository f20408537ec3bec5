#include "realtime/MonitorSwitches.h"

#include "components/AsciiCase.h"

#include <string>

namespace {

// The next word: up to a blank, or a quoted stretch without its quotes.
std::string_view nextWord(std::string_view& rest) {
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    if (rest.empty())
        return {};
    const bool quoted = rest.front() == '"';
    if (quoted)
        rest.remove_prefix(1);
    const std::size_t end = quoted ? rest.find('"') : rest.find_first_of(" \t");
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + (quoted ? 1 : 0));
    return word;
}

} // namespace

MonitorSwitches monitorSwitches(std::string_view commandLine) {
    MonitorSwitches switches;
    nextWord(commandLine);  // the program
    while (!commandLine.empty()) {
        const std::string word = upperAscii(nextWord(commandLine));
        if (word == "/START")
            switches.start = true;
        else if (word == "/MINIMIZE")
            switches.minimize = true;
    }
    return switches;
}
