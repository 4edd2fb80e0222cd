#include "framework/control.h"

// Binding replaces the control's window procedure and keeps the object in the
// window's user data: a lookup by window long costs almost nothing, where the
// common controls' subclass list pays several property lookups per message
// (a round trip to the server each under Wine).

Control::~Control() { Detach(); }

bool Control::Attach(HWND dialog, int id) {
    Detach();
    HWND window = GetDlgItem(dialog, id);
    if (!window || FromHandle(window)) return false;
    m_hwnd = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Control::BoundProc)));
    return true;
}

void Control::Detach() {
    if (m_hwnd && FromHandle(m_hwnd) == this) {
        SetWindowLongPtrA(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
        SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, 0);
    }
    m_hwnd = nullptr;
    m_previousProc = nullptr;
}

Control* Control::FromHandle(HWND window) {
    if (!window ||
        GetWindowLongPtrA(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&Control::BoundProc))
        return nullptr;
    return reinterpret_cast<Control*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

bool Control::PreTranslateMessage(MSG*) { return false; }

void Control::DrawItem(const DRAWITEMSTRUCT&) {}

bool Control::OnReflectedNotify(NMHDR*, LRESULT&) { return false; }

bool Control::ReflectNotify(NMHDR* header, LRESULT& result) {
    Control* control = FromHandle(header->hwndFrom);
    return control && control->OnReflectedNotify(header, result);
}

LRESULT CALLBACK Control::ReflectingParentProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    LRESULT result = 0;
    if (message == WM_NOTIFY && ReflectNotify(reinterpret_cast<NMHDR*>(lParam), result))
        return result;
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT Control::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

LRESULT Control::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(m_previousProc, m_hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Control::BoundProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<Control*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!control) return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        const WNDPROC previous = control->m_previousProc;
        control->Detach();
        return CallWindowProcA(previous, window, message, wParam, lParam);
    }
    try {
        return control->WindowProc(message, wParam, lParam);
    } catch (...) {
        return control->Default(message, wParam, lParam);
    }
}
