// Backup writes the catalogue to a new ".vnbk" file; Restore merges one back.
#include "app/main_dialog.h"
#include "app/message_dialog.h"
#include "backup/backup_file.h"
#include "backup/backup_image.h"
#include "backup/backup_target.h"

namespace {
// The filter is written in the "Name|pattern||" form the shell services expect.
constexpr char kBackupFilter[] = "Backup File (*.vnbk)|*.vnbk||";

void CannotAccess(const std::string& path) {
    ShowMessage(MsgCustomText, "Can not access " + path);
}
} // namespace

void MainDialog::OnBackup() {
    std::string chosen, name;
    if (!m_shell.ChooseFileToSave(kBackupFilter, chosen, name))
        return;
    // The file written may differ from the name chosen, so a failure names the target.
    const std::string target = BackupTargetPath(chosen);
    ByteBuffer image;
    // A failure to build the image and a failure to write it give the same message.
    if (!MakeBackupImage(m_catalogue.EncodeForBackup(), image) || !WriteNewFile(target, image))
        CannotAccess(target);
}

void MainDialog::OnRestore() {
    std::string path;
    if (!m_shell.ChooseFileToOpen(kBackupFilter, path))
        return;
    std::vector<unsigned char> file;
    std::vector<BackupEntry> entries;
    if (!ReadBackupFile(path, file) || !ReadBackupImage(file.data(), file.size(), entries)) {
        CannotAccess(path);
        return;
    }
    // Items the merge could not reach come back as paths. The list commands are refreshed first,
    // then each path gets its own message.
    const std::vector<std::string> unreachable = m_catalogue.MergeItems(entries);
    UpdateListCommands();
    for (const std::string& missing : unreachable)
        CannotAccess(missing);
}
