/*
 * Turns arbitrary bytes into one-line printable text and keeps it as the run's log. Each line is
 * escaped before it is stored, so the echo on stderr and the search in contains both work on the
 * escaped form: a tab is found as a backslash and a t.
 */
#include "engine/Debug.hpp"

#include <cstdio>

namespace eng {

// Reads s[i] unchecked, so i must be below s.size().
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte has a narrowed range: E0 80 would be overlong, ED A0 a surrogate,
        // F4 90 past U+10FFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the text is refused before
    // its missing bytes are read.
    if (i + length > s.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

namespace {

void appendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\\':
            out += "\\\\";
            return;
        default:
            break;
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += hex;
}

}  // namespace

std::string escapeForLog(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size() && i < limit) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = utf8SequenceLength(text, i);
        // A bad byte is escaped alone and scanning resumes at the next one: E2 28 gives \xE2 and
        // then "(".
        if (length == 0 || c < 0x20 || c == 0x7F || c == '\\') {
            appendEscaped(out, c);
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    if (i < text.size()) out += " ... (cut; " + std::to_string(text.size()) + " bytes in all)";
    return out;
}

void DebugLog::write(std::string_view line) {
    lines_.push_back(escapeForLog(line));
    if (verbose_) std::fprintf(stderr, "%s\n", lines_.back().c_str());
}

void DebugLog::warn(std::string_view line) {
    write(line);
    // With verbose on, write has already echoed the line; a second print would double it.
    if (!verbose_) std::fprintf(stderr, "%s\n", lines_.back().c_str());
}

bool DebugLog::contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace eng
