// The shell as a test answers it: each picker takes the next prepared answer
// (an empty one, or none left, cancels) and web pages are only recorded.
#pragma once

#include "app/shell_services.h"

#include <deque>
#include <string>
#include <vector>

class ScriptedShell : public ShellServices {
public:
    Picked BrowseForFolder(HWND, std::string& path) override { return Next(path); }
    Picked ChooseFileToOpen(const char* filter, std::string& path) override {
        lastFilter = filter;
        return Next(path);
    }
    Picked ChooseFileToSave(const char* filter, const std::string& suggestedName, std::string& path,
                            std::string& name) override {
        lastFilter = filter;
        lastSuggestedName = suggestedName;
        const Picked picked = Next(path);
        if (picked == Picked::Path) name = path.substr(path.find_last_of('\\') + 1);
        return picked;
    }
    void OpenWebPage(const char* address) override { opened.push_back(address); }

    std::deque<std::string> answers;
    std::string lastFilter;
    std::string lastSuggestedName;
    std::vector<std::string> opened;

private:
    Picked Next(std::string& path) {
        if (answers.empty()) return Picked::Nothing;
        path = answers.front();
        answers.pop_front();
        return path.empty() ? Picked::Nothing : Picked::Path;
    }
};
