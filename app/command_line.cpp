/*
 * Splits a wide command line into arguments, then searches narrow arguments for the first plain
 * value and for switches written with '-' or '/' in any case.
 */
#include "app/command_line.h"

#include <cctype>

std::vector<std::wstring> SplitCommandLine(const std::wstring& line) {
    std::vector<std::wstring> arguments;
    std::wstring argument;
    bool inArgument = false, quoted = false;
    for (const wchar_t c : line) {
        if (c == L'"') {
            quoted = !quoted;
            // A quote marks an argument as begun even with nothing inside, so a b "" c yields a,
            // b, an empty argument, then c.
            inArgument = true;
        } else if (!quoted && (c == L' ' || c == L'\t' || c == L'\r' || c == L'\n')) {
            if (inArgument) arguments.push_back(argument);
            argument.clear();
            inArgument = false;
        } else {
            argument += c;
            inArgument = true;
        }
    }
    if (inArgument) arguments.push_back(argument);
    return arguments;
}

std::string FirstPlainArgument(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments)
        if (!argument.empty() && argument[0] != '-' && argument[0] != '/') return argument;
    return {};
}

namespace {
bool IsSwitch(const std::string& argument, const std::string& name) {
    // The size test allows exactly one prefix character plus the name, so "/" or "/uninstallx"
    // never match "uninstall"; it also guarantees argument[0] exists before it is read.
    if (argument.size() != name.size() + 1 || (argument[0] != '-' && argument[0] != '/'))
        return false;
    for (std::string::size_type i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(argument[i + 1])) !=
            std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}
} // namespace

bool HasSwitch(const std::vector<std::string>& arguments, const std::string& name) {
    return SwitchPosition(arguments, name) < arguments.size();
}

std::size_t SwitchPosition(const std::vector<std::string>& arguments, const std::string& name) {
    std::size_t position = 0;
    while (position < arguments.size() && !IsSwitch(arguments[position], name)) ++position;
    return position;
}

std::string FolderOfProgram(const std::string& programPath) {
    std::string::size_type slash = programPath.rfind('\\');
    return slash == std::string::npos ? std::string() : programPath.substr(0, slash);
}
