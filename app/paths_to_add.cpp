/*
 * Names arriving in UTF-16 are narrowed into the code page. Each name that cannot be carried
 * exactly is left out, and only the first such name is kept, for display.
 */
#include "app/paths_to_add.h"

#include "framework/code_page.h"

void PathsToAdd::Append(const PathsToAdd& later) {
    paths.insert(paths.end(), later.paths.begin(), later.paths.end());
    // An earlier unusable name is never replaced.
    if (unusable.empty()) unusable = later.unusable;
}

PathsToAdd PathsFromNames(const std::vector<std::wstring>& names) {
    PathsToAdd result;
    for (const std::wstring& name : names) {
        std::string path;
        if (NarrowExactly(name, path))
            result.paths.push_back(path);
        else if (result.unusable.empty())
            result.unusable = Narrow(name);
    }
    return result;
}
