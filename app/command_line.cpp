#include "app/command_line.h"

std::string FirstPlainArgument(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments)
        if (!argument.empty() && argument[0] != '-' && argument[0] != '/') return argument;
    return {};
}

std::string FolderOfProgram(const std::string& programPath) {
    std::string::size_type slash = programPath.rfind('\\');
    return slash == std::string::npos ? std::string() : programPath.substr(0, slash);
}
