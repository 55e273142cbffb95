// A program that prepares the tool's interruption line, returns from main
// and then, while its statics are torn down, waits to be interrupted: it
// prints "torn down" once every static of the platform layer is destroyed
// and waits 20 s for the interruption, which is to write the line whole.
//
//   interrupted_at_teardown LINE

#include "platform/interrupts.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// Constructed before the statics of every other file and so destroyed
// after them.
struct LastToGo {
  ~LastToGo() {
    std::fputs("torn down\n", stdout);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(20));
  }
};
__attribute__((init_priority(101))) LastToGo last_to_go;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: interrupted_at_teardown LINE\n", stderr);
    return 2;
  }
  platform::handle_interrupts();
  platform::prepare_interrupt_text("", argv[1]);
  return 0;
}
