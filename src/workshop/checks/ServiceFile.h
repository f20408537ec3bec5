#pragma once
// The program file of a running service, as the service check finds it.
#include <functional>
#include <string>

// The service name of an entry of the service list ("Display Name (name)"): the text
// after the first "(" up to the next ")"; "Unknown" when that is empty.
std::string serviceNameOfEntry(const std::string& entry);

// The file a service's ImagePath starts: a leading double quote and its closing quote
// are removed, every "%SystemRoot%" (any letter case) becomes the Windows folder, and
// while the text names no existing file it is cut before its last blank (a blank at
// the very end does not count; without a blank nothing is left). "Unknown" when
// nothing is left.
std::string serviceFile(const std::string& imagePath, const std::string& windowsFolder,
                        const std::function<bool(const std::string&)>& fileExists);
