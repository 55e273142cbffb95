#include "io/interrupted_line.h"

#include "common/messages.h"

#include <fmt/format.h>

namespace io {

namespace {

// The words of a line after its last field, the output's path.
constexpr std::string_view words_after_path(std::string_view line) {
  return line.substr(line.rfind("{}") + 2);
}

// They are taken as they stand, and they hold no field: the line formatted
// for an empty path ends in them.
constexpr bool holds_no_field(std::string_view words) {
  return words.find_first_of("{}") == std::string_view::npos;
}
static_assert(holds_no_field(words_after_path(message::kInterrupted)) &&
                  holds_no_field(words_after_path(message::kInterruptedReadAgain)) &&
                  holds_no_field(words_after_path(message::kInterruptedAt)) &&
                  holds_no_field(words_after_path(message::kInterruptedAtReadAgain)),
              "the words after an interruption's path hold a field");
static_assert(words_after_path(message::kInterrupted) ==
                      words_after_path(message::kInterruptedAt) &&
                  words_after_path(message::kInterruptedReadAgain) ==
                      words_after_path(message::kInterruptedAtReadAgain),
              "the words after an interruption's path differ within a stage");

// The console escapes the path alone (console/run_console.h): the words
// show as they are, and the first after the path carries on no character
// or written-out form of the path's end.
constexpr bool shows_as_it_is(std::string_view words) {
  for (const char c : words) {
    if (c < ' ' || c > '~' || c == '<') return false;
  }
  return true;
}
static_assert(shows_as_it_is(message::kInterrupted) &&
                  shows_as_it_is(message::kInterruptedReadAgain) &&
                  shows_as_it_is(message::kInterruptedAt) &&
                  shows_as_it_is(message::kInterruptedAtReadAgain),
              "an interruption's words would need escaping");
static_assert(words_after_path(message::kInterrupted).substr(0, 1) == ":" &&
                  words_after_path(message::kInterruptedReadAgain).substr(0, 1) == ":",
              "the words after an interruption's path could carry on a name's end");

// Those of an output that the run does not read again, and of one that it
// does.
constexpr std::string_view kWordsAfter[] = {words_after_path(message::kInterrupted),
                                            words_after_path(message::kInterruptedReadAgain)};

std::string without_words_after(std::string formatted, std::string_view line) {
  formatted.resize(formatted.size() - words_after_path(line).size());
  return formatted;
}

}  // namespace

InterruptedLine::InterruptedLine() { set_file_in_work(0, 0, 0); }

std::string_view InterruptedLine::words_after(bool read_again) const {
  return kWordsAfter[read_again];
}

void InterruptedLine::set_file_in_work(std::uint32_t stage, std::uint32_t file,
                                       std::uint32_t count) {
  if (stage == 0) {
    words_before_[false] = without_words_after(fmt::format(FMT_STRING(message::kInterrupted), ""),
                                               message::kInterrupted);
    words_before_[true] =
        without_words_after(fmt::format(FMT_STRING(message::kInterruptedReadAgain), ""),
                            message::kInterruptedReadAgain);
    return;
  }
  words_before_[false] =
      without_words_after(fmt::format(FMT_STRING(message::kInterruptedAt), stage, file, count, ""),
                          message::kInterruptedAt);
  words_before_[true] = without_words_after(
      fmt::format(FMT_STRING(message::kInterruptedAtReadAgain), stage, file, count, ""),
      message::kInterruptedAtReadAgain);
}

}  // namespace io
