#include "common/byte_amount.h"

#include "common/messages.h"

#include <fmt/format.h>

namespace {

struct Unit {
  const char* name;
  double size;
};

Unit unit_of(std::uint64_t bytes) {
  constexpr Unit kUnits[] = {{"TB", 1e12}, {"GB", 1e9}, {"MB", 1e6}, {"kB", 1e3}};
  for (const Unit& unit : kUnits) {
    if (static_cast<double>(bytes) >= unit.size) return unit;
  }
  return {"B", 1};
}

}  // namespace

const char* byte_unit_of(std::uint64_t bytes) { return unit_of(bytes).name; }

std::string byte_number_in_unit_of(std::uint64_t bytes, std::uint64_t in_unit_of) {
  const Unit unit = unit_of(in_unit_of);
  if (unit.size == 1) return fmt::format(FMT_STRING("{}"), bytes);
  return fmt::format(FMT_STRING("{:.1f}"), static_cast<double>(bytes) / unit.size);
}

std::string byte_amount_in_unit_of(std::uint64_t bytes, std::uint64_t in_unit_of) {
  return fmt::format(FMT_STRING(message::kByteAmount), byte_number_in_unit_of(bytes, in_unit_of),
                     byte_unit_of(in_unit_of));
}

std::string byte_amount(std::uint64_t bytes) { return byte_amount_in_unit_of(bytes, bytes); }
