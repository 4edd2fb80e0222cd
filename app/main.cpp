/*
 * Runs the single application object's start-up and returns its exit code.
 */
#include "app/shell_app.h"

namespace {
ShellApp theApp;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    theApp.InitInstance();
    return theApp.ExitCode();
}
