// A dialog template of the program's resources read back (the extended form
// that windres writes), so that a dialog can lay itself out again at another
// display scale: its size, font and each control's place in dialog units.
#pragma once

#include "framework/unique_handle.h"

#include <windows.h>

#include <string>
#include <vector>

struct TemplateControl {
    int id = 0;
    RECT units{}; // left, top, right, bottom in dialog units
    // A resource id given as the control's text (a static's picture), else 0.
    int pictureId = 0;
};

struct DialogTemplate {
    SIZE units{}; // the client area in dialog units
    int pointSize = 0;
    LOGFONTW font{}; // face, weight, italic and character set; no height
    std::vector<TemplateControl> controls;
};

// Template `id`; false when it is missing, not an extended template with a
// font, or cut short.
bool LoadDialogTemplate(UINT id, DialogTemplate& result);
// The template's font at `dpi`.
UniqueFont CreateTemplateFont(const DialogTemplate& dialog, UINT dpi);
