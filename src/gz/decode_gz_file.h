#pragma once

#include "io/run.h"
#include "paths/found_path.h"

#include <string>

// Decodes a chunked zlib file (a sequence of big-endian 32-bit lengths, each
// followed by that many bytes of one zlib stream) into the file beside it
// named without its last extension. True when the whole input was decoded;
// false once the failure has been printed through `run`, which counts the
// decoded bytes and whose meter shows how far the work has got.
bool decode_gz_file(const FoundPath& file_path, io::Run& run);
// The same for a file decoded on its own, in a run of its own.
bool decode_gz_file(const FoundPath& file_path);
