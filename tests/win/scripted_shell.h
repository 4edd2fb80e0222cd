// The shell as a test answers it: each picker takes the next prepared answer
// (an empty one, or none left, cancels) and web pages are only recorded.
#pragma once

#include "app/shell_services.h"

#include <deque>
#include <string>
#include <vector>

class ScriptedShell : public ShellServices {
public:
    bool BrowseForFolder(HWND, std::string& path) override { return Next(path); }
    bool ChooseFileToOpen(const char* filter, std::string& path) override {
        lastFilter = filter;
        return Next(path);
    }
    bool ChooseFileToSave(const char* filter, std::string& path, std::string& name) override {
        lastFilter = filter;
        if (!Next(path)) return false;
        name = path.substr(path.find_last_of('\\') + 1);
        return true;
    }
    void OpenWebPage(const char* address) override { opened.push_back(address); }

    std::deque<std::string> answers;
    std::string lastFilter;
    std::vector<std::string> opened;

private:
    bool Next(std::string& path) {
        if (answers.empty()) return false;
        path = answers.front();
        answers.pop_front();
        return !path.empty();
    }
};
