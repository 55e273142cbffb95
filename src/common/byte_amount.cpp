/*
 * Picks the largest decimal unit the count reaches, then prints the count divided by it.
 */
#include "common/byte_amount.h"

#include "common/messages.h"

#include <fmt/format.h>

namespace {

struct Unit {
  const char* name;
  double size;
};

Unit unit_of(std::uint64_t bytes) {
  // Largest first, since the first unit that fits is taken.
  constexpr Unit kUnits[] = {{"TB", 1e12}, {"GB", 1e9}, {"MB", 1e6}, {"kB", 1e3}};
  for (const Unit& unit : kUnits) {
    if (static_cast<double>(bytes) >= unit.size) return unit;
  }
  return {"B", 1};
}

}  // namespace

std::string byte_amount(std::uint64_t bytes) {
  const Unit unit = unit_of(bytes);
  // Size 1 marks plain bytes, 0 included, printed whole without a decimal.
  if (unit.size == 1) return fmt::format(FMT_STRING(message::kByteAmount), bytes, unit.name);
  // The unit is chosen before rounding: 999999 gives "1000.0 kB".
  return fmt::format(FMT_STRING(message::kByteAmount),
                     fmt::format(FMT_STRING("{:.1f}"), static_cast<double>(bytes) / unit.size),
                     unit.name);
}
