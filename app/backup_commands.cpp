// Backup writes the catalogue to a new ".vnbk" file; Restore merges one back.
#include "app/bulk_reports.h"
#include "app/main_dialog.h"
#include "app/refusal_texts.h"
#include "backup/backup_file.h"
#include "backup/backup_image.h"
#include "backup/backup_target.h"
#include "framework/code_page.h"
#include "framework/message_dialog.h"

namespace {
// Backup and Restore share this filter, so both pickers offer the same file type.
constexpr char kBackupFilter[] = "Backup File (*.vnbk)|*.vnbk||";

void CannotAccess(const std::string& path, std::uint32_t reason) {
    ShowMessage(CannotAccessText(path), reason);
}
} // namespace

void MainDialog::OnBackup() {
    SYSTEMTIME today;
    GetLocalTime(&today);
    std::string chosen, name;
    // Chose has already told the user about an unusable name; any outcome but a picked path ends
    // the command without writing.
    if (!Chose(m_shell.ChooseFileToSave(kBackupFilter,
                                        SuggestedBackupName(today.wYear, today.wMonth, today.wDay),
                                        chosen, name),
               chosen))
        return;
    const std::string target = BackupTargetPath(chosen);
    // A backup never replaces a file: the user hears so before anything is written.
    if (NameTaken(target)) {
        ShowMessage(NameTakenText(target));
        return;
    }
    ByteBuffer image;
    // Only WriteNewFile fills `reason`, so a failure in MakeBackupImage is reported with reason 0.
    std::uint32_t reason = 0;
    if (!MakeBackupImage(m_catalogue.EncodeForBackup(), image) ||
        !WriteNewFile(target, image, &reason))
        CannotAccess(target, reason);
}

void MainDialog::OnRestore() {
    std::string path;
    if (!Chose(m_shell.ChooseFileToOpen(kBackupFilter, path), path)) return;
    std::vector<unsigned char> file;
    std::vector<BackupEntry> entries;
    std::uint32_t reason = 0;
    // ReadBackupImage gets no reason either: a file that reads but does not parse is reported with
    // 0, while a failed read carries the system's reason.
    if (!ReadBackupFile(path, file, &reason) ||
        !ReadBackupImage(file.data(), file.size(), entries)) {
        CannotAccess(path, reason);
        return;
    }
    // Each path goes through PathFromAnsiVersion before the merge, so the catalogue receives the
    // converted form.
    for (BackupEntry& entry : entries) entry.path = PathFromAnsiVersion(entry.path);
    // Both lambdas capture `entries` by reference, which holds because Run calls them before it
    // returns; the report is skipped if a close was asked for during the merge.
    m_longWork.Run(
        Handle(), "Restoring the items...",
        [&](Progress& progress) { return m_catalogue.MergeItems(entries, progress); },
        [&](const Catalogue::MergeOutcome& outcome) {
            UpdateListCommands();
            ReportMerge(m_catalogue, outcome);
        });
}
