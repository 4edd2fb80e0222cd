// The safety copy's file on Windows, and the program's own store: its registry
// key with the copy in the user's local application data folder.
#pragma once

#include "catalogue/safeguarded_store.h"
#include "catalogue/safety_copy_file.h"
#include "framework/unique_handle.h"

#include <string>

// The file at `path`, created with its folder when needed.
class WindowsSafetyCopyFile : public SafetyCopyFile {
public:
    explicit WindowsSafetyCopyFile(std::string path) : m_path(std::move(path)) {}

    bool Read(std::string& bytes) override;
    bool Append(const std::string& bytes) override;
    bool Flush() override;
    bool Replace(const std::string& bytes) override;
    std::uint32_t LastFailure() const override { return m_lastFailure; }

private:
    // `done`, with the system's reason kept when it is false.
    bool Kept(bool done);

    std::string m_path;
    std::uint32_t m_lastFailure = 0;
    UniqueFileHandle m_appending; // opened by Append, kept for Flush and the next Append
};

// "<local application data>\VARN Folder Dizud\catalogue.vnsc".
std::string SafetyCopyPath();

struct ProgramCatalogueStore {
    RegistryCatalogueStore registry;
    WindowsSafetyCopyFile copy{SafetyCopyPath()};
    SafeguardedStore store{registry, copy};
};
