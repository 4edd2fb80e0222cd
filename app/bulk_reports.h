// What a bulk command tells the user when it ends.
#pragma once

#include "catalogue/catalogue.h"

// One message: the store's failure outweighs the disk's (`diskFailureCode`);
// either comes with the system's reason that `catalogue` kept.
void ReportBulk(const Catalogue& catalogue, const Catalogue::BulkResult& result,
                int diskFailureCode);
// Each kind of refusal of a merge is told once, however many items it met.
void ReportMerge(const Catalogue& catalogue, const Catalogue::MergeOutcome& outcome);
// Something was refused: ReportMerge tells it.
bool RefusedAny(const Catalogue::MergeOutcome& outcome);
