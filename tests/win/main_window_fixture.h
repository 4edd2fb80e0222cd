// A main window over the real registry and a scripted shell, with a fresh
// catalogue key for each test, and helpers to read its list.
#pragma once

#include "app/main_dialog.h"
#include "gui_driver.h"
#include "scripted_shell.h"
#include "test_support.h"

#include <gtest/gtest.h>

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Passes the password gate and runs the script on the main window.
    INT_PTR Run(const std::function<void(GuiDriver&, HWND)>& script) {
        return RunMainWindow(dialog, script);
    }

    TempFolder folder;
    ScriptedShell shell;
    RegistryCatalogueStore store;
    MainDialog dialog{nullptr, shell, store};
};

// The text of a cell of a report list, and of the main window's item list.
std::string ListCell(HWND list, int row, int column);
std::string Cell(HWND window, int row, int column);
int RowCount(HWND window);
