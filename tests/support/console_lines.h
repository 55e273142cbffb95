#pragma once

#include <string>
#include <vector>

// Console output as a test expects it, one line for each of `text`.

// As this process writes it to std::cout, where a ConsoleCapture takes it:
// each line ends in '\n'.
std::string lines(const std::vector<std::string>& text);

// As a program writes it into a pipe (the tool's executable run by
// run_tool_in): each line ends as text-mode standard output ends it, in
// "\r\n" on Windows.
std::string piped_lines(const std::vector<std::string>& text);

// A "Processing file" line, without its line end.
std::string progress(int position, int count, const std::string& path);
