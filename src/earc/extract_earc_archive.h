#pragma once

#include <string>

// Unpacks an EARC archive into the folder beside it named like the archive
// without its extension, one file per entry. True when every entry was
// written; false once the failure has been printed.
bool extract_earc_archive(const std::string& path);
