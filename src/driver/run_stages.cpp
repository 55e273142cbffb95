#include "driver/run_stages.h"

#include "common/messages.h"
#include "common/stdout_lines.h"
#include "discovery/collect_files.h"
#include "driver/ordinary_gzip_files.h"
#include "platform/fs.h"

#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <new>
#include <vector>

namespace {

void write_progress(std::uint32_t position, std::uint32_t count, const std::string& path,
                    io::Run& run) {
  run.write_line(fmt::format(FMT_STRING(stdout_line::kProgress), position + 1, count, path));
}

// The sizes of the stage's inputs, which its meter reckons its work by; a
// file that cannot be opened now, or is no file on disk, counts as empty.
std::vector<std::uint64_t> sizes_of(const PathList& paths) {
  std::vector<std::uint64_t> sizes;
  for (const FoundPath& file : paths) {
    const platform::File input = platform::File::open_input(file.path());
    const bool sized = input.is_open() && input.kind() == platform::FileKind::regular;
    sizes.push_back(sized ? input.length().value_or(0) : 0);
  }
  return sizes;
}

// `next` is the stage after this one, or null: its inputs as they are now
// are the run's inputs from this stage on, found by this stage's walk
// without a line of their own.
bool run_stage(const Stage& stage, const Stage* next, const std::string& root, RunTally& tally,
               io::Run& run) {
  run.write_line(stage.heading);
  run.write_line(fmt::format(FMT_STRING(stdout_line::kDescription), stage.extension));
  // The stage is counted from its search on, so that a run cut short there
  // is told as stopped in this stage.
  tally.stages.emplace_back();
  StageTally& counts = tally.stages.back();
  const auto stage_number = static_cast<std::uint32_t>(tally.stages.size());
  PathList paths;
  run.inputs().set_next_extension(next != nullptr ? next->extension : std::string_view{});
  // An empty list is no failure of the run.
  if (next != nullptr) {
    PathList ahead;
    collect_files_looking_ahead(std::string(stage.extension), root, paths,
                                std::string(next->extension), ahead, run);
    for (const FoundPath& file : ahead) run.inputs().add(file.path());
  } else {
    collect_files(std::string(stage.extension), root, paths, run);
  }
  for (const FoundPath& file : paths) run.inputs().add(file.path());
  const auto count = static_cast<std::uint32_t>(paths.size());
  counts.found = count;
  // Where no person watches there is no meter, and no size is asked.
  run.meter().start_stage(run.console().person_watches() ? sizes_of(paths)
                                                         : std::vector<std::uint64_t>());
  for (std::uint32_t i = 0; i < count; ++i) {
    write_progress(i, count, paths[i].path(), run);
    run.meter().next_file();
    run.note_file_in_work(stage_number, i + 1, count);
    tally.failed_input = paths[i].path();
    const bool handled = stage.operation(paths[i], run);
    run.meter().stop();
    if (!handled) {
      if (run.last_remedy() == Remedy::move_gzip_aside) name_ordinary_gzip_files(paths, i + 1, run);
      tally.stopped = true;
      return false;
    }
    tally.failed_input.clear();
    ++counts.handled;
  }
  run.write_line("");
  return true;
}

}  // namespace

bool run_stages(const std::string& root, const std::vector<Stage>& stages, RunTally& tally,
                io::Run& run) {
  tally.root = root;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const Stage* const next = i + 1 < stages.size() ? &stages[i + 1] : nullptr;
    if (!run_stage(stages[i], next, root, tally, run)) return false;
  }
  return true;
}

std::vector<std::string_view> extensions_of(const std::vector<Stage>& stages) {
  std::vector<std::string_view> extensions;
  for (const Stage& stage : stages) extensions.push_back(stage.extension);
  return extensions;
}

// By the time the line is written, what the work held is released.
bool run_reporting_exceptions(const std::function<bool()>& work, RunTally& tally, io::Run& run) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    tally.stopped = true;
    return run.report_failure(stdout_line::kOutOfMemory,
                              Cause{"", std::string(message::kNotEnoughMemory)});
  } catch (const std::exception& error) {
    tally.stopped = true;
    return run.report_failure(stdout_line::kUnexpectedFailure, Cause{"", error.what()});
  } catch (...) {
    tally.stopped = true;
    return run.report_failure(stdout_line::kUnexpectedFailure,
                              Cause{"", std::string(message::kUnnamedError)});
  }
}
