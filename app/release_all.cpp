#include "app/release_all.h"

#include "app/bulk_reports.h"
#include "app/long_work.h"
#include "catalogue/catalogue.h"
#include "catalogue/item_disk_win.h"
#include "framework/message_texts.h"
#include "framework/program_key.h"
#include "security/enter_password_dialog.h"
#include "security/stored_password.h"

namespace {
bool PassGate() {
    EnterPasswordDialog gate;
    gate.DoModal();
    return gate.Accepted() != 0;
}

// Every item visible and the catalogue empty: the password and the program's key
// go too, so that a new installation starts afresh. Only a store read again and
// found holding no record lets them go.
ReleaseOutcome ForgetEverything(CatalogueStore& store) {
    StoredRecords records;
    if (store.ReadAll(records) && records.Finish().empty()) {
        ForgetStoredPassword();
        DeleteProgramKey();
    }
    return ReleaseOutcome::AllVisible;
}
} // namespace

ReleaseOutcome ReleaseAllItems(CatalogueStore& store) {
    Catalogue catalogue(store, SystemItemDisk());
    // A set password guards even the reading of the list. Without one, nothing
    // listed means nothing to show, and an uninstall should not ask for a new
    // password; anything listed takes the gate as a first start does.
    const bool passwordSet = !StoredPasswordMissing();
    if (passwordSet && !PassGate()) return ReleaseOutcome::Stopped;
    catalogue.LoadCatalogue();
    if (catalogue.ItemCount() == 0) return ForgetEverything(store);
    if (!passwordSet && !PassGate()) return ReleaseOutcome::Stopped;
    LongWork work;
    const Catalogue::BulkResult result = work.Run(
        nullptr, "Making every item visible...",
        [&](Progress& progress) { return catalogue.RemoveAll(progress); },
        [&](const Catalogue::BulkResult& done) { ReportBulk(catalogue, done, MsgShowSomeFailed); });
    // Done only when the store is empty too: records left there would hide
    // their items again at the next start.
    if (catalogue.ItemCount() == 0 && result.stored) return ForgetEverything(store);
    return work.Stopped() ? ReleaseOutcome::Stopped : ReleaseOutcome::SomeStillHidden;
}
