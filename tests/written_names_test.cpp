#include "earc/written_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The names of a run of entries, from entry 1 on, and what recording each
// must answer, checked against a map of the names themselves.
void expect_as_a_map_answers(const std::vector<std::string>& names) {
  WrittenNames written([&names](std::uint32_t number) { return names.at(number - 1); });
  std::map<std::string, std::uint32_t> oracle;
  for (std::uint32_t number = 1; number <= names.size(); ++number) {
    const std::string& name = names[number - 1];
    const auto known = oracle.find(name);
    const std::optional<std::uint32_t> expected =
        known == oracle.end() ? std::nullopt : std::optional<std::uint32_t>(known->second);
    ASSERT_EQ(written.record(name, number), expected) << "entry " << number << ": " << name;
    oracle[name] = number;
  }
}

struct NamesCase {
  const char* label;
  std::vector<std::string> names;
};

class WrittenNamesCases : public ::testing::TestWithParam<NamesCase> {};

TEST_P(WrittenNamesCases, TellTheEntryThatWroteANameLast) {
  expect_as_a_map_answers(GetParam().names);
}

std::vector<std::string> many_names() {
  std::vector<std::string> names;
  for (int i = 0; i < 20000; ++i) names.push_back("e" + std::to_string(i % 7001) + ".dat");
  return names;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrittenNamesCases,
    ::testing::Values(NamesCase{"AllDifferent", {"a.bin", "b.bin", "c.bin"}},
                      NamesCase{"OneReplaced", {"a.bin", "b.bin", "a.bin"}},
                      NamesCase{"ThriceTheLastBefore", {"a.bin", "a.bin", "a.bin"}},
                      NamesCase{"EmptyAndPrefixes", {"", "a", "ab", "a", ""}},
                      // Two names of one 32-bit hash stay two names.
                      NamesCase{"SameHash",
                                {"e522789.dat", "e739192.dat", "e739192.dat", "e522789.dat"}},
                      // Past every growth of the table, with names met again.
                      NamesCase{"ThousandsOfNames", many_names()}),
    [](const ::testing::TestParamInfo<NamesCase>& row) { return std::string(row.param.label); });

}  // namespace
