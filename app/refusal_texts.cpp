/*
 * Message texts are built by plain concatenation. FirstAndCount shortens a list to its first path
 * and a count of the rest.
 */
#include "app/refusal_texts.h"

#include "catalogue/stored_catalogue.h"

namespace {
// "1 item", "2 items".
std::string Counted(int count, const char* one, const char* many) {
    // For example, 1 gives "1 folder" and 3 gives "3 folders".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string FirstAndCount(const std::string& lead, const std::vector<std::string>& paths) {
    // An empty list gives the lead alone, with no path after it.
    if (paths.empty()) return lead;
    std::string text = lead + paths.front();
    // Three paths a, b, c give "<lead>a and 2 more".
    if (paths.size() > 1) text += " and " + std::to_string(paths.size() - 1) + " more";
    return text;
}
} // namespace

std::string CannotAccessText(const std::string& path) { return "Can not access " + path; }

std::string CannotAccessText(const std::vector<std::string>& paths) {
    return FirstAndCount("Can not access ", paths);
}

std::string GuardedPlaceText(const std::vector<std::string>& paths) {
    return FirstAndCount("Windows or this program needs this to stay visible: ", paths);
}

std::string UnaddressableNameText(const std::vector<std::string>& paths) {
    return FirstAndCount("Can not use a name that ends in a dot or a blank, names a device or a "
                         "stream, as Windows would reach another item: ",
                         paths);
}

std::string NameTakenText(const std::string& path) {
    return path + " exists already: nothing was written. Choose another name for the backup";
}

std::string UnusableNameText(const std::string& path) {
    return "Can not use " + path + ": its name has letters this system's code page can not carry";
}

std::string CatalogueFullText(int count) {
    // The limit comes from kMaxRecordCount, so the text follows any change to it; for a count of 1
    // it reads "1 item was not added".
    return "The list holds at most " + std::to_string(kMaxRecordCount) +
           " items: " + std::to_string(count) + (count == 1 ? " item was" : " items were") +
           " not added";
}

std::string ListedAgainText(int count) {
    // Both verbs agree with the count: 1 gives "hidden item was ... is listed", 2 gives "hidden
    // items were ... are listed".
    return std::to_string(count) + (count == 1 ? " hidden item was" : " hidden items were") +
           " missing from the list and " + (count == 1 ? "is" : "are") +
           " listed again from the safety copy";
}

std::string FoundItemsText(int count, const std::string& folder) {
    return Counted(count, "item", "items") + " found in " + folder;
}

std::string UnsearchedFoldersText(int count) {
    return Counted(count, "folder", "folders") + " in it could not be searched";
}

std::string NothingHiddenFoundText(const std::string& folder, int unreadable) {
    std::string text = "No hidden folders or files outside the list were found in " + folder;
    // With no unreadable folders, no parenthesis is added.
    if (unreadable > 0) text += " (" + UnsearchedFoldersText(unreadable) + ")";
    return text;
}
