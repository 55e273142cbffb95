// Arbitrary bytes as a chunked zlib file.

#include "fuzz_support.h"
#include "gz/decode_gz_file.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz_support::silence_console(), true);
  (void)ready;
  const std::string input = fuzz_support::scratch_folder() + "input.GZ";
  const std::string output = fuzz_support::scratch_folder() + "input";
  fuzz_support::write_input(input, data, size);
  decode_gz_file(input);
  fuzz_support::expect_only(fuzz_support::scratch_folder(), {"input.GZ", "input"});
  std::remove(output.c_str());
  return 0;
}
