#pragma once
// The record types of the signature database. Every field is text; the first field of
// each record names the threat the record belongs to.
#include <string>

struct TVirusID {
    std::string VirusName;
    std::string Checksum; // MD5 text of an infected file
};

struct TSpywareFile {
    std::string ThreatName;
    std::string Info;
    std::string Folder;   // may hold path placeholders; empty for a bare file name
    std::string FileName;
    std::string MD5;      // may be empty, may list several digests
};

struct TSpywareFolder {
    std::string ThreatName;
    std::string Info;
    std::string Path;
};

struct TSpywareRegistryKey {
    std::string ThreatName;
    std::string Info;
    std::string KeyPath; // root name first, no trailing backslash
};

struct TSpywareRegistryValue {
    std::string ThreatName;
    std::string Info;
    std::string Data;      // when not empty, the data the value must hold to count
    std::string ValuePath; // key path + "\" + value name ("%$%" stands for a backslash)
};

struct TSpywareRegistryDeep {
    std::string ThreatName;
    std::string Info;
    std::string SearchText;
};

struct TSpywareWildcards {
    std::string ThreatName;
    std::string Info;
    std::string Mask;
};

struct TSpywareCookieNames {
    std::string ThreatName;
    std::string Info;
    std::string CookieName;
};

struct TSpywareCookieStrings {
    std::string ThreatName;
    std::string Info;
    std::string Text;
};

struct TSpywareProcesses {
    std::string ThreatName;
    std::string Info;
    std::string ProcessName;
    std::string MD5;
};

struct TSpywareMD5 {
    std::string ThreatName;
    std::string Info;
    std::string MD5;
};

struct TSpywareDescription {
    std::string ThreatName;
    std::string Category;
    std::string Level;       // decimal threat level
    std::string Description;
};
