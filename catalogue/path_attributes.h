// The only operations that touch the user's files: they replace the whole
// attribute word of a folder or file, and tell the shell.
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
// The item answers an attribute read.
bool PathExists(const std::string& path);
// The item is provably gone (canonical path): the nearest folder above it that
// exists answers, and the level below that folder is reported not found. An
// unplugged drive, an offline share or an access error is not "gone".
bool ItemIsGone(const std::string& path);
