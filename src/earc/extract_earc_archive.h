#pragma once

#include "io/run.h"
#include "paths/found_path.h"

#include <string>

// Unpacks an EARC archive into the folder beside it named like the archive
// without its extension, one file per entry. True when every entry was
// written; false once the failure has been printed through `run`, which
// counts the entries' bytes and whose meter shows how far the work has got.
bool extract_earc_archive(const FoundPath& input, io::Run& run);
// The same for an archive unpacked on its own, in a run of its own.
bool extract_earc_archive(const FoundPath& input);
