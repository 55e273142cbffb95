#include "driver/run_stages.h"
#include "paths/path_pieces.h"
#include "platform/platform.h"

// Takes no arguments: the tree to unpack is the one the executable stands in.
// The exit status is 0 whenever the run ends, failed files included; what
// happened is on standard output. A console window of the tool's own waits
// for a key before it closes.
int main(int, char**) {
  run_stages(program_directory());
  platform::wait_for_key_on_own_console();
  return 0;
}
