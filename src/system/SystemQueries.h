#pragma once
// Small questions to the system: its release, files, drives, the user.
#include <cstdint>
#include <string>

// 0 Windows 95, 1 Windows 98, 2 Windows 98 Second Edition, 3 Windows ME, 4 Windows NT 4.0,
// 5 Windows 2000, 6 Windows XP; -1 for any other release or when the query fails.
int WindowsVersionCode();
// True on Windows 2000 and XP only (code 5 or 6); NT 4.0 and unlisted releases are not.
bool IsWin2000OrXP();
// True on Windows 2000 and every NT release after it (XP, Vista to 11): where a routine
// chooses between the NT branch and the one of the 95 family and NT 4.0, the releases
// after XP take the NT branch, as Windows 2000 and XP do.
bool IsWin2000OrLater();

// The size of the file (or folder entry) of that name; 0 when there is none.
std::int64_t GetFileSizeOf(const std::string& path);

// Creates a new empty file with the prefix "abc" in the temporary-files folder and
// returns its full name. Throws std::runtime_error "GetTempFileName API failed."
// followed by the system's text on failure.
std::string MakeTempFileName();

// True when the drive of that letter (either case) is a fixed disk.
bool IsFixedDrive(char letter);

// The logon name of the user running the program, upper-cased (a to z) if asked.
// Throws std::runtime_error with the system's text on failure.
std::string GetLoggedOnUserName(bool upperCase);
