// The application's name as the framework derives it when the program has no
// title string: the program file's name without folder and extension.
#pragma once

#include <string>

std::string ApplicationNameFromPath(const std::string& programPath);
