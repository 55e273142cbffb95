#include "text/wrap_words.h"

#include <algorithm>
#include <utility>

#include "text/ascii.h"
#include "text/display_width.h"
#include "text/path_text.h"

namespace {

// The lines being filled, and the columns left on the last one.
class LineFiller {
 public:
  // `opening`: the blanks the text starts with, which its first line keeps.
  LineFiller(std::size_t width, std::string_view opening)
      : width_(width), lines_{std::string(opening)}, used_(opening.size()) {}

  std::vector<std::string> lines() && { return std::move(lines_); }

  // Puts a word, with the blanks before it, on the lines.
  void add_word(std::string_view blanks, std::string_view word) {
    const std::size_t columns = display_width(word);
    if (holds_text_ && used_ + blanks.size() + columns <= width_) {
      append(blanks);
      append(word);
    } else if (!holds_text_ && used_ + columns <= width_) {
      append(word);
    } else if (holds_text_ && columns <= width_ - kContinuationIndent.size()) {
      new_line();
      append(word);
    } else {
      // Wider than any line: its parts fill this line and the next ones.
      if (holds_text_) append(blanks);
      for (std::string_view part : parts_of(word)) add_part(part);
    }
  }

 private:
  // The word cut after each separator.
  static std::vector<std::string_view> parts_of(std::string_view word) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (is_path_separator(word[i])) {
        parts.push_back(word.substr(start, i + 1 - start));
        start = i + 1;
      }
    }
    if (start < word.size()) parts.push_back(word.substr(start));
    return parts;
  }

  void add_part(std::string_view part) {
    const std::size_t columns = display_width(part);
    if (used_ + columns <= width_) {
      append(part);
      return;
    }
    if (holds_text_ && columns <= width_ - kContinuationIndent.size()) {
      new_line();
      append(part);
      return;
    }
    add_by_characters(part);
  }

  // A part wider than any line, broken between characters. A run of ASCII
  // characters, one column each, fills what is left of a line at once.
  void add_by_characters(std::string_view part) {
    for (std::size_t at = 0; at < part.size();) {
      const std::size_t run = ascii_characters_at(part, at);
      if (run == 0) {
        const std::string_view character = part.substr(at, character_length(part, at));
        if (holds_text_ && used_ + display_width(character) > width_) new_line();
        append(character);
        at += character.size();
        continue;
      }
      const std::size_t room = used_ < width_ ? width_ - used_ : 0;
      if (holds_text_ && room == 0) {
        new_line();
        continue;
      }
      // A line that holds no text yet takes a character whatever its room.
      const std::size_t taken = std::min(run, std::max<std::size_t>(room, 1));
      append(part.substr(at, taken));
      at += taken;
    }
  }

  // How many ASCII bytes from `at` on are characters of their own: the last
  // one before a byte beyond ASCII may have marks after it, and is left to
  // character_length.
  static std::size_t ascii_characters_at(std::string_view text, std::size_t at) {
    const std::size_t end = end_of_ascii(text, at);
    return end < text.size() && end > at ? end - at - 1 : end - at;
  }

  void append(std::string_view text) {
    lines_.back().append(text);
    used_ += display_width(text);
    holds_text_ = true;
  }

  void new_line() {
    std::string& last = lines_.back();
    last.erase(last.find_last_not_of(' ') + 1);
    lines_.emplace_back(kContinuationIndent);
    used_ = kContinuationIndent.size();
    holds_text_ = false;
  }

  std::size_t width_;
  std::vector<std::string> lines_;
  std::size_t used_;
  bool holds_text_ = false;  // beyond the line's indent or leading blanks
};

}  // namespace

std::vector<std::string> wrap_words(std::string_view text, std::size_t width) {
  if (width <= kContinuationIndent.size() || display_width(text) <= width) {
    return {std::string(text)};
  }
  std::size_t at = std::min(text.find_first_not_of(' '), text.size());
  LineFiller filler(width, text.substr(0, at));
  while (at < text.size()) {
    const std::size_t word_start = text.find_first_not_of(' ', at);
    if (word_start == std::string_view::npos) break;
    const std::size_t word_end = std::min(text.find(' ', word_start), text.size());
    filler.add_word(text.substr(at, word_start - at),
                    text.substr(word_start, word_end - word_start));
    at = word_end;
  }
  return std::move(filler).lines();
}
