#pragma once

#include "reported.h"

#include <functional>
#include <iostream>
#include <sstream>
#include <string>

// Collects what is written to std::cout while it lives.
class ConsoleCapture {
 public:
  ConsoleCapture() : previous_(std::cout.rdbuf(buffer_.rdbuf())) {}
  ~ConsoleCapture() { std::cout.rdbuf(previous_); }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::string text() const { return buffer_.str(); }

 private:
  std::ostringstream buffer_;
  std::streambuf* previous_;
};

// Runs the operation and yields its result with what it printed.
inline Reported<bool> run_reported(const std::function<bool()>& operation) {
  ConsoleCapture console;
  Reported<bool> reported;
  reported.result = operation();
  reported.output = console.text();
  return reported;
}
