#include "app/command_line.h"

#include <cctype>

std::string FirstPlainArgument(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments)
        if (!argument.empty() && argument[0] != '-' && argument[0] != '/') return argument;
    return {};
}

bool HasSwitch(const std::vector<std::string>& arguments, const std::string& name) {
    for (const std::string& argument : arguments) {
        if (argument.size() != name.size() + 1 || (argument[0] != '-' && argument[0] != '/')) continue;
        bool same = true;
        for (std::string::size_type i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(argument[i + 1])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return true;
    }
    return false;
}

std::string FolderOfProgram(const std::string& programPath) {
    std::string::size_type slash = programPath.rfind('\\');
    return slash == std::string::npos ? std::string() : programPath.substr(0, slash);
}
