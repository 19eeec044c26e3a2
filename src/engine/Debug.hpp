#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when it is not one (overlong forms,
// surrogates and code points past U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view s, std::size_t i);

// Text from files, links and the command line made safe to print on one line of a terminal or log:
// control characters and bytes that are not UTF-8 become escapes (\n, \t, \xNN), a backslash becomes \\,
// and the text is cut after `limit` bytes with a note of how long it was.
std::string escapeForLog(std::string_view text, std::size_t limit = 1000);

// The debug output channel: every line is kept for the run report and, when verbose, echoed to stderr.
// Lines are escaped and cut on the way in, so no outside text can forge a line or flood the report.
class DebugLog {
  public:
    void write(std::string_view line);
    // A line the player must see even without --verbose (a file left alone, a save that failed): written
    // like any other and always echoed to stderr.
    void warn(std::string_view line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void setVerbose(bool verbose) { verbose_ = verbose; }
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    bool verbose_ = false;
};

}  // namespace eng
