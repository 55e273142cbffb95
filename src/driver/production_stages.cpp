#include "driver/run_stages.h"

#include "common/messages.h"
#include "earc/extract_earc_archive.h"
#include "gz/decode_gz_file.h"

const std::vector<Stage>& production_stages() {
  static const std::vector<Stage> stages = {
      {message::kStageOneHeading, message::kStageOneDescription, ".GZ", decode_gz_file},
      {message::kStageTwoHeading, message::kStageTwoDescription, ".ELIXIR", extract_earc_archive},
  };
  return stages;
}
