#include "driver/run_stages.h"

const std::vector<Stage>& production_stages() {
  static const std::vector<Stage> stages = {
      {"STAGE 1", "Processing .GZ files...", ".GZ", [](const std::string&) { return true; }},
      {"STAGE 2", "Processing .ELIXIR files...", ".ELIXIR", [](const std::string&) { return true; }},
  };
  return stages;
}
