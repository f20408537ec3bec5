/*
 * Supplies the explanation shown for a kind of scan finding, with a sentence on what a repair does
 * to it. The table holds the parts as string literals, one entry for each label, and the label's
 * number is the index into it. The first call of explanationText joins the parts of all entries,
 * and later calls only look up the finished strings. Nothing ties an entry to its label except its
 * position, so a label and its text must be added, moved or removed together.
 */
#include "workshop/Explanations.h"

#include <array>
#include <cstddef>

namespace {

// Shared by the entries whose repair takes out one registry value; a change of wording here shows
// in all of them.
constexpr const char* registryValueDeleted = "(Action taken: Registry value is deleted.)";
// Shared by the entries for a changed browser setting and for the shell items, where the repair
// writes a value back instead of deleting one.
constexpr const char* replacedWithOriginal = "(Action taken: Item is replaced with original setting)";

// Both pointers refer to string literals, which last as long as the program, so nothing here is
// owned or freed. The explanation must not be null, because composeAll assigns it to a string
// without a test. An array given fewer entries than its stated size still compiles and fills the
// rest with null pointers, so the count of 24 must change along with the table.
struct Text {
    const char* explanation;
    const char* action;  // nullptr: the text has no action sentence
};

// In the order of the enumeration.
constexpr std::array<Text, 24> texts{{
    {"A registry value of the browser was changed from its default setting. This changes the "
     "start page, the search page, the search bar or the search assistant of the browser.",
     replacedWithOriginal},
    {"A registry value was created that a default installation of the browser does not have. "
     "It may change the start page, the search page, the search bar or the search assistant.",
     registryValueDeleted},
    {"Shell items are started every time Windows starts. They can be drivers that the system "
     "needs, but also malware that wants to run before anything else.",
     replacedWithOriginal},
    {"A browser helper object is a program that runs inside the browser with wide rights over "
     "everything the browser shows and does. Some are useful, but browser hijackers use them to "
     "track the pages you visit and to show pop-up advertising.",
     "(Action taken: Registry key and CLSID key are deleted, BHO DLL file is deleted)"},
    {"Browser toolbars are a kind of browser helper object. They can be useful, merely annoying, "
     "or they can track what you do on the Internet.",
     registryValueDeleted},
    {"Entries that load when Windows starts can run registry, VB or Java scripts that restore a "
     "hijacker's pages after every reboot, or load a DLL that hooks into the system. Infected "
     "command lines look like \"regedit /s c:\\windows\\system.reg\" or "
     "\"rundll32.exe c:\\windows\\system\\hook.dll,Start\".",
     registryValueDeleted},
    {"The Internet settings applet of the control panel is hidden. A program may have done this "
     "to keep you from changing your Internet settings.",
     "(Action taken: The entry is deleted from the CONTROL.INI file.)"},
    {"Browser policies can remove parts of the Internet Options window or the whole window. "
     "Administrators use them, browser hijackers abuse them, and some homepage-guard tools use "
     "them as well.",
     registryValueDeleted},
    {"The registry editing tools were disabled, either by an administrator or by a program that "
     "wants to keep you from undoing its changes.",
     registryValueDeleted},
    {"Extra items in the browser's context menu can be useful, or they can have been added by a "
     "browser hijacker. Some add-on packages add several of them.",
     "(Action taken: Registry key is deleted.)"},
    {"Extra items in the browser's Tools menu and extra toolbar buttons usually come from "
     "branding or updates of installed programs, and only rarely from browser hijackers.",
     registryValueDeleted},
    {"The options on the Advanced tab of the browser's Internet Options are registry keys. "
     "Rarely, spyware adds a group of its own there that is hard to remove.",
     "(Action taken: Registry key is deleted, with everything in it.)"},
    {"Plug-ins open certain file types inside the browser. A plug-in left behind can reinstall "
     "removed spyware as soon as such a file is opened.",
     "(Action taken: Registry value is deleted and file is removed.)"},
    {"The default prefix is what the browser puts in front of an address typed without one. If "
     "it is hijacked, you are sent to the wrong sites.",
     "(Action taken: The setting is restored to its original value.)"},
    {"The browser's default web settings, used when they are reset, may have been hijacked, "
     "unless an administrator set them on purpose. Fixing them is recommended.",
     "(Action taken: INI entry is reverted to original value.)"},
    {"Sites in the trusted zone are always granted access to your computer. Malware puts its "
     "own sites there so that it can infect the computer without any warning.",
     "(Action taken: Registry key is deleted.)"},
    {"Programs that the browser downloaded are loaded whenever it runs. Besides legitimate "
     "ones, malicious sites plant dialers, bogus plug-ins and other controls there.",
     nullptr},
    {"These registry values help Windows resolve domain names. If they are hijacked, every "
     "program that uses the Internet can be redirected.",
     registryValueDeleted},
    {"Protocols and content filters decide how Windows and the browser handle addresses and "
     "content. New or changed ones can hook into all web content.",
     nullptr},
    {"A user stylesheet for all pages exists for accessibility. A hijacking method replaces it "
     "with one that causes pop-ups and slows the browser down.",
     registryValueDeleted},
    {"DLLs named in AppInit_DLLs or in the Winlogon notify subkeys are loaded early and stay "
     "loaded. If such a DLL puts its entry back at once, delete the file on reboot first.",
     "(Action taken for AppInit_DLLs: Registry value is cleared, but not deleted.)\r\n"
     "(Action taken for Winlogon Notify: Registry key is deleted.)"},
    {"The shell loads these files every time Windows starts, before you do anything.",
     registryValueDeleted},
    {"The entries of this key run automatically when Windows starts.", registryValueDeleted},
    {"Services start before anyone logs on and are protected by Windows. Malware that is "
     "registered as a service is harder to stop.",
     "(Action taken: service is disabled and stopped. Reboot is required.)"},
}};

// The result takes its size from the table, so the two cannot differ in length, and each text
// keeps its index.
std::array<std::string, texts.size()> composeAll() {
    std::array<std::string, texts.size()> all;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        all[i] = texts[i].explanation;
        // The entries for downloaded programs and for protocols have no action sentence. They end
        // with the explanation, without a trailing blank line.
        if (texts[i].action) {
            // Two line ends put one blank line between explanation and action. They are written as
            // \r\n, the form Windows edit controls need to break a line.
            all[i] += "\r\n\r\n";
            all[i] += texts[i].action;
        }
    }
    return all;
}

} // namespace

// The reference stays valid until the program's static objects are destroyed, so a caller may keep
// it without copying the text.
const std::string& explanationText(Explanation label) {
    // Built once, at the first call; the language makes other threads that arrive meanwhile wait
    // until it is complete.
    static const auto all = composeAll();
    // A label outside the table makes at throw std::out_of_range instead of reading past the end:
    // with 24 texts the last valid number is 23.
    return all.at(static_cast<std::size_t>(label));
}
