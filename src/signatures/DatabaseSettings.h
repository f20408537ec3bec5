#pragma once
// The key words of the database cipher as settings: section [Database] of the settings
// file, keys StartKey, MultKey and AddKey (decimal 0 to 65535). A missing or invalid
// value takes the built-in default, the one the database tool uses too.
#include "signatures/DatabaseCipher.h"

class IniFile;

DatabaseKeys readDatabaseKeys(const IniFile& settings);
