// The only two operations that touch the user's files: they replace the whole
// attribute word of a folder or file.
#pragma once

#include <string>

// Attributes exactly hidden + system (0x6); true on success.
bool SetHiddenAttributes(const std::string& path);
// Tells the shell the item is gone, so open Explorer windows drop it at once.
void NotifyItemGone(const std::string& path);
// SetHiddenAttributes, then NotifyItemGone whatever the result.
bool HidePath(const std::string& path);
// Attributes exactly normal (0x80); no notification.
bool ShowPath(const std::string& path);
// The item exists (a failed show of a missing item is not a reason to keep it).
bool PathExists(const std::string& path);
