// Start-up's reading of the program path and the command line.
#pragma once

#include <string>
#include <vector>

// The first argument that is not a switch (a switch begins with '-' or '/'), or
// empty. `arguments` excludes the program name.
std::string FirstPlainArgument(const std::vector<std::string>& arguments);

// The switch `name` ("uninstall") is given, as "/name" or "-name" in any case.
bool HasSwitch(const std::vector<std::string>& arguments, const std::string& name);

// Everything before the last backslash of `programPath`: "C:\Tools\a.exe" gives
// "C:\Tools", "C:\a.exe" gives "C:"; a path without a backslash gives "".
std::string FolderOfProgram(const std::string& programPath);
