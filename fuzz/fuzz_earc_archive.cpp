// Arbitrary bytes as an EARC archive. Whatever the entry names, nothing may
// appear beside the archive but its folder.

#include "earc/extract_earc_archive.h"
#include "fuzz_support.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz_support::silence_console(), true);
  (void)ready;
  const std::string archive = fuzz_support::scratch_folder() + "input.ELIXIR";
  fuzz_support::write_input(archive, data, size);
  extract_earc_archive(archive);
  fuzz_support::expect_only({"input.ELIXIR", "input"});
  std::filesystem::remove_all(fuzz_support::scratch_folder() + "input");
  return 0;
}
