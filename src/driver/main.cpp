#include "driver/run_stages.h"
#include "paths/path_pieces.h"

// Takes no arguments: the tree to unpack is the one the executable stands in.
// The exit status is 0 whenever the run ends, failed files included; what
// happened is on standard output.
int main(int, char**) {
  run_stages(program_directory());
  return 0;
}
