#pragma once

#include "io/run.h"
#include "paths/found_path.h"

#include <cstddef>

// After a stage stopped at an ordinary gzip file: names each of the stage's
// files from `first_after` on that begins as a gzip file too, each on a
// cause line of its own, then what to do with them, so that one run tells
// all of them. Only the first three bytes of each file are read.
void name_ordinary_gzip_files(const PathList& paths, std::size_t first_after, io::Run& run);
