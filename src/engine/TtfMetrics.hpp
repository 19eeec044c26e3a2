#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Render.hpp"

struct _TTF_Font;

namespace eng {

class DebugLog;
struct TtfFontFile;

// Text metrics from the DejaVu faces through FreeType. The window draws glyphs with the faces opened here,
// so what the game measures is what it sees, headless or not. Needs no video.
class TtfMetrics : public TextMetrics {
  public:
    // Null, with the reason in `error`, when a face cannot be loaded.
    static std::shared_ptr<TtfMetrics> open(const std::vector<FontInfo>* fonts, std::string& error);
    ~TtfMetrics() override;
    TtfMetrics(const TtfMetrics&) = delete;
    TtfMetrics& operator=(const TtfMetrics&) = delete;

    double advance(FontId font, char32_t ch) const override;
    double lineHeight(FontId font) const override;

    // The face a font draws with, owned here; null only when FreeType refuses the size.
    _TTF_Font* face(FontId font) const;
    // Equal for fonts that share a face (same whole pixel size and weight), for glyph caches.
    int faceKey(FontId font) const;

  private:
    TtfMetrics(std::shared_ptr<const TtfFontFile> regular, std::shared_ptr<const TtfFontFile> bold,
               const std::vector<FontInfo>* fonts);
    _TTF_Font* faceFor(int key) const;

    std::shared_ptr<const TtfFontFile> regular_, bold_;
    const std::vector<FontInfo>* fonts_;
    mutable std::unordered_map<int, _TTF_Font*> faces_;
    mutable std::unordered_map<std::uint64_t, double> advances_;
};

// The metrics every back end shares: TrueType when the faces load, else the size-only estimate (with a line
// in the debug output). The faces are opened when text is first measured.
std::shared_ptr<const TextMetrics> makeTextMetrics(const std::vector<FontInfo>* fonts, DebugLog* log);

}  // namespace eng
