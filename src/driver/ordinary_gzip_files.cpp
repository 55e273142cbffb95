#include "driver/ordinary_gzip_files.h"

#include "common/messages.h"
#include "common/plural.h"
#include "gz/gzip_start.h"

#include <fmt/format.h>

void name_ordinary_gzip_files(const PathList& paths, std::size_t first_after, io::Run& run) {
  std::size_t named = 0;
  for (std::size_t i = first_after; i < paths.size(); ++i) {
    if (!file_starts_as_gzip(paths[i].path())) continue;
    run.tell(Cause{paths[i].path(), std::string(message::kIsGzipFileToo)}, platform::Colour::red);
    ++named;
  }
  if (named == 0) return;
  run.tell(Cause{"", FORMAT_PLURAL(message::kRemedyMoveGzipFilesToo, named, named)},
           platform::Colour::red);
}
