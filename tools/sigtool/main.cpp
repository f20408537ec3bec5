// sigtool: encodes and decodes the database files and checks their texts.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "signatures/DatabaseCheck.h"
#include "signatures/DatabaseCipher.h"
#include "signatures/ZlibStream.h"

namespace {

const char usage[] =
    "usage: sigtool [key options] COMMAND INPUT [OUTPUT]\n"
    "  encode-db  TEXT Varnholt.db      compress and encipher a signature database text\n"
    "  decode-db  Varnholt.db TEXT      decipher and inflate it back to text\n"
    "  encode-db2 TEXT Varnholt.db2     compress a virus pattern text\n"
    "  decode-db2 Varnholt.db2 TEXT     inflate it back to text\n"
    "  check TEXT                       list every malformed line of a database text\n"
    "  check-patterns TEXT              list every malformed line of a pattern text\n"
    "key options (default: the program's built-in key words, as in Varnholt.ini [Database]):\n"
    "  --start-key N  --mult-key N  --add-key N   (decimal, or hexadecimal with 0x)\n";

// A type of its own lets main print the usage text after the message for wrong arguments, but not
// for failed files.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the file whole and in binary, since enciphered or compressed bytes must not go through
// line end conversion. An empty file gives an empty string: only the text stream notes that
// nothing was copied, and the test below looks at the input stream.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw std::runtime_error("cannot read " + path);
    return std::move(text).str();
}

// Written beside the target first, so that a failed run leaves no half file.
void writeFile(const std::string& path, const std::string& content) {
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << content;
        // Closing flushes the buffer, so the test after it also catches an error that shows up
        // only then, such as a full disk.
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + partial);
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        throw std::runtime_error("cannot replace " + path);
    }
}

// Turns an option's text into a 16-bit key word. Base 0 accepts the 0x prefix: "0x1F" gives 31.
// "12x" is refused because parsing stops at the x, "65536" because it exceeds 0xFFFF, and "-1"
// because it wraps to a huge value. Empty text needs its own test, as it would otherwise pass as
// 0.
std::uint16_t keyWord(const std::string& option, const std::string& text) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || value > 0xFFFF)
        throw UsageError(option + " needs a number from 0 to 65535");
    return static_cast<std::uint16_t>(value);
}

// Prints each problem as path:line: message. The result becomes the exit code: 1 when there are
// malformed lines, 0 when there are none.
int report(const std::string& path, const std::vector<DatabaseProblem>& problems) {
    for (const DatabaseProblem& problem : problems)
        std::cout << path << ":" << problem.line << ": " << problem.message << "\n";
    if (problems.empty())
        std::cout << path << ": no malformed lines\n";
    return problems.empty() ? 0 : 1;
}

// Sorts the arguments into key options and plain words, checks the number of words, then runs the
// one command. Wrong usage and failures leave as exceptions for main to turn into exit code 2.
int run(std::vector<std::string> args) {
    DatabaseKeys keys = DefaultDatabaseKeys;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options may stand before or after the command. Each replaces one key word and leaves the
        // others at their defaults; if one is repeated, the last wins.
        if (arg == "--start-key" || arg == "--mult-key" || arg == "--add-key") {
            // Tested before ++i below, which would otherwise step past the end of args.
            if (i + 1 == args.size())
                throw UsageError(arg + " needs a value");
            const std::uint16_t value = keyWord(arg, args[++i]);
            (arg == "--start-key" ? keys.StartKey : arg == "--mult-key" ? keys.MultKey : keys.AddKey) = value;
        } else if (arg == "--help" || arg == "-h") {
            // Ends the run at once, before any later argument is looked at.
            std::cout << usage;
            return 0;
        } else {
            // A misspelled option lands here too and counts as a word, so it ends as a wrong
            // number of arguments or an unknown command.
            words.push_back(arg);
        }
    }
    if (words.empty())
        throw UsageError("no command");
    const std::string& command = words[0];
    // The two check commands take an input only, the conversions an output as well. The counts
    // include the command itself: "check TEXT" is 2 words, "encode-db TEXT Varnholt.db" is 3.
    const bool converts = command.rfind("encode-", 0) == 0 || command.rfind("decode-", 0) == 0;
    if (words.size() != (converts ? 3u : 2u))
        throw UsageError("wrong number of arguments for " + command);
    // Used by encode-db and decode-db alone; the key options are accepted with the other commands
    // but change nothing there.
    const DatabaseCipher cipher(keys);
    // Compress first, then encipher; decode-db must undo the steps in reverse. The argument is
    // worked out in full before writeFile starts, so a failure in reading or converting leaves the
    // target untouched.
    if (command == "encode-db")
        writeFile(words[2], cipher.encode(deflateBuffer(readFile(words[1]))));
    else if (command == "decode-db")
        writeFile(words[2], inflateBuffer(cipher.decode(readFile(words[1]))));
    else if (command == "encode-db2")
        writeFile(words[2], deflateBuffer(readFile(words[1])));
    else if (command == "decode-db2")
        writeFile(words[2], inflateBuffer(readFile(words[1])));
    else if (command == "check")
        return report(words[1], checkDatabaseText(readFile(words[1])));
    else if (command == "check-patterns")
        return report(words[1], checkVirusPatternText(readFile(words[1])));
    else
        throw UsageError("unknown command " + command);
    return 0;
}

} // namespace

// Exit codes: 0 for success, 1 for malformed lines found by a check, 2 for any exception caught
// here. The special handlers must come before std::exception, which would otherwise take
// UsageError as well and leave out the usage text.
int main(int argc, char** argv) {
    try {
        // argv + 1 skips the program name.
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "sigtool: " << error.what() << "\n" << usage;
        return 2;
    } catch (const ZlibError& error) {
        std::cerr << "sigtool: not a database file of these key words (" << error.what() << ")\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "sigtool: " << error.what() << "\n";
        return 2;
    }
}
