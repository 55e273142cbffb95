#pragma once

#include "text/path_text.h"

#include <cstddef>
#include <iterator>
#include <string_view>

// The steps of a path or a name, between its separators ('/' and '\\'), in
// order and as they stand: "a//b/" has the steps "a", "", "b" and "", and
// an empty text one empty step. Each step knows where it starts in the text.
class PathSteps {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;

    std::string_view operator*() const { return text_.substr(start_, end_ - start_); }
    // Where the step starts in the text; 0 for the first step.
    std::size_t start() const { return start_; }

    Iterator& operator++() {
      start_ = end_ + 1;
      end_ = end_of_step(start_);
      return *this;
    }
    bool operator==(const Iterator& other) const { return start_ == other.start_; }
    bool operator!=(const Iterator& other) const { return start_ != other.start_; }

   private:
    friend class PathSteps;
    Iterator(std::string_view text, std::size_t start)
        : text_(text), start_(start), end_(end_of_step(start)) {}

    std::size_t end_of_step(std::size_t start) const {
      std::size_t end = start;
      while (end < text_.size() && !is_path_separator(text_[end])) ++end;
      return end;
    }

    std::string_view text_;
    std::size_t start_;
    std::size_t end_;
  };

  explicit PathSteps(std::string_view text) : text_(text) {}

  Iterator begin() const { return Iterator(text_, 0); }
  // Past the last step, which ends at the text's end.
  Iterator end() const { return Iterator(text_, text_.size() + 1); }

  // Where the last step starts: just after the last separator, or at 0.
  std::size_t start_of_last() const {
    std::size_t start = 0;
    for (Iterator at = begin(); at != end(); ++at) start = at.start();
    return start;
  }

 private:
  std::string_view text_;
};
