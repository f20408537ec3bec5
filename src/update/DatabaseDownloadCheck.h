#pragma once
// Whether a downloaded file is a signature database the program can load: its bytes
// decode with the key words, the zlib stream inside inflates completely and the text
// holds at least one signature. Anything else must never replace the installed one.
#include <string>

#include "signatures/DatabaseCipher.h"

bool isSignatureDatabase(std::string fileBytes, const DatabaseKeys& keys);
