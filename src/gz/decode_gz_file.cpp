#include "gz/decode_gz_file.h"

bool decode_gz_file(const std::string&) { return true; }
