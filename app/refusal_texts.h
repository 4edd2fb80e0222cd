// The texts of the custom messages (code 17) that name the items a command
// could not take or reach, that the start found missing, or that a search did
// not find.
#pragma once

#include <string>
#include <vector>

// "Can not access <path>".
std::string CannotAccessText(const std::string& path);
// The first of `paths` and how many more: "Can not access <first>" alone, or
// followed by " and <n> more".
std::string CannotAccessText(const std::vector<std::string>& paths);
// Refusal of a drive, a system or program folder, the profile or this program.
std::string GuardedPlaceText(const std::vector<std::string>& paths);
// Refusal of names the file system would not reach as written (a dot or a blank
// at the end, a device name, a stream).
std::string UnaddressableNameText(const std::vector<std::string>& paths);
// A backup that would take the name of something already there: nothing written.
std::string NameTakenText(const std::string& path);
// Refusal of a name the process code page cannot carry exactly.
std::string UnusableNameText(const std::string& path);
// Refusal of items past the most the catalogue can hold; `count` items refused.
std::string CatalogueFullText(int count);
// `count` hidden items missing from the registry, listed again from the safety copy.
std::string ListedAgainText(int count);
// What a search of `folder` found: `count` hidden items outside the list.
std::string FoundItemsText(int count, const std::string& folder);
// `count` folders inside the folder searched could not be read.
std::string UnsearchedFoldersText(int count);
// A search of `folder` found no hidden item outside the list; `unreadable`
// folders in it could not be searched.
std::string NothingHiddenFoundText(const std::string& folder, int unreadable);
