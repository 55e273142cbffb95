#include "io/run.h"

#include "common/messages.h"
#include "paths/path_pieces.h"
#include "text/ascii.h"

#include <fmt/format.h>

#include <algorithm>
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
  tell(failure.cause, colour);
  last_remedy_ = failure.cause.remedy;
  return false;
}

bool Run::report(const Failure& failure) { return print(failure, platform::Colour::red); }

bool Run::report_failure(std::string_view message, const Cause& cause) {
  return report(failure_of(message, cause));
}

void Run::report_shortfall(const ShortfallNotice& notice) {
  tell(notice.cause, platform::Colour::yellow);
  shortfalls_.add(notice.kind);
}

bool Run::report_unsearched_folder(std::string_view message, const Cause& cause) {
  shortfalls_.add(Shortfall::folder_not_searched, cause.path);
  return print(failure_of(message, cause), platform::Colour::yellow);
}

// An output that the run itself reads, were it run again, must be deleted
// first: the next run would read it before anything else.
void Run::note_output_in_work(const std::string& path) {
  const std::string extension = extension_of(path);
  const bool read_again = std::any_of(
      read_extensions_.begin(), read_extensions_.end(),
      [&extension](std::string_view read) { return ascii_equal_nocase(extension, read); });
  console_.set_interrupt_line(
      read_again ? fmt::format(FMT_STRING(message::kInterruptedReadAgain), path)
                 : fmt::format(FMT_STRING(message::kInterrupted), path));
}

void Run::note_output_done() { console_.set_interrupt_line({}); }

}  // namespace io
