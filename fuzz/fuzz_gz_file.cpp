// Arbitrary bytes as a chunked zlib file, beside a file of the user's with
// the output's name: nothing may appear beside the input but the output,
// and the user's file may change only when the input decoded to at least
// one byte, which it then holds.

#include "fuzz_support.h"
#include "gz/decode_gz_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz_support::silence_console(), true);
  (void)ready;
  const std::string input = fuzz_support::scratch_folder() + "input.GZ";
  const std::string output = fuzz_support::scratch_folder() + "input";
  static const std::string users = "the user's own file";
  fuzz_support::write_input(input, data, size);
  fuzz_support::write_input(output, reinterpret_cast<const std::uint8_t*>(users.data()),
                            users.size());
  decode_gz_file(input);
  fuzz_support::expect_only(fuzz_support::scratch_folder(), {"input.GZ", "input"});
  const std::string after = fuzz_support::read_whole(output);
  if (after != users && after.empty()) {
    std::fprintf(stderr, "the user's file was emptied without decoded data\n");
    std::abort();
  }
  std::remove(output.c_str());
  return 0;
}
