#include "io/run.h"

#include "common/byte_amount.h"
#include "common/messages.h"
#include "text/ascii.h"

#include <fmt/format.h>

#include <cstdint>

namespace io {

Run::Run(bool elevated, std::vector<std::string_view> read_extensions,
         const console::Streams& streams, MeterClock clock)
    : elevated_(elevated),
      read_extensions_(std::move(read_extensions)),
      console_(streams),
      meter_(console_, bytes_written, std::move(clock)) {}

void Run::write_for_person(std::string_view text, platform::Colour colour) {
  if (console_.person_watches()) console_.write_error_line(text, {colour, SIZE_MAX});
}

// The store can repair no such input, nor would moving it aside help: the
// run that writes it would leave it where it stands.
Cause Run::as_told(const Cause& cause) const {
  if (cause.remedy != Remedy::repair && cause.remedy != Remedy::move_aside) return cause;
  const std::optional<MakerInput> maker = inputs_.maker_of(cause.path);
  return maker ? left_by_stopped_run(cause, maker->path, maker->decodes) : cause;
}

void Run::tell(const Cause& cause, platform::Colour colour) {
  const console::Colouring prefix{colour, message::kCausePrefix.size()};
  for (const std::string& line : cause_lines(as_told(cause), elevated_)) {
    const bool prefixed = line.compare(0, prefix.length, message::kCausePrefix) == 0;
    console_.write_error_line(line, prefixed ? prefix : console::Colouring{});
  }
}

bool Run::print(const Failure& failure, platform::Colour colour) {
  for (const std::string& line : failure.lines) console_.write_line(line);
  const Cause told = as_told(failure.cause);
  last_remedy_ = told.remedy;
  tell(told, colour);
  return false;
}

bool Run::report(const Failure& failure) { return print(failure, platform::Colour::red); }

bool Run::report_failure(std::string_view message, const Cause& cause) {
  return report(failure_of(message, cause));
}

void Run::report_shortfall(const ShortfallNotice& notice) {
  tell(notice.cause, platform::Colour::yellow);
  shortfalls_.add(notice.kind, notice.cause.path);
}

bool Run::report_unsearched_folder(std::string_view message, const Cause& cause) {
  shortfalls_.add(Shortfall::folder_not_searched, cause.path, reason_of(cause));
  return report_failure(message, cause);
}

// An output that the run itself reads, were it run again, must be deleted
// first: the next run would read it before anything else. A stage's
// extension is a dot and letters: a path that ends in one names a file of
// that extension.
bool Run::read_again(std::string_view path) const {
  for (const std::string_view read : read_extensions_) {
    if (ascii_ends_with_nocase(path, read)) return true;
  }
  return false;
}

void Run::note_file_in_work(std::uint32_t stage, std::uint32_t file, std::uint32_t count) {
  interrupted_line_.set_file_in_work(stage, file, count);
}

void Run::note_output_in_work(const std::string& path) {
  const bool again = read_again(path);
  console_.set_interrupt_line(interrupted_line_.words_before(again), path,
                              interrupted_line_.words_after(again));
}

void Run::note_output_done() { console_.clear_interrupt_line(); }

void Run::note_output_left(const std::string& path, std::uint64_t held,
                           std::optional<std::uint64_t> whole, bool told) {
  incomplete_outputs_.push_back(path);
  if (told) return;
  const std::string amount =
      whole ? fmt::format(FMT_STRING(message::kHeldOf), byte_amount(held), byte_amount(*whole))
            : byte_amount(held);
  std::string words;
  if (read_again(path)) {
    words = fmt::format(FMT_STRING(message::kLeftIncompleteReadAgain), amount);
  } else if (last_remedy_ == Remedy::repair) {
    words = fmt::format(FMT_STRING(message::kLeftIncompleteByDamage), amount);
  } else {
    words = fmt::format(FMT_STRING(message::kLeftIncomplete), amount);
  }
  tell(Cause{path, std::move(words)}, platform::Colour::red);
}

}  // namespace io
