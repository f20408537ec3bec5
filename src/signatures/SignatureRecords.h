#pragma once
// The record types of the signature database. Every field is text; the first field of
// each record names the threat the record belongs to. The fields point into the
// database text the arrays keep (SignatureArrays::text), so a record costs no
// allocation of its own; a record built by hand must point into text that outlives it.
#include <string_view>

struct TVirusID {
    std::string_view VirusName;
    std::string_view Checksum; // MD5 text of an infected file
};

struct TSpywareFile {
    std::string_view ThreatName;
    std::string_view Info;
    std::string_view Folder;   // may hold path placeholders; empty for a bare file name
    std::string_view FileName;
    std::string_view MD5;      // may be empty, may list several digests
};

struct TSpywareFolder {
    std::string_view ThreatName;
    std::string_view Info;
    std::string_view Path;
};

struct TSpywareRegistryKey {
    std::string_view ThreatName;
    std::string_view Info;
    std::string_view KeyPath; // root name first, no trailing backslash
};

struct TSpywareRegistryValue {
    std::string_view ThreatName;
    std::string_view Info;
    std::string_view Data;      // when not empty, the data the value must hold to count
    std::string_view ValuePath; // key path + "\" + value name ("%$%" stands for a backslash)
};

struct TSpywareRegistryDeep {
    std::string_view ThreatName;
    std::string_view Info;
    std::string_view SearchText;
};

struct TSpywareWildcards {
    std::string_view ThreatName;
    std::string_view Info;
    std::string_view Mask;
};

struct TSpywareCookieNames {
    std::string_view ThreatName;
    std::string_view Info;
    std::string_view CookieName;
};

struct TSpywareCookieStrings {
    std::string_view ThreatName;
    std::string_view Info;
    std::string_view Text;
};

struct TSpywareProcesses {
    std::string_view ThreatName;
    std::string_view Info;
    std::string_view ProcessName;
    std::string_view MD5;
};

struct TSpywareMD5 {
    std::string_view ThreatName;
    std::string_view Info;
    std::string_view MD5;
};

struct TSpywareDescription {
    std::string_view ThreatName;
    std::string_view Category;
    std::string_view Level;       // decimal threat level
    std::string_view Description;
};
