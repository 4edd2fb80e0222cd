// Backup writes the catalogue to a new ".vnbk" file; Restore merges one back.
#include "app/main_dialog.h"
#include "app/message_dialog.h"
#include "backup/backup_image.h"
#include "backup/backup_target.h"

#include <cstdio>
#include <memory>

namespace {
constexpr char kBackupFilter[] = "Backup File (*.vnbk)|*.vnbk||";

void CannotAccess(const std::string& path) {
    ShowMessage(MsgCustomText, "Can not access " + path);
}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<FILE, FileCloser>;

// The whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    UniqueFile file(std::fopen(path.c_str(), "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    long size = std::ftell(file.get());
    if (size <= 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    bytes.resize(static_cast<size_t>(size));
    return std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

// Writes the image as a new file at `target`: first under a temporary name in
// the same folder, then moved into place, so that no partial backup ever carries
// the target's name and an existing file is never replaced.
bool WriteNewFile(const std::string& target, const ByteBuffer& image) {
    std::string folder = target.substr(0, target.find_last_of("\\/") + 1);
    if (folder.empty())
        folder = ".";
    char temporary[MAX_PATH] = {};
    if (!GetTempFileNameA(folder.c_str(), "vnb", 0, temporary))
        return false;
    bool written = false;
    if (UniqueFile file{std::fopen(temporary, "wb")}) {
        written = std::fwrite(image.data(), 1, image.length(), file.get()) == image.length();
        written = std::fclose(file.release()) == 0 && written;
    }
    if (written && MoveFileExA(temporary, target.c_str(), MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileA(temporary);
    return false;
}
} // namespace

void MainDialog::OnBackup() {
    std::string chosen, name;
    if (!m_shell.ChooseFileToSave(kBackupFilter, chosen, name))
        return;
    const std::string target = BackupTargetPath(chosen);
    ByteBuffer image;
    if (!MakeBackupImage(m_catalogue.Entries(), image) || !WriteNewFile(target, image))
        CannotAccess(target);
}

void MainDialog::OnRestore() {
    std::string path;
    if (!m_shell.ChooseFileToOpen(kBackupFilter, path))
        return;
    std::vector<unsigned char> file;
    std::vector<BackupEntry> entries;
    if (!ReadWholeFile(path, file) || !ReadBackupImage(file.data(), file.size(), entries)) {
        CannotAccess(path);
        return;
    }
    const std::vector<std::string> unreachable = m_catalogue.MergeItems(entries);
    UpdateListCommands();
    for (const std::string& missing : unreachable)
        CannotAccess(missing);
}
