#pragma once

#include <fmt/format.h>

#include <string_view>

// A text whose words follow a count, in its two forms: `one` for a count of
// 1, `many` for every other count, 0 included. Both are templates for
// fmt::format with the same fields, the count in its own field wherever the
// text shows it ("{} file decoded", "{} files decoded").
struct Plural {
  std::string_view one;
  std::string_view many;
};

// fmt::format of the form of `texts`, a constexpr Plural, that `count`
// takes, with the arguments that follow. A macro, so that each form is
// given as FMT_STRING and the compiler checks the fields of both against
// the arguments, as for any other text.
#define FORMAT_PLURAL(texts, count, ...)                            \
  ((count) == 1 ? fmt::format(FMT_STRING((texts).one), __VA_ARGS__) \
                : fmt::format(FMT_STRING((texts).many), __VA_ARGS__))
