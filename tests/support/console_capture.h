#pragma once

#include "reported.h"

#include <functional>
#include <iostream>
#include <sstream>
#include <string>

// Collects what is written to std::cout, and apart from it to std::cerr,
// while it lives.
class ConsoleCapture {
 public:
  ConsoleCapture()
      : previous_(std::cout.rdbuf(buffer_.rdbuf())),
        previous_errors_(std::cerr.rdbuf(errors_.rdbuf())) {}
  ~ConsoleCapture() {
    std::cout.rdbuf(previous_);
    std::cerr.rdbuf(previous_errors_);
  }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::string text() const { return buffer_.str(); }
  std::string errors() const { return errors_.str(); }

 private:
  std::ostringstream buffer_;
  std::ostringstream errors_;
  std::streambuf* previous_;
  std::streambuf* previous_errors_;
};

// Runs the operation and yields its result with what it printed.
inline Reported<bool> run_reported(const std::function<bool()>& operation) {
  ConsoleCapture console;
  Reported<bool> reported;
  reported.result = operation();
  reported.output = console.text();
  reported.errors = console.errors();
  return reported;
}
