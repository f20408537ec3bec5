#pragma once
// The name under which a file or folder is kept in a set folder: its own name, or,
// when that is taken by an earlier object of the same set, the first free of
// "name (2).ext", "name (3).ext", ... (folders keep dots in their names).
#include <functional>
#include <string>

std::string freeStoredName(const std::string& ownName, bool isFolder,
                           const std::function<bool(const std::string&)>& taken);
