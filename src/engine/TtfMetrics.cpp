/*
 * Measures text with FreeType faces opened from two font files held in memory, falling back to
 * size-based metrics when those cannot be used. The first measurement through the lazy wrapper
 * loads the files and probes both. After that a font id is reduced to a key of pixel size and
 * weight, the key finds or opens a face, and the face gives advances and line heights. Faces and
 * advances are kept in maps that const methods fill as they go.
 */
#include "engine/TtfMetrics.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>

#include "engine/Debug.hpp"
#include "engine/HeadlessRenderer.hpp"

namespace eng {

// The bytes of one font file, read once per launch and shared by every face opened from it.
struct TtfFontFile {
    std::vector<char> bytes;
};

namespace {

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kMaxPixelSize = 512;

std::shared_ptr<const TtfFontFile> loadFile(const char* path) {
    static std::mutex mutex;
    // Weak references let the bytes go once the last owner releases them, and a later call then
    // reads the file again. A failed read leaves an empty entry, so the next call tries afresh.
    static std::unordered_map<std::string, std::weak_ptr<const TtfFontFile>> cache;
    const std::lock_guard<std::mutex> lock(mutex);
    if (auto cached = cache[path].lock()) return cached;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    // Read in one piece at its known size: a face is most of a megabyte, slow to gather a byte at a time.
    const std::streamoff size = in.tellg();
    if (size <= 0 || !in.seekg(0)) return nullptr;
    auto data = std::make_shared<TtfFontFile>();
    data->bytes.resize(static_cast<std::size_t>(size));
    if (!in.read(data->bytes.data(), size)) return nullptr;
    cache[path] = data;
    return data;
}

TTF_Font* openFace(const std::vector<char>& bytes, int pixels) {
    // SDL reads straight from these bytes without copying them, so they must outlive the face. The
    // 1 passed below hands the stream to SDL_ttf, which closes it even when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
}

const FontInfo& fontOf(const std::vector<FontInfo>* fonts, FontId font) {
    static const FontInfo fallback{};
    return fonts && font >= 0 && font < static_cast<FontId>(fonts->size()) ? (*fonts)[font] : fallback;
}

}  // namespace

std::shared_ptr<TtfMetrics> TtfMetrics::open(const std::vector<FontInfo>* fonts, std::string& error) {
    auto regular = loadFile(kRegularPath);
    auto bold = loadFile(kBoldPath);
    if (!regular || !bold) {
        error = std::string("cannot read ") + (regular ? kBoldPath : kRegularPath);
        return nullptr;
    }
    // SDL_ttf counts its initialisations, so each success here is paired with one TTF_Quit: below
    // when a probe fails, otherwise in the destructor.
    if (TTF_Init() != 0) {
        error = std::string("FreeType does not start: ") + TTF_GetError();
        return nullptr;
    }
    // A face that opens at one size opens at all; checking now keeps a damaged file out of the frame loop.
    for (const auto* data : {regular.get(), bold.get()}) {
        TTF_Font* probe = openFace(data->bytes, 16);
        if (!probe) {
            error = std::string("cannot load a DejaVu face: ") + TTF_GetError();
            TTF_Quit();
            return nullptr;
        }
        TTF_CloseFont(probe);
    }
    return std::shared_ptr<TtfMetrics>(new TtfMetrics(std::move(regular), std::move(bold), fonts));
}

TtfMetrics::TtfMetrics(std::shared_ptr<const TtfFontFile> regular, std::shared_ptr<const TtfFontFile> bold,
                       const std::vector<FontInfo>* fonts)
    : regular_(std::move(regular)), bold_(std::move(bold)), fonts_(fonts) {}

// Faces must close before TTF_Quit, and while the font bytes they read from are still held as
// members. Null entries are faces that failed to open.
TtfMetrics::~TtfMetrics() {
    for (auto& entry : faces_) {
        if (entry.second) TTF_CloseFont(entry.second);
    }
    TTF_Quit();
}

// Packs the rounded pixel size and the weight into one integer, so fonts that agree on both share
// a face. Bold at 12.4 gives 12 * 2 + 1 = 25, which faceFor splits back into the bold file and 25
// / 2 = 12 pixels. A size of 0 becomes 1 pixel.
int TtfMetrics::faceKey(FontId font) const {
    const FontInfo& info = fontOf(fonts_, font);
    const double size = std::isfinite(info.size) ? info.size : 16.0;
    const int pixels = std::clamp(static_cast<int>(std::lround(size)), 1, kMaxPixelSize);
    return pixels * 2 + (info.bold ? 1 : 0);
}

TTF_Font* TtfMetrics::faceFor(int key) const {
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second;
    const TtfFontFile& data = (key & 1) ? *bold_ : *regular_;
    TTF_Font* face = openFace(data.bytes, key / 2);
    // A null face is stored too, so a size that failed to open is not tried again at every
    // measurement.
    faces_.emplace(key, face);
    return face;
}

TTF_Font* TtfMetrics::face(FontId font) const {
    return faceFor(faceKey(font));
}

double TtfMetrics::advance(FontId font, char32_t ch) const {
    const int key = faceKey(font);
    // The key fills the high 32 bits and the character the low 32, so no two pairs collide: key 25
    // with 'A' gives 25 * 2^32 + 65.
    const std::uint64_t slot = (static_cast<std::uint64_t>(key) << 32) | ch;
    auto found = advances_.find(slot);
    if (found != advances_.end()) return found->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_Font* f = faceFor(key);
    double value = 0;
    if (f && TTF_GlyphMetrics32(f, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &adv) == 0)
        value = adv;
    // Failures are remembered as well: a character without metrics keeps a width of 0.
    advances_.emplace(slot, value);
    return value;
}

double TtfMetrics::lineHeight(FontId font) const {
    TTF_Font* f = face(font);
    return f ? TTF_FontLineSkip(f) : fontOf(fonts_, font).size * 1.17;
}

namespace {

std::shared_ptr<const TextMetrics> openTextMetrics(const std::vector<FontInfo>* fonts, DebugLog* log) {
    std::string error;
    if (auto metrics = TtfMetrics::open(fonts, error)) return metrics;
    if (log) log->write("Fonts: " + error + "; text is measured by size alone");
    return std::make_shared<SimpleMetrics>(fonts);
}

// Opens the faces at the first measurement: a runtime that never measures text (a window replaces its
// renderer before the first frame, a headless run may draw no text) never reads the font files.
class FirstUseMetrics : public TextMetrics {
  public:
    FirstUseMetrics(const std::vector<FontInfo>* fonts, DebugLog* log) : fonts_(fonts), log_(log) {}
    double advance(FontId font, char32_t ch) const override { return metrics().advance(font, ch); }
    double lineHeight(FontId font) const override { return metrics().lineHeight(font); }

  private:
    const TextMetrics& metrics() const {
        // openTextMetrics gives back an object even when the fonts fail, so this runs once and the
        // choice of metrics then holds for the life of the wrapper.
        if (!opened_) opened_ = openTextMetrics(fonts_, log_);
        return *opened_;
    }
    // Kept as a pointer and not copied, so the list must outlive these metrics.
    const std::vector<FontInfo>* fonts_;
    DebugLog* log_;
    mutable std::shared_ptr<const TextMetrics> opened_;
};

}  // namespace

std::shared_ptr<const TextMetrics> makeTextMetrics(const std::vector<FontInfo>* fonts, DebugLog* log) {
    return std::make_shared<FirstUseMetrics>(fonts, log);
}

}  // namespace eng
