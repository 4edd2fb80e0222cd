// Text in the process code page: UTF-8 where Windows honours the manifest's
// setting (Windows 10 version 1903 and later), the system's ANSI code page on
// older systems. Every conversion between the program's text and UTF-16 is here.
#pragma once

#include <string>

// The process code page is UTF-8.
bool ProcessSpeaksUtf8();

std::wstring Widen(const std::string& text);
// The program's text in UTF-8, whatever the process code page (the same bytes
// where it is UTF-8).
std::string Utf8FromText(const std::string& text);
// Characters the code page lacks become its default character.
std::string Narrow(const std::wstring& text);
// False, with `text` untouched, when a character cannot be carried exactly: a
// best-fit or default character would name another item.
bool NarrowExactly(const std::wstring& wide, std::string& text);
// The same into a code page given (for tests).
bool NarrowExactly(const std::wstring& wide, unsigned int codePage, std::string& text);

// Text as an earlier version may have stored it (a backup's paths, the password):
// kept when it is valid UTF-8 or the process does not speak UTF-8; otherwise an
// ANSI version wrote it and its bytes are read in the system's legacy ANSI code
// page, so that old backups name the same items and old passwords still open.
std::string TextFromAnsiVersion(const std::string& bytes);
// The same with the legacy code page given (for tests).
std::string TextFromAnsiVersion(const std::string& bytes, unsigned int legacyCodePage);

// A path an earlier version may have written (a backup's): read as
// TextFromAnsiVersion reads text, except that valid UTF-8 which names nothing
// that answers, while its legacy reading names an item that does, is the
// legacy reading: an ANSI version's bytes may happen to be valid UTF-8.
std::string PathFromAnsiVersion(const std::string& bytes);
// The same with the legacy code page given (for tests).
std::string PathFromAnsiVersion(const std::string& bytes, unsigned int legacyCodePage);
