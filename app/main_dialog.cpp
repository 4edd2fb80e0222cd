#include "app/main_dialog.h"

#include "app/path_handover.h"
#include "app/refusal_texts.h"
#include "catalogue/item_disk_win.h"
#include "framework/display_dpi.h"
#include "framework/message_dialog.h"
#include "framework/message_font.h"
#include "resources/resource_ids.h"
#include "security/enter_password_dialog.h"
#include "skin/art_scale.h"
#include "skin/resource_picture.h"

#include <commctrl.h>

#include <utility>

namespace {
// Where the banner sits in the client area at 96 DPI.
constexpr int kBannerX = 30;
constexpr int kBannerY = 0;
// Posted at the end of the initialisation: the stored states reach the disk once
// the window shows and answers.
constexpr UINT kApplyStoredStates = WM_APP + 1;
} // namespace

MainDialog::MainDialog(HWND parent)
    : WhiteDialog(IDD_MAIN, parent),
      m_hIcon(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APP))),
      m_link(IDC_MAIN_LINK), m_shell(SystemShellServices()),
      m_catalogue(m_programStore.store, SystemItemDisk()) {
    m_list.SetSource(&m_catalogue);
}

MainDialog::MainDialog(HWND parent, ShellServices& shell, CatalogueStore& store)
    : WhiteDialog(IDD_MAIN, parent),
      m_hIcon(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APP))),
      m_link(IDC_MAIN_LINK), m_shell(shell), m_catalogue(store, SystemItemDisk()) {
    m_list.SetSource(&m_catalogue);
}

void MainDialog::DoDataExchange() {
    BindControl(IDC_BACKUP_OFF, m_btnBackupOff);
    BindControl(IDC_REMOVE_OFF, m_btnRemoveOff);
    BindControl(IDC_ADD_FILE, m_btnAddFile);
    BindControl(IDC_SHOW_OFF, m_btnShowOff);
    BindControl(IDC_HIDE_OFF, m_btnHideOff);
    BindControl(IDC_ITEM_LIST, m_list);
    BindControl(IDC_SHOW, m_btnShow);
    BindControl(IDC_REMOVE, m_btnRemove);
    BindControl(IDC_HIDE, m_btnHide);
    BindControl(IDC_BACKUP, m_btnBackup);
    BindControl(IDC_ADD_FOLDER, m_btnAddFolder);
}

BOOL MainDialog::OnInitDialog() {
    Dialog::OnInitDialog();  // binds the controls; the brush comes after the gate
    TakeHandovers(Handle()); // also while the gate asks: a start may hand paths over

    if (HMENU systemMenu = GetSystemMenu(Handle(), FALSE)) {
        // Find hidden items first: the menu bar is the specified one, and About
        // stays last.
        const std::pair<UINT, UINT> items[] = {{IDS_FIND_HIDDEN_MENU_ITEM, IDM_FIND_HIDDEN_ITEMS},
                                               {IDS_ABOUT_MENU_ITEM, IDM_ABOUTBOX}};
        for (const auto& [textId, command] : items) {
            char text[256] = {};
            if (LoadStringA(GetModuleHandleA(nullptr), textId, text, sizeof(text)) > 0) {
                AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
                AppendMenuA(systemMenu, MF_STRING, command, text);
            }
        }
    }
    SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    if (!GrantAccess()) {
        // Refused at the gate: close before anything is loaded or drawn.
        SendMessageA(Handle(), WM_CLOSE, 0, 0);
        return TRUE;
    }

    CreateBackBrush();
    InitControls();
    const int listedAgain = m_catalogue.LoadCatalogue();
    m_stage = Stage::Open;
    UpdateListCommands();
    PostMessageA(Handle(), kApplyStoredStates, listedAgain, 0);
    AcceptDroppedFiles();
    SetFocus(m_btnAddFolder.Handle());
    return FALSE; // the focus is set
}

// Folders and files dropped from Explorer are added. The program runs elevated,
// and Windows passes a drop from a normal process only to a window that lets its
// messages in.
void MainDialog::AcceptDroppedFiles() {
    constexpr UINT kCopyGlobalData = 0x0049; // carries the drop's data across
    for (UINT message :
         {static_cast<UINT>(WM_DROPFILES), static_cast<UINT>(WM_COPYDATA), kCopyGlobalData})
        ChangeWindowMessageFilterEx(Handle(), message, MSGFLT_ALLOW, nullptr);
    DragAcceptFiles(Handle(), TRUE);
}

