#include "driver/run_stages.h"
#include "paths/path_pieces.h"
#include "platform/platform.h"

// Takes no arguments: the tree to unpack is the one the executable stands in.
// The program's own name as started tells only which of the executable's
// names that is (see platform::executable_path).
// The exit status is 0 whenever the run ends, failed files included, and
// memory that ran out too; what happened is on standard output. A console
// window of the tool's own waits for a key before it closes.
int main(int argc, char** argv) {
  const char* const started_as = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  run_reporting_exceptions([started_as] { return run_stages(program_directory(started_as)); });
  platform::wait_for_key_on_own_console();
  return 0;
}
