#include "io/run_inputs.h"

#include "common/stage_extensions.h"
#include "platform/names.h"
#include "text/ascii.h"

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

// The paths that begin with `stem` lie together in the ordered set, from
// the first not less than it.
const std::string* RunInputs::input_named(const std::string& stem,
                                          std::string_view extension) const {
  for (auto held = held_.lower_bound(stem);
       held != held_.end() && held->compare(0, stem.size(), stem) == 0; ++held) {
    if (held->size() == stem.size() + extension.size() &&
        ascii_equal_nocase(std::string_view(*held).substr(stem.size()), extension)) {
      return &*held;
    }
  }
  return nullptr;
}

std::optional<MakerInput> RunInputs::maker_of(const std::string& path) const {
  if (const std::string* decoded = input_named(path, kChunkedExtension)) {
    return MakerInput{*decoded, true};
  }
  const std::string packed_archive =
      std::string(kArchiveExtension) + std::string(kChunkedExtension);
  for (std::size_t end = path.rfind(platform::kPathSeparator); end != std::string::npos && end > 0;
       end = path.rfind(platform::kPathSeparator, end - 1)) {
    const std::string folder = path.substr(0, end);
    if (const std::string* archive = input_named(folder, kArchiveExtension)) {
      return MakerInput{*archive, false};
    }
    if (const std::string* archive = input_named(folder, packed_archive)) {
      return MakerInput{*archive, false};
    }
  }
  return std::nullopt;
}

}  // namespace io
