#include "driver/run_stages.h"

#include "earc/extract_earc_archive.h"
#include "gz/decode_gz_file.h"

const std::vector<Stage>& production_stages() {
  static const std::vector<Stage> stages = {
      {"STAGE 1", "Processing .GZ files...", ".GZ", decode_gz_file},
      {"STAGE 2", "Processing .ELIXIR files...", ".ELIXIR", extract_earc_archive},
  };
  return stages;
}
