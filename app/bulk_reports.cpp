/*
 * Turns the end of a bulk command or a merge into message boxes: a bulk result gives at most one
 * message, a merge one per kind of refusal, and RefusedAny tests exactly the conditions
 * ReportMerge shows.
 */
#include "app/bulk_reports.h"

#include "app/refusal_texts.h"
#include "framework/message_dialog.h"

void ReportBulk(const Catalogue& catalogue, const Catalogue::BulkResult& result,
                int diskFailureCode) {
    // A failed store write outranks a disk failure: with stored false and allChanged false, only
    // the store message appears.
    if (!result.stored)
        ShowMessage(MsgRegistryModifyFailed, catalogue.StoreFailureReason());
    else if (!result.allChanged)
        ShowMessage(diskFailureCode, catalogue.DiskFailureReason());
}

void ReportMerge(const Catalogue& catalogue, const Catalogue::MergeOutcome& outcome) {
    if (outcome.storeFailed) ShowMessage(MsgRegistryModifyFailed, catalogue.StoreFailureReason());
    if (!outcome.unreachable.empty()) ShowMessage(CannotAccessText(outcome.unreachable));
    if (!outcome.guarded.empty()) ShowMessage(GuardedPlaceText(outcome.guarded));
    if (!outcome.unaddressable.empty()) ShowMessage(UnaddressableNameText(outcome.unaddressable));
    if (outcome.overLimit > 0) ShowMessage(CatalogueFullText(outcome.overLimit));
}

bool RefusedAny(const Catalogue::MergeOutcome& outcome) {
    return outcome.storeFailed || !outcome.unreachable.empty() || !outcome.guarded.empty() ||
           !outcome.unaddressable.empty() || outcome.overLimit > 0;
}
