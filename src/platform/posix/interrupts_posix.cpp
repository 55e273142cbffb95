#include "platform/interrupts.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <string>

namespace platform {

namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// Two texts: the main flow fills the one that the handler does not read,
// then makes it the one read. The handler reads only the one published.
// They are never destroyed, so that a signal that comes while the program's
// statics are torn down after main still finds them.
std::string* const prepared = new std::string[2];
volatile std::sig_atomic_t published = 0;

// Whether standard error takes a write at once. A pipe that nobody reads
// fills, and a write to it would wait for ever with the interruptions
// blocked: only SIGKILL would end the process. The descriptor's own flags
// stay as they are, as other processes share them.
bool takes_a_write_at_once() {
  pollfd standard_error{STDERR_FILENO, POLLOUT, 0};
  for (;;) {
    const int ready = poll(&standard_error, 1, 0);
    if (ready >= 0) return ready == 1 && (standard_error.revents & POLLOUT) != 0;
    if (errno != EINTR) return false;
  }
}

// Async-signal-safe: poll(2) and write(2) alone, again after a partial
// write. What standard error cannot take at once is given up: a pipe that
// polls writable takes PIPE_BUF bytes without waiting, not always more.
void write_all(const char* bytes, std::size_t count) {
  while (count > 0 && takes_a_write_at_once()) {
    const ssize_t written = ::write(STDERR_FILENO, bytes, std::min<std::size_t>(count, PIPE_BUF));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

// The other interruptions are blocked while it runs (sa_mask) and get their
// default action with it, so that one line is written however many come and
// the run ends by the first. The signal raised again is delivered with its
// default action once the handler returns and unblocks it.
void on_interrupt(int signal_number) {
  const int saved_errno = errno;
  const std::string& text = prepared[published];
  write_all(text.data(), text.size());
  for (const int interrupt : kInterrupts) {
    struct sigaction current {};
    if (sigaction(interrupt, nullptr, &current) == 0 && current.sa_handler == on_interrupt) {
      std::signal(interrupt, SIG_DFL);
    }
  }
  std::raise(signal_number);
  errno = saved_errno;
}

}  // namespace

void handle_interrupts() {
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : kInterrupts) sigaddset(&action.sa_mask, signal_number);
  action.sa_flags = SA_RESTART;
  for (const int signal_number : kInterrupts) {
    struct sigaction current {};
    if (sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
      continue;
    }
    sigaction(signal_number, &action, nullptr);
  }
}

void prepare_interrupt_text(std::string_view erase, std::string_view line) {
  const int next = 1 - published;
  std::string& text = prepared[next];
  text.assign(erase);
  if (!line.empty()) {
    text.append(line);
    text.push_back('\n');
  }
  // The text is whole before the handler can read it.
  std::atomic_signal_fence(std::memory_order_release);
  published = next;
}

ConsoleTurn::ConsoleTurn() = default;
ConsoleTurn::~ConsoleTurn() = default;

}  // namespace platform
