#include "io/run_inputs.h"

#include "platform/names.h"

namespace io {

// An input that cannot be opened now (gone since its search) leads to no
// file that an output could reach.
std::optional<std::string> RunInputs::another_input(const platform::FileIdentity& identity,
                                                    const std::string& path) {
  if (!identity.known()) return std::nullopt;
  for (const std::string& pending : pending_) {
    const platform::File file = platform::File::open_input(pending);
    if (file.is_open() && file.identity().known()) inputs_.emplace(file.identity(), pending);
  }
  pending_.clear();
  const auto [first, last] = inputs_.equal_range(identity);
  for (auto input = first; input != last; ++input) {
    if (!platform::same_path_spelling(input->second, path)) return input->second;
  }
  return std::nullopt;
}

}  // namespace io
