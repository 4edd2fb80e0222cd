#include "framework/application_name.h"

std::string ApplicationNameFromPath(const std::string& programPath) {
    std::string::size_type start = programPath.find_last_of("\\/:");
    std::string name = programPath.substr(start == std::string::npos ? 0 : start + 1);
    std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}
