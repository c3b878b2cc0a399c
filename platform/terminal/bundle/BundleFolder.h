// Replacing a bundle folder as a whole: the five files are written into a
// new hidden folder beside it (each created exclusively, never through a
// link), flushed, and the new folder is swapped with the old one in one
// rename. Other entries of the old folder are moved into the new one first.
// A failed export leaves the old folder as it was; a reader never sees new
// and old files side by side. Where the folder around it cannot be written,
// the five files are written completely into a hidden folder inside it and
// then renamed over the old ones, so a failed write still changes nothing.
#pragma once

#include "TerminalInternal.h"

#include <filesystem>
#include <string>

#include "terminal/DataBundle.h"

namespace terminal {

// False with the reason (the system's words for it) in error.
bool ReplaceBundleFolder(const std::filesystem::path& folder, const BundleTexts& texts, std::string& error);

}  // namespace terminal
