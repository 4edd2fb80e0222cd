// The program's main window: menu, skinned buttons, the item list and the link
// label. It asks for the password before anything is loaded, routes every command
// through its command table and keeps the menu states the last refresh left.
#pragma once

#include "app/link_label.h"
#include "app/long_work.h"
#include "app/main_layout.h"
#include "app/paths_to_add.h"
#include "app/shell_services.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_store.h"
#include "catalogue/hidden_item_finder.h"
#include "catalogue/safety_copy_file_win.h"
#include "framework/white_dialog.h"
#include "framework/list_view.h"
#include "framework/unique_handle.h"
#include "skin/skin_button.h"

class MainDialog : public WhiteDialog {
public:
    using Routine = void (MainDialog::*)();

    // The real shell and the registry.
    explicit MainDialog(HWND parent = nullptr);
    MainDialog(HWND parent, ShellServices& shell, CatalogueStore& store);

    // The routine that WM_COMMAND (`code`, `id`) runs, or null when the command
    // table has no such entry. A click is code 0, as is a menu command.
    static Routine CommandRoutine(WORD code, WORD id);

    // Paths to add as a drop adds them, once the window is open and free: given
    // at the start, or handed over by another start while the window lives.
    // Paths that arrive close together are added as one.
    void QueueAdd(const PathsToAdd& paths);
    // How the adds of queued paths went: Stopped until one has run to its end,
    // then the worst outcome of them all.
    AddOutcome QueuedAddOutcome() const { return m_queuedAddOutcome; }

protected:
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    bool OnCommand(WORD code, WORD id, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    void OnClose() override;
    bool QueryCommandEnabled(UINT id, bool& enabled) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind) override;
    bool OnPaint() override;
    bool OnSysCommand(UINT id, LPARAM lParam) override;
    bool OnContextMenu(HWND window, int x, int y) override;
    HICON OnQueryDragIcon() override;
    bool OnSetCursor(HWND window, UINT hitTest, UINT mouseMessage) override;
    bool OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDropFiles(HDROP drop) override;
    bool OnCopyData(HWND sender, const COPYDATASTRUCT& data) override;
    bool OnTimer(UINT_PTR id) override;
    void OnEnable(bool enabled) override;
    bool OnDpiChanged(UINT dpi, const RECT& suggested) override;

private:
    struct CommandEntry;
    struct UpdateEntry;
    static const CommandEntry kCommands[];
    static const UpdateEntry kUpdates[];

    bool GrantAccess();
    void InitControls();
    void InitButtons();
    // Lays the window out for `dpi` with the art drawn for its scale: at
    // `topLeft` (screen) when given, otherwise where it is.
    void LayOut(UINT dpi, const POINT* topLeft);
    struct ButtonArt;
    std::vector<ButtonArt> Buttons();
    void InitListColumns();
    void AcceptDroppedFiles();
    void MoveTwinOnto(SkinButton& twin, const SkinButton& partner);

    // Command routines.
    void OnAddFolder();
    void OnAddFile();
    void ShowSelectedItem();
    void HideSelectedItem();
    void ShowAllItems();
    void HideAllItems();
    void RemoveSelectedItem();
    void RemoveAllItems();
    void OnBackup();
    void OnRestore();
    void OnFindHiddenItems();
    void OnChangePassword();
    void OnAbout();
    void OnLinkClicked();
    // True when a picker gave a usable path; a name the code page cannot carry
    // is told.
    static bool Chose(Picked picked, const std::string& path);
    void AddAndReport(const std::string& path, int type);
    // Adds paths from outside in the order given and tells at the end, once per
    // kind, what could not be added.
    AddOutcome AddPaths(const PathsToAdd& toAdd);
    void AddQueuedWhenFree();
    // Shows what a search of `folder` found, then adds or shows the items checked.
    void OfferFoundItems(const std::string& folder, const HiddenItemSearch& search);
    void ApplyStoredStates();

    void ReportChange(Catalogue::ChangeResult result, int row, int diskFailureCode);

    // Command states.
    int GetSelectedRow() const;
    void UpdateListCommands();
    void UpdateSelectionCommands(int row);
    void OfferCommand(SkinButton& active, SkinButton& twin, const char* word, bool offer);

    SkinButton m_btnBackupOff;
    SkinButton m_btnRemoveOff;
    SkinButton m_btnAddFile;
    SkinButton m_btnShowOff;
    SkinButton m_btnHideOff;
    ListView m_list;
    SkinButton m_btnShow;
    SkinButton m_btnRemove;
    SkinButton m_btnHide;
    SkinButton m_btnBackup;
    SkinButton m_btnAddFolder;
    HICON m_hIcon;
    // The window's icons at the display's sizes.
    UniqueIcon m_bigIcon;
    UniqueIcon m_smallIcon;
    MainLayout m_layout;
    UniqueFont m_listFont;
    LinkLabel m_link;
    ProgramCatalogueStore m_programStore;
    ShellServices& m_shell;
    Catalogue m_catalogue;
    int m_canHide = 0;
    int m_canShow = 0;
    int m_canHideAll = 0;
    int m_canShowAll = 0;
    int m_canRemoveItem = 0;
    int m_canRemoveAll = 0;
    int m_canBackup = 0;
    // Long commands run here; a close meanwhile waits for the current item.
    LongWork m_longWork;
    // Paths handed over are kept from the start, added once open, refused once
    // closing.
    enum class Stage { Starting, Open, Closing };
    Stage m_stage = Stage::Starting;
    PathsToAdd m_queued;
    bool m_queuedAddRan = false;
    AddOutcome m_queuedAddOutcome = AddOutcome::Stopped;
};