// Once the window shows: the items listed again are told, the disk is checked,
// then the paths given at the start are added.
bool MainDialog::OnAppMessage(UINT message, WPARAM listedAgain, LPARAM) {
    if (message != kApplyStoredStates) return false;
    if (listedAgain > 0) ShowMessage(ListedAgainText(static_cast<int>(listedAgain)));
    ApplyStoredStates();
    AddQueuedWhenFree();
    return true;
}

// Every start brings the disk back to the stored states: items made visible
// behind the program's back are hidden again.
void MainDialog::ApplyStoredStates() {
    m_longWork.Run(
        Handle(), "Checking the items on disk...",
        [&](Progress& progress) {
            m_catalogue.ApplyStates(progress);
            return true;
        },
        [](bool) {});
}

// The password gate, asked at every start before anything is loaded.
bool MainDialog::GrantAccess() {
    EnterPasswordDialog gate;
    gate.DoModal();
    return gate.Accepted() != 0;
}

void MainDialog::InitControls() {
    KeepDialogLayoutOnDpiChange(Handle());
    m_layout.Load(IDD_MAIN);
    LayOut(WindowDpi(Handle()), nullptr);
    InitButtons();
    InitListColumns();
    m_canHide = m_canShow = m_canHideAll = m_canShowAll = 0;
    m_canRemoveItem = m_canRemoveAll = m_canBackup = 0;
}

struct MainDialog::ButtonArt {
    SkinButton& button;
    UINT bitmap;
    const char* tip;
};

std::vector<MainDialog::ButtonArt> MainDialog::Buttons() {
    return {
        {m_btnAddFolder, IDB_ADD_FOLDER, "Add Folder"},
        {m_btnAddFile, IDB_ADD_FILE, "Add File"},
        {m_btnShow, IDB_SHOW, "Show"},
        {m_btnShowOff, IDB_SHOW_OFF, "Show"},
        {m_btnHide, IDB_HIDE, "Hide"},
        {m_btnHideOff, IDB_HIDE_OFF, "Hide"},
        {m_btnRemove, IDB_REMOVE, "Remove"},
        {m_btnRemoveOff, IDB_REMOVE_OFF, "Remove"},
        {m_btnBackup, IDB_BACKUP, "Backup"},
        {m_btnBackupOff, IDB_BACKUP_OFF, "Backup"},
    };
}

// The skins are the display's (LayOut); the buttons get their tips and states.
void MainDialog::InitButtons() {
    for (const ButtonArt& art : Buttons()) art.button.SetToolTipText(art.tip, TRUE);
    ShowWindow(m_btnShow.Handle(), SW_HIDE);
    ShowWindow(m_btnHide.Handle(), SW_HIDE);
    EnableWindow(m_btnRemove.Handle(), FALSE);
    EnableWindow(m_btnBackup.Handle(), FALSE);
    for (SkinButton* twin : {&m_btnShowOff, &m_btnHideOff, &m_btnRemoveOff, &m_btnBackupOff})
        EnableWindow(twin->Handle(), FALSE);
}

void MainDialog::LayOut(UINT dpi, const POINT* topLeft) {
    const int oldScale = m_layout.ArtScale();
    m_layout.Apply(Handle(), dpi, topLeft);
    const int scale = m_layout.ArtScale();
    for (const ButtonArt& art : Buttons())
        art.button.LoadSkin(static_cast<UINT>(ScaledArtId(static_cast<int>(art.bitmap), scale)));
    const std::pair<SkinButton*, SkinButton*> twins[] = {{&m_btnShowOff, &m_btnShow},
                                                         {&m_btnHideOff, &m_btnHide},
                                                         {&m_btnRemoveOff, &m_btnRemove},
                                                         {&m_btnBackupOff, &m_btnBackup}};
    for (const auto& [twin, partner] : twins) MoveTwinOnto(*twin, *partner);
    ReleaseResourcePictures(Handle());
    LoadResourcePicture(Handle(), static_cast<UINT>(ScaledArtId(IDR_BANNER, scale)),
                        m_layout.Scaled(kBannerX), m_layout.Scaled(kBannerY));
    m_link.Rescale(Handle(), dpi);

    m_listFont = CreateMessageFont(dpi); // paths in every script
    SendMessageA(m_list.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_listFont.get()), TRUE);
    const int columns = Header_GetItemCount(ListView_GetHeader(m_list.Handle()));
    for (int column = 0; column < columns; ++column)
        ListView_SetColumnWidth(
            m_list.Handle(), column,
            MulDiv(ListView_GetColumnWidth(m_list.Handle(), column), scale, oldScale));

    const auto icon = [dpi](int metric) {
        const int size = SystemMetricForDpi(metric, dpi);
        return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APP),
                                             IMAGE_ICON, size, size, 0));
    };
    m_bigIcon.reset(icon(SM_CXICON));
    m_smallIcon.reset(icon(SM_CXSMICON));
    SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon.get()));
    SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon.get()));
}

