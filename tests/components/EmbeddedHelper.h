#pragma once
// The helper program travels inside the test executable as a resource, because the
// test runs inside the Wine prefix, which cannot reach the build tree.
#include <string>

// Writes the helper program to folder + name and returns its full path.
std::string writeHelperProgram(const std::string& folder, const std::string& name);
