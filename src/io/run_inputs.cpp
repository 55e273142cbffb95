#include "io/run_inputs.h"

namespace io {

// An input that cannot be opened now (gone since its search) leads to no
// file that an output could reach.
bool RunInputs::is_another_input(const platform::FileIdentity& identity,
                                 const std::string& path) {
  if (!identity.known()) return false;
  for (const std::string& pending : pending_) {
    const platform::File file = platform::File::open_input(pending);
    if (file.is_open() && file.identity().known()) inputs_.emplace(file.identity(), pending);
  }
  pending_.clear();
  const auto [first, last] = inputs_.equal_range(identity);
  for (auto input = first; input != last; ++input) {
    if (input->second != path) return true;
  }
  return false;
}

}  // namespace io
