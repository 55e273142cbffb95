#pragma once

#include <cstdint>
#include <string>

// A number of bytes as a person reads it, in decimal units with one digit
// after the point: "812 B", "4.2 GB". `in_unit_of` picks the unit, so that
// two amounts can be shown in one: "1.2 of 3.3 GB".
std::string byte_amount(std::uint64_t bytes);
std::string byte_amount_in_unit_of(std::uint64_t bytes, std::uint64_t in_unit_of);
// The unit that byte_amount_in_unit_of uses for `bytes`: "B", "kB", "MB"...
const char* byte_unit_of(std::uint64_t bytes);
// A number without its unit, in the unit of `in_unit_of`: "1.2".
std::string byte_number_in_unit_of(std::uint64_t bytes, std::uint64_t in_unit_of);
