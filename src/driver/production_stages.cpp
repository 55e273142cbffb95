/*
 * Holds the stage table, built on first call; verdict_of relies on decoding being first and
 * unpacking second.
 */
#include "driver/run_stages.h"

#include "common/messages.h"
#include "earc/extract_earc_archive.h"
#include "gz/decode_gz_file.h"

const std::vector<Stage>& production_stages() {
  static const std::vector<Stage> stages = {
      {message::kStageOneHeading, ".GZ", decode_gz_file},
      {message::kStageTwoHeading, ".ELIXIR", extract_earc_archive},
  };
  return stages;
}
