// Start-up's reading of the program path and the command line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The arguments of a command line, the program's name first. Blanks outside
// quotes separate them, and a quote only opens or closes a quoted stretch, never
// stands for itself: no path holds one, and "C:\" or "C:\My Data\" keeps its last
// backslash (the system's own reading takes \" for a quote inside the argument).
std::vector<std::wstring> SplitCommandLine(const std::wstring& line);

// The first argument that is not a switch (a switch begins with '-' or '/'), or
// empty. `arguments` excludes the program name.
std::string FirstPlainArgument(const std::vector<std::string>& arguments);

// The switch `name` ("uninstall") is given, as "/name" or "-name" in any case.
bool HasSwitch(const std::vector<std::string>& arguments, const std::string& name);

// The index of the first switch `name` among `arguments`, or arguments.size()
// when it is not given. What follows "/add" is its paths.
std::size_t SwitchPosition(const std::vector<std::string>& arguments, const std::string& name);

// Everything before the last backslash of `programPath`: "C:\Tools\a.exe" gives
// "C:\Tools", "C:\a.exe" gives "C:"; a path without a backslash gives "".
std::string FolderOfProgram(const std::string& programPath);
