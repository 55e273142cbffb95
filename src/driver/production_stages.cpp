#include "driver/run_stages.h"

#include "common/messages.h"
#include "common/plural.h"
#include "common/stage_extensions.h"
#include "common/stdout_lines.h"
#include "earc/extract_earc_archive.h"
#include "gz/decode_gz_file.h"

#include <fmt/format.h>

namespace {

std::string files_decoded(std::uint32_t handled) {
  return FORMAT_PLURAL(message::kFilesDecoded, handled, handled);
}

std::string archives_unpacked(std::uint32_t handled) {
  return FORMAT_PLURAL(message::kArchivesUnpacked, handled, handled);
}

}  // namespace

const std::vector<Stage>& production_stages() {
  static const std::vector<Stage> stages = {
      {stdout_line::kStageOneHeading, kChunkedExtension,
       [](const FoundPath& file, io::Run& run) { return decode_gz_file(file, run); },
       files_decoded},
      {stdout_line::kStageTwoHeading, kArchiveExtension,
       [](const FoundPath& file, io::Run& run) { return extract_earc_archive(file, run); },
       archives_unpacked},
  };
  return stages;
}
