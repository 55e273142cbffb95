#include "driver/program_directory.h"
#include "driver/run_stages.h"
#include "io/run.h"
#include "platform/console.h"
#include "platform/interrupts.h"
#include "platform/process.h"

#include <chrono>

// Takes no arguments: the tree to unpack is the one the executable stands in.
// The program's own name as started tells only which of the executable's
// names that is (see platform::executable_path).
// The exit status is 0 whenever the run ends, failed files included, and
// memory that ran out too; what happened is on standard output, and why a
// file failed on standard error. A person who watches the run gets its
// verdict; a console window of the tool's own then waits for a key before it
// closes.
int main(int argc, char** argv) {
  platform::ignore_broken_pipes();
  platform::open_missing_standard_streams();
  platform::handle_interrupts();
  const auto started = std::chrono::steady_clock::now();
  const char* const started_as = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  const std::vector<Stage>& stages = production_stages();
  RunTally tally;
  io::Run run(platform::runs_elevated(), extensions_of(stages));
  run_reporting_exceptions(
      [started_as, &stages, &tally, &run] {
        const std::string root = program_directory(started_as);
        tally.started_elsewhere = !root.empty() && !platform::is_working_folder(root);
        return run_stages(root, stages, tally, run);
      },
      tally, run);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  run.write_for_person(verdict_of(stages, tally, run.shortfalls(), run.incomplete_outputs(),
                                  run.bytes_written, took.count()),
                       verdict_colour(tally, run.shortfalls()));
  platform::wait_for_key_on_own_console();
  return 0;
}
