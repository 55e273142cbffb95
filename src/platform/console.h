#pragma once

// The console as the system has it: where a line goes as text of its own
// (Windows' UTF-16 console), whether a person watches, and the wait at the
// end of a run in a window of the tool's own. console/run_console.h writes the
// tool's lines through it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A line's text as it is shown, on a console and in redirected output. On
// Windows it is UTF-8: a name's WTF-8 may hold a lone surrogate, which no
// UTF-8 spells, and it shows as U+FFFD (the name handed to the system keeps
// it). On POSIX the bytes as they are, a name's own. The line itself where
// it shows as it is, with nothing copied; else its shown form, made in
// `room`.
std::string_view shown_text(std::string_view line, std::string& room);

// The two streams the tool writes to.
enum class StandardStream { output, error };

// Writes one line to the stream when that is a console, as UTF-16 text, so
// that it shows right whatever the console's code page. False when it is no
// console (a pipe, a file), on POSIX, or when the console refused the line;
// the bytes are then the caller's to write.
bool write_console_line(std::string_view line, StandardStream stream = StandardStream::output);

// The colours that a line of standard error can show in, where a person
// watches.
enum class Colour { none, green, yellow, red };

// Writes one line of standard error, given as its rows, where that is a
// console (through its text attributes, restored to those it had before) or
// a terminal (through escape sequences): its first `coloured` bytes (ASCII,
// or the whole line) in `colour`, bright, the rest as it is, with its line
// end. False where standard error is neither; the line is then the caller's
// to write, without colour.
bool write_coloured_error_rows(const std::vector<std::string>& rows, std::size_t coloured,
                               Colour colour);

// Writes text without a line end to standard error where that is a console,
// as write_console_line does; false where the bytes are the caller's.
bool write_console_text(std::string_view text);

// Whether a person watches the run: standard error is an interactive console
// (Windows) or a terminal (POSIX), and standard output is no pipe, so that a
// run whose lines go to a pager or a script gets nothing drawn between them.
bool person_watches();

// The columns of the terminal or console that standard error shows on, read
// anew at each call, since a window may be resized during a run: on a
// Windows console its visible window (not the longer lines its buffer may
// hold). 0 when it is unknown: standard error is no console or terminal, or
// the system does not say.
std::size_t standard_error_columns();

// A terminal made narrower than a line on the cursor's row may reflow it:
// move its start onto rows above the cursor's, which a carriage return
// cannot reach (tmux does, and so does the console of Windows 10 and later;
// xterm cuts the line instead). Where that has happened to a line `drawn`
// columns wide, erases the rows it now takes and leaves the cursor at the
// start of the first, and yields true. False where the terminal is not
// known to reflow, or did not: the line is then on the cursor's row alone.
// Standard error's terminal or console only. POSIX knows tmux by its
// variables, TMUX together with a TERM of tmux's ("tmux-*" or "screen-*"),
// as a terminal started from a tmux pane inherits TMUX alone; a Windows
// console tells from where its cursor stands.
bool erase_reflowed_line(std::size_t drawn);

// At the end of a run, when the console is the tool's own window (a
// double-click made it, and standard input and output are both that
// console), writes an empty line and the prompt to it and waits for a key
// press, so that the user can read the run before the window closes. Does
// nothing anywhere else: another process shares the console (cmd,
// PowerShell, a terminal), or a standard handle is redirected; on POSIX.
// A console that goes away meanwhile ends the process with status 0.
void wait_for_key_on_own_console();

}  // namespace platform
