#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One file of a stage; false once the operation has printed its failure.
using FileOperation = std::function<bool(const std::string& path)>;

struct Stage {
  std::string_view heading;    // "STAGE 1"
  std::string_view extension;  // ".GZ": named in the stage's description, searched for
  FileOperation operation;
};

// The tool's two stages: decoding .GZ files, then unpacking .ELIXIR archives.
const std::vector<Stage>& production_stages();

// Runs the stages one after the other over the files found under the root
// (the program directory when the root is empty). The first file that fails
// ends the run: false, with nothing printed after the failure.
bool run_stages(const std::string& root, const std::vector<Stage>& stages = production_stages());

// Runs `run` (main's whole run) and yields its result. An exception that
// leaves it ends the run with one line, "Out of memory." for std::bad_alloc
// and "Unexpected failure." for any other, and yields false.
bool run_reporting_exceptions(const std::function<bool()>& run);
