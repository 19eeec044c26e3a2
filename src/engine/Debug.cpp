#include "engine/Debug.hpp"

#include <cstdio>

namespace eng {

void DebugLog::write(std::string_view line) {
    lines_.emplace_back(line);
    if (verbose_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool DebugLog::contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace eng
