// The wait at the end of a run, on a console of the process's own: CTest
// runs this on a pseudo-terminal, which Wine makes the process's console
// (tests/wine/console-output.sh keys). Keys reach the console's input from
// a second thread once the wait has begun, through the system's own call.

#include "platform/console.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

INPUT_RECORD key(WORD virtual_key, bool down, wchar_t character = 0) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtual_key;
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  return record;
}

INPUT_RECORD focus() {
  INPUT_RECORD record{};
  record.EventType = FOCUS_EVENT;
  record.Event.FocusEvent.bSetFocus = TRUE;
  return record;
}

bool type(const INPUT_RECORD* records, DWORD count) {
  DWORD written = 0;
  return WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), records, count, &written) &&
         written == count;
}

TEST(ConsolePause, OnlyAKeyPressEndsTheWait) {
  if (std::getenv("ELIXIR_EXPECT_CONSOLE") == nullptr) {
    GTEST_SKIP() << "standard input and output are meant to be a console only under a terminal";
  }
  std::atomic<bool> wait_ended{false};
  std::atomic<bool> ended_before_the_key{false};
  std::atomic<bool> typed{true};
  std::thread typist([&] {
    Sleep(1000);  // the wait discards what comes before it
    const INPUT_RECORD no_key_presses[] = {
        key(VK_SHIFT, true), key(VK_SHIFT, false),   key(VK_CONTROL, true), key(VK_MENU, true),
        key(VK_MENU, false), key(VK_CONTROL, false), key('X', false, L'x'), focus(),
    };
    typed = type(no_key_presses, sizeof no_key_presses / sizeof no_key_presses[0]);
    Sleep(1000);
    ended_before_the_key = wait_ended.load();
    const INPUT_RECORD press = key('X', true, L'x');
    typed = typed && type(&press, 1);
  });
  platform::wait_for_key_on_own_console();
  wait_ended = true;
  typist.join();
  EXPECT_TRUE(typed);
  EXPECT_FALSE(ended_before_the_key) << "the wait ended before any key was pressed";
}

}  // namespace
