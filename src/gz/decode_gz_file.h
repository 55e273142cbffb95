#pragma once

#include <string>

// Decodes a chunked zlib file (a sequence of big-endian 32-bit lengths, each
// followed by that many bytes of one zlib stream) into the file beside it
// named without its last extension. True when the whole input was decoded;
// false once the failure has been printed.
bool decode_gz_file(const std::string& path);
