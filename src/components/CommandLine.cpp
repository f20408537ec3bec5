#include "components/CommandLine.h"

#include "components/AsciiCase.h"

#include <algorithm>

namespace {

bool contains(const std::string& text, const char* upperNeedle) {
    return upperAscii(text).find(upperNeedle) != std::string::npos;
}

} // namespace

// The system's rules for program arguments: blanks separate them, double quotes group
// blanks into one and are removed.
CommandLine CommandLine::parse(const std::string& whole) {
    CommandLine commandLine{whole, {}};
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : whole) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    if (!words.empty())
        commandLine.arguments.assign(words.begin() + 1, words.end());
    return commandLine;
}

bool CommandLine::requestsFullScan() const { return contains(whole, "/FULL"); }

bool CommandLine::completesBootScan() const { return contains(whole, "/SCANBOOT"); }

bool CommandLine::minimisesApplication() const {
    return arguments.size() == 1 && upperAscii(arguments[0]) != "/FULL";
}

bool CommandLine::minimisesTaskbarWindow() const {
    return arguments.size() > 1 && contains(arguments[0], "/S");
}

bool CommandLine::hasSwitch(const std::string& name) const {
    const std::string wanted = upperAscii(name);
    return std::any_of(arguments.begin(), arguments.end(),
                       [&wanted](const std::string& argument) { return upperAscii(argument) == wanted; });
}

std::optional<CommandSwitch> CommandLine::switchOf(const std::string& argument) {
    if (argument.size() < 2 || argument[0] != '/')
        return std::nullopt;
    const auto colon = argument.find(':');
    if (colon == std::string::npos)
        return CommandSwitch{upperAscii(argument.substr(1)), std::nullopt};
    return CommandSwitch{upperAscii(argument.substr(1, colon - 1)), argument.substr(colon + 1)};
}
