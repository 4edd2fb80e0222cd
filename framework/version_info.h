// The strings of a program's version resource, as Explorer's file properties
// show them.
#pragma once

#include <string>

// The string `name` ("ProductName", "ProductVersion", "LegalCopyright", ...) of
// the first language in the version resource of the file `path` (UTF-8), or
// empty when the file has no such string.
std::string VersionString(const std::string& path, const char* name);

// The same for the running program's own file.
std::string OwnVersionString(const char* name);
