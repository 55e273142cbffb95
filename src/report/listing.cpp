#include "report/listing.h"

#include "common/messages.h"

#include <fmt/format.h>

namespace {

// Where names are paths, more than this many make a line no one reads.
constexpr std::size_t kNamesShown = 3;

}  // namespace

std::string listed(const std::vector<std::string>& items) {
  if (items.size() < 2) return items.empty() ? std::string() : items.front();
  const std::vector<std::string> head(items.begin(), items.end() - 1);
  return fmt::format(FMT_STRING(message::kAnd), fmt::join(head, ", "), items.back());
}

std::string few_named(const std::vector<std::string>& names) {
  if (names.size() <= kNamesShown) return listed(names);
  std::vector<std::string> shown(names.begin(), names.begin() + kNamesShown);
  shown.push_back(fmt::format(FMT_STRING(message::kMore), names.size() - kNamesShown));
  return listed(shown);
}
