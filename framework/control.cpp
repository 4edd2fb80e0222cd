#include "framework/control.h"

#include <commctrl.h>

namespace {
// One subclass id for every bound control: the reference data is the object.
constexpr UINT_PTR kBindingId = 0x56524E31;
} // namespace

Control::~Control() { Detach(); }

bool Control::Attach(HWND dialog, int id) {
    Detach();
    HWND window = GetDlgItem(dialog, id);
    if (!window || !SetWindowSubclass(window, SubclassProc, kBindingId, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    m_hwnd = window;
    return true;
}

void Control::Detach() {
    if (m_hwnd) RemoveWindowSubclass(m_hwnd, SubclassProc, kBindingId);
    m_hwnd = nullptr;
}

Control* Control::FromHandle(HWND window) {
    DWORD_PTR self = 0;
    if (!window || !GetWindowSubclass(window, SubclassProc, kBindingId, &self)) return nullptr;
    return reinterpret_cast<Control*>(self);
}

bool Control::PreTranslateMessage(MSG*) { return false; }

void Control::DrawItem(const DRAWITEMSTRUCT&) {}

LRESULT Control::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

LRESULT Control::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(m_hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Control::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self) {
    auto* control = reinterpret_cast<Control*>(self);
    if (message == WM_NCDESTROY) {
        LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        control->Detach();
        return result;
    }
    try {
        return control->WindowProc(message, wParam, lParam);
    } catch (...) {
        return DefSubclassProc(window, message, wParam, lParam);
    }
}
