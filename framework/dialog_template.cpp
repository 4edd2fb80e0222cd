#include "framework/dialog_template.h"

#include "framework/message_font.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
// Reads the template's fields in order; any read past the end sets `failed`.
class TemplateReader {
public:
    TemplateReader(const BYTE* bytes, DWORD size) : m_bytes(bytes), m_size(size) {}

    template <typename T> T Read() {
        T value{};
        if (m_offset + sizeof(T) > m_size) {
            failed = true;
            return value;
        }
        std::memcpy(&value, m_bytes + m_offset, sizeof(T));
        m_offset += sizeof(T);
        return value;
    }
    void Skip(DWORD count) {
        if (m_offset + count > m_size) failed = true;
        m_offset += count;
    }
    void AlignToDword() { m_offset = (m_offset + 3) & ~static_cast<DWORD>(3); }
    std::wstring ReadText() {
        std::wstring text;
        for (wchar_t unit = Read<wchar_t>(); unit && !failed; unit = Read<wchar_t>()) text += unit;
        return text;
    }
    // A name or an ordinal (0xFFFF then the number): the ordinal, or 0 for a name.
    int ReadNameOrOrdinal() {
        const WORD first = Read<WORD>();
        if (first == 0xFFFF) return Read<WORD>();
        if (first != 0) ReadText();
        return 0;
    }

    bool failed = false;

private:
    const BYTE* m_bytes;
    DWORD m_size;
    DWORD m_offset = 0;
};

RECT UnitsRect(short x, short y, short cx, short cy) { return RECT{x, y, x + cx, y + cy}; }
} // namespace

bool LoadDialogTemplate(UINT id, DialogTemplate& result) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), RT_DIALOG);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const auto* bytes = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
    if (!bytes) return false;
    TemplateReader reader(bytes, SizeofResource(module, resource));
    if (reader.Read<WORD>() != 1 || reader.Read<WORD>() != 0xFFFF) return false;
    reader.Skip(2 * sizeof(DWORD)); // help id, extended style
    const DWORD style = reader.Read<DWORD>();
    const WORD count = reader.Read<WORD>();
    reader.Skip(2 * sizeof(short)); // the position is the window's
    result.units.cx = reader.Read<short>();
    result.units.cy = reader.Read<short>();
    reader.ReadNameOrOrdinal(); // menu
    reader.ReadNameOrOrdinal(); // window class
    reader.ReadText();          // caption
    if (!(style & DS_SETFONT)) return false;
    result.pointSize = reader.Read<WORD>();
    result.font = LOGFONTW{};
    result.font.lfWeight = reader.Read<WORD>();
    result.font.lfItalic = reader.Read<BYTE>();
    result.font.lfCharSet = reader.Read<BYTE>();
    const std::wstring face = reader.ReadText();
    face.copy(result.font.lfFaceName, LF_FACESIZE - 1);
    result.controls.clear();
    for (WORD i = 0; i < count && !reader.failed; ++i) {
        reader.AlignToDword();
        reader.Skip(3 * sizeof(DWORD)); // help id, extended style, style
        TemplateControl control;
        const short x = reader.Read<short>(), y = reader.Read<short>();
        const short cx = reader.Read<short>(), cy = reader.Read<short>();
        control.units = UnitsRect(x, y, cx, cy);
        control.id = static_cast<int>(reader.Read<DWORD>());
        reader.ReadNameOrOrdinal(); // class
        control.pictureId = reader.ReadNameOrOrdinal();
        reader.Skip(reader.Read<WORD>()); // creation data
        result.controls.push_back(control);
    }
    return !reader.failed;
}

namespace {
// The height of a font's letters (its cell less the room for accents), in pixels.
int LetterHeight(HFONT font) {
    ScopedWindowDC screen(nullptr);
    if (!screen.dc()) return 0;
    ScopedSelectObject select(screen.dc(), font);
    TEXTMETRICW metrics{};
    return GetTextMetricsW(screen.dc(), &metrics) ? metrics.tmHeight - metrics.tmInternalLeading
                                                  : 0;
}
} // namespace

UniqueFont CreateTemplateFont(const DialogTemplate& dialog, UINT dpi) {
    LOGFONTW font = dialog.font;
    font.lfHeight = -MulDiv(dialog.pointSize, static_cast<int>(dpi), 72);
    UniqueFont created(CreateFontIndirectW(&font));
    // A bitmap face ("MS Sans Serif") comes in a few sizes only: where it falls
    // short of the height, the message font's face, an outline one, stands in.
    LOGFONTW message{};
    if (!created || LetterHeight(created.get()) * 10 >= -font.lfHeight * 9 ||
        !GetObjectW(MessageFont(), sizeof(message), &message))
        return created;
    std::copy(std::begin(message.lfFaceName), std::end(message.lfFaceName),
              std::begin(font.lfFaceName));
    return UniqueFont(CreateFontIndirectW(&font));
}
