#include "earc/extract_earc_archive.h"

bool extract_earc_archive(const std::string&) { return true; }
