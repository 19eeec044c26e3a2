#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The debug output channel: every line is kept for the run report and, when verbose, echoed to stderr.
class DebugLog {
  public:
    void write(std::string_view line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void setVerbose(bool verbose) { verbose_ = verbose; }
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    bool verbose_ = false;
};

}  // namespace eng
