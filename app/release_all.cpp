#include "app/release_all.h"

#include "app/bulk_reports.h"
#include "app/long_work.h"
#include "catalogue/catalogue.h"
#include "catalogue/item_disk_win.h"
#include "framework/message_texts.h"
#include "security/enter_password_dialog.h"
#include "security/password_cipher.h"
#include "security/stored_password.h"

namespace {
bool PassGate() {
    PasswordCipher cipher(kPassPhrase);
    EnterPasswordDialog gate;
    gate.SetCipher(&cipher);
    gate.DoModal();
    return gate.Accepted() != 0;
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
    if (catalogue.ItemCount() == 0) return ReleaseOutcome::AllVisible;
    if (!passwordSet && !PassGate()) return ReleaseOutcome::Stopped;
    LongWork work;
    const Catalogue::BulkResult result = work.Run(
        nullptr, "Making every item visible...",
        [&](Progress& progress) { return catalogue.RemoveAll(progress); },
        [&](const Catalogue::BulkResult& done) { ReportBulk(catalogue, done, MsgShowSomeFailed); });
    // Done only when the store is empty too: records left there would hide
    // their items again at the next start.
    if (catalogue.ItemCount() == 0 && result.stored) return ReleaseOutcome::AllVisible;
    return work.Stopped() ? ReleaseOutcome::Stopped : ReleaseOutcome::SomeStillHidden;
}
