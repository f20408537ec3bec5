#pragma once
// "Version.dat" in the program folder and the server's "version.txt". The first line is
// a release number: of the installed program ("Version.dat", written by the setup program
// and the first run) or of the newest one ("version.txt"). "Version.dat" has a second
// line that the setup program and Live Update keep: the serial number of the installed
// signature database, which a database from the update site must exceed. A file without
// it (written by the first run, or by an older setup program) reads as serial 0.
#include <string>
#include <string_view>

// The whole decimal number on the first line; 0 when the text is empty or the line
// is anything else ("4.03" too).
int versionNumberOf(std::string_view fileText);

struct InstalledVersion {
    int release = 0;
    int databaseSerial = 0;
};

// Each line read like the first: a line that is no whole number counts as 0.
InstalledVersion readInstalledVersion(std::string_view fileText);

// The lines, each ended with CR LF; the second only when a serial is recorded (not 0),
// so that a file without one stays the single line it has always been.
std::string installedVersionFileText(const InstalledVersion& version);

// "Version.dat" at this path; zeros when it is missing or cannot be read.
InstalledVersion readInstalledVersionFile(const std::string& path);
// Replaces the file whole; false (and the old file as it was) when that fails.
bool writeInstalledVersionFile(const std::string& path, const InstalledVersion& version);
