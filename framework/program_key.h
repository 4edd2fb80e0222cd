// The program's one registry key under HKEY_CURRENT_USER: it holds the password
// value and the catalogue's records.
#pragma once

#include "framework/unique_handle.h"

extern const char kProgramKeyPath[];

// The key opened with `access`; empty when it cannot be opened, with the
// registry's reason left for GetLastError.
UniqueRegistryKey OpenProgramKey(REGSAM access);
// The key opened, or created when missing (all access); empty on failure.
UniqueRegistryKey CreateProgramKey();
// Deletes the key with its values (not when it has a key of its own inside);
// true when it is gone.
bool DeleteProgramKey();