// Windows suggests where the window goes; its size is the layout's, which
// grows by the art's scale, not by the display's exactly. Before the gate
// opens the window is not laid out yet: it will be, for the display it is on.
bool MainDialog::OnDpiChanged(UINT dpi, const RECT& suggested) {
    if (m_stage == Stage::Starting) return false;
    const POINT topLeft{suggested.left, suggested.top};
    LayOut(dpi, &topLeft);
    return true;
}

// Places a disabled twin exactly over its partner's rectangle.
void MainDialog::MoveTwinOnto(SkinButton& twin, const SkinButton& partner) {
    RECT rect;
    GetWindowRect(partner.Handle(), &rect);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
    MoveWindow(twin.Handle(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               TRUE);
}

void MainDialog::InitListColumns() {
    RECT client;
    GetClientRect(m_list.Handle(), &client);
    const int width = client.right - client.left;
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT |
                            LVS_EX_FLATSB | LVS_EX_INFOTIP);
    m_list.InsertColumn(0, "Path", width / 2);
    m_list.InsertColumn(1, "Type", width / 7);
    m_list.InsertColumn(2, "State", width / 7);
    m_list.InsertColumn(3, "Date", LVSCW_AUTOSIZE_USEHEADER);
}

// Releases the window's data; nothing is written, every command stored its changes.
// During long work the work stops after its current item, and the window closes
// once it has.
void MainDialog::OnClose() {
    if (m_longWork.CloseAfterWork()) return;
    m_stage = Stage::Closing;
    m_catalogue.Clear();
    ReleaseResourcePictures(Handle());
    WhiteDialog::OnClose();
}

HBRUSH MainDialog::OnCtlColor(HDC dc, HWND control, UINT kind) {
    m_link.OnCtlColor(Handle(), dc, control);
    return WhiteDialog::OnCtlColor(dc, control, kind);
}

// The window draws nothing but its registered pictures.
bool MainDialog::OnPaint() {
    ScopedPaint paint(Handle());
    DrawResourcePictures(Handle(), paint.dc());
    return true;
}

bool MainDialog::OnSysCommand(UINT id, LPARAM) {
    switch (id & 0xFFF0) {
    case IDM_ABOUTBOX:
        if (!m_longWork.Running()) OnAbout();
        return true;
    case IDM_FIND_HIDDEN_ITEMS:
        return OnCommand(0, IDM_FIND_HIDDEN_ITEMS, nullptr);
    default:
        return false;
    }
}

// The list's context menu offers Find hidden items; its command comes back
// through the command table.
bool MainDialog::OnContextMenu(HWND window, int x, int y) {
    if (window != m_list.Handle()) return false;
    char text[256] = {};
    UniqueMenu menu(CreatePopupMenu());
    if (!menu ||
        LoadStringA(GetModuleHandleA(nullptr), IDS_FIND_HIDDEN_MENU_ITEM, text, sizeof(text)) <= 0)
        return false;
    AppendMenuA(menu.get(), MF_STRING, IDM_FIND_HIDDEN_ITEMS, text);
    if (x == -1 && y == -1) { // from the keyboard: at the list's corner
        POINT corner{0, 0};
        ClientToScreen(window, &corner);
        x = corner.x;
        y = corner.y;
    }
    TrackPopupMenu(menu.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, x, y, 0, Handle(),
                   nullptr);
    return true;
}

HICON MainDialog::OnQueryDragIcon() { return m_hIcon; }

bool MainDialog::OnSetCursor(HWND window, UINT, UINT) { return m_link.OnSetCursor(window); }
