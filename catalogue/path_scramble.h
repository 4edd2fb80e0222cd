// The fixed character substitution that stored paths pass through. Printable
// characters other than the blank (33..126) are permuted; every other byte stays.
#pragma once

#include <string>

void ScramblePath(std::string& path);
void UnscramblePath(std::string& path);
