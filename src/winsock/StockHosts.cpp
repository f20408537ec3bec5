/*
 * Builds the stock hosts file as one string: a comment header shared by both families except for
 * two lines, then the localhost mapping in the family's own spacing.
 */
#include "winsock/StockHosts.h"

#include <string_view>

namespace {

// Ends every line with CR LF, the last one included, so text appended to the result starts on a
// new line.
std::string joinedLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const auto line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace

// The NT header is followed by an empty line and the mapping with seven blanks; the
// 95 family's header by the mapping with five blanks.
std::string stockHostsFile(WinsockFamily family) {
    const bool nt = family == WinsockFamily::Nt;
    return joinedLines({
        "# Host name table of Microsoft TCP/IP for Windows.",
        "#",
        "# A sample HOSTS file, as a fresh installation of Windows has it.",
        "#",
        "# The file maps host names to IP addresses. Each entry is one line:",
        "# the IP address in the first column, then one or more blanks or",
        "# tabs and the host name. Entries are used before DNS is asked.",
        "#",
        "# Text after a '#' sign is a comment, and so is every line that",
        "# starts with one. Empty lines are ignored.",
        "#",
        nt ? "# On Windows NT, 2000 and XP the file lies in the folder"
           : "# On Windows 95, 98 and ME the file lies in the Windows folder;",
        nt ? "# %SystemRoot%\\System32\\drivers\\etc." : "# the file HOSTS.SAM there shows its format.",
        "#",
        "# For example:",
        "#      192.0.2.10       server.example.com      # file server",
        "#      192.0.2.20       mail.example.com        # mail server",
    }) + (nt ? "\r\n127.0.0.1       localhost\r\n" : "127.0.0.1     localhost\r\n");
}
