/*
 * Splits the command line into arguments and answers which start-up mode they ask for. Two of the
 * questions search the whole line, the other two depend on the number of arguments.
 */
#include "app/startup/CommandLine.h"

#include "components/AsciiCase.h"

namespace {

// Only the text is folded, so the needle must already be in upper case.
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
            // A quote alone starts a word, so "" yields an empty argument.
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
    // The first word is the program's own name: "C:\My App\a.exe" /s x leaves /s and x.
    if (!words.empty())
        commandLine.arguments.assign(words.begin() + 1, words.end());
    return commandLine;
}

bool CommandLine::requestsFullScan() const { return contains(whole, "/FULL"); }

bool CommandLine::completesBootScan() const { return contains(whole, "/SCANBOOT"); }

// True for a single /s, false for a single /full or for two arguments.
bool CommandLine::minimisesApplication() const {
    return arguments.size() == 1 && upperAscii(arguments[0]) != "/FULL";
}

bool CommandLine::minimisesTaskbarWindow() const {
    return arguments.size() > 1 && contains(arguments[0], "/S");
}
