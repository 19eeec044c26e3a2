/*
 * Turns text into lines and sizes for drawing. decodeUtf8 yields the glyphs one by one and the
 * metrics supply their widths. layoutText removes escapes, wraps and stores the lines, while
 * measureText and measureTextHeight walk the text through forEachLine and store none. Both routes
 * must split, unescape and treat spaces alike, or a panel fitted by one would not match text laid
 * out by the other.
 */
#include "engine/Render.hpp"

#include <algorithm>

namespace eng {

char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // How many continuation bytes the lead byte promises; -1 marks a byte that cannot start a
    // sequence.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        // Stepping over one byte, not the promised length, lets the bytes after a bad lead be
        // decoded afresh and keeps the callers' loops advancing.
        ++i;
        return U'\uFFFD';
    }
    // The mask keeps the lead byte's payload: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cont = byte(i + static_cast<std::size_t>(k));
        if ((cont & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (cont & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

namespace {

double measure(const TextMetrics& metrics, FontId font, std::string_view s) {
    double w = 0;
    for (std::size_t i = 0; i < s.size();)
        w += metrics.advance(font, decodeUtf8(s, i));
    return w;
}

// Fills each line greedily. With glyphs 10 wide and a wrap of 50, "aa bb cc" keeps "aa bb"
// (exactly 50) and moves "cc" down. A word wider than the wrap is not broken, and an empty line
// still adds one entry.
void wrapLine(const TextMetrics& metrics, FontId font, std::string_view line, double wrap, TextLayout& out) {
    std::string current;
    std::size_t pos = 0;
    // The <= lets a trailing space yield a last empty word, which keeps that space in the line.
    while (pos <= line.size()) {
        const std::size_t space = line.find(' ', pos);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        const std::string_view word = line.substr(pos, end - pos);
        std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        if (!current.empty() && wrap > 0 && measure(metrics, font, candidate) > wrap) {
            out.lines.push_back(current);
            current = std::string(word);
        } else {
            current = std::move(candidate);
        }
        if (space == std::string_view::npos) break;
        pos = space + 1;
    }
    out.lines.push_back(current);
}

// A line as it stands in the text, where "\#" is a "#": measured as layoutText measures its unescaped
// copy. Neither byte of the escape continues a UTF-8 sequence, so leaving the backslash in place decodes
// the same glyphs. The layout joins a line's words from its first non-empty one, so leading spaces count
// for nothing.
double measureEscaped(const TextMetrics& metrics, FontId font, std::string_view line) {
    double w = 0;
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    while (i < line.size()) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '#') ++i;
        w += metrics.advance(font, decodeUtf8(line, i));
    }
    return w;
}

// Calls line(start, end) for each line of the text, split at "#" and "\n" but not at an escaped "\#".
template <class Line>
void forEachLine(std::string_view text, Line&& line) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '#') {
            ++i;
        } else if (text[i] == '#' || text[i] == '\n') {
            line(start, i);
            start = i + 1;
        }
    }
    // The last line has no break after it, so empty text counts as one line and "a##b" as three.
    line(start, text.size());
}

double heightOf(const TextMetrics& metrics, FontId font, std::size_t lines, double lineSep) {
    const double lineHeight = lineSep < 0 ? metrics.lineHeight(font) : lineSep;
    return lineHeight * static_cast<double>(lines);
}

}  // namespace

TextExtent measureText(const TextMetrics& metrics, FontId font, std::string_view text, double lineSep) {
    double widest = 0;
    std::size_t lines = 0;
    forEachLine(text, [&](std::size_t start, std::size_t end) {
        widest = std::max(widest, measureEscaped(metrics, font, text.substr(start, end - start)));
        ++lines;
    });
    return {.width = widest, .height = heightOf(metrics, font, lines, lineSep)};
}

double measureTextHeight(const TextMetrics& metrics, FontId font, std::string_view text, double lineSep) {
    std::size_t lines = 0;
    forEachLine(text, [&](std::size_t, std::size_t) { ++lines; });
    return heightOf(metrics, font, lines, lineSep);
}

double TextLayout::width() const {
    // max_element returns the end iterator for an empty range, which must not be dereferenced.
    return widths.empty() ? 0.0 : *std::max_element(widths.begin(), widths.end());
}

TextLayout layoutText(const TextMetrics& metrics, FontId font, std::string_view text, double lineSep,
                      double wrap) {
    TextLayout layout;
    layout.lineHeight = lineSep < 0 ? metrics.lineHeight(font) : lineSep;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '#') {
            // Unescaped before wrapping, so the backslash takes no width: "a\#b#c" becomes "a#b"
            // and "c".
            current += '#';
            ++i;
        } else if (text[i] == '#' || text[i] == '\n') {
            wrapLine(metrics, font, current, wrap, layout);
            current.clear();
        } else {
            current += text[i];
        }
    }
    wrapLine(metrics, font, current, wrap, layout);
    // Measured once wrapping is done, so widths[i] belongs to lines[i].
    for (const auto& line : layout.lines)
        layout.widths.push_back(measure(metrics, font, line));
    return layout;
}

}  // namespace eng
