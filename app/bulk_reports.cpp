#include "app/bulk_reports.h"

#include "app/refusal_texts.h"
#include "framework/message_dialog.h"

void ReportBulk(const Catalogue::BulkResult& result, int diskFailureCode) {
    if (!result.stored)
        ShowMessage(MsgRegistryModifyFailed);
    else if (!result.allChanged)
        ShowMessage(diskFailureCode);
}

void ReportMerge(const Catalogue::MergeOutcome& outcome) {
    if (outcome.storeFailed) ShowMessage(MsgRegistryModifyFailed);
    if (!outcome.unreachable.empty()) ShowMessage(MsgCustomText, CannotAccessText(outcome.unreachable));
    if (!outcome.guarded.empty()) ShowMessage(MsgCustomText, GuardedPlaceText(outcome.guarded));
    if (!outcome.unaddressable.empty())
        ShowMessage(MsgCustomText, UnaddressableNameText(outcome.unaddressable));
    if (outcome.overLimit > 0) ShowMessage(MsgCustomText, CatalogueFullText(outcome.overLimit));
}
