#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/Art.hpp"
#include "engine/Audio.hpp"
#include "engine/HeadlessRenderer.hpp"

// A renderer that asks for pixels and keeps them, or (showing = false) one that asks for none and only
// keeps what it is given anyway.
class CapturingRenderer : public eng::HeadlessRenderer {
  public:
    CapturingRenderer(const std::vector<eng::FontInfo>* fonts, bool showing)
        : eng::HeadlessRenderer(std::make_shared<eng::SimpleMetrics>(fonts)), showing_(showing) {}
    bool wantsPixels() const override { return showing_; }
    void setSpritePixels(eng::SpriteId sprite, std::vector<eng::Image> frames) override {
        pixels[sprite] = std::move(frames);
    }
    std::map<eng::SpriteId, std::vector<eng::Image>> pixels;

  private:
    bool showing_;
};

// A mixer that asks for samples (or not) and keeps what it is given.
class CapturingAudio : public eng::Audio {
  public:
    explicit CapturingAudio(bool playing) : playing_(playing) {}
    bool wantsSamples() const override { return playing_; }
    std::map<eng::SoundId, eng::SoundBuffer> buffers;

  protected:
    void onSamples(eng::SoundId sound, const eng::SoundBuffer& buffer) override { buffers[sound] = buffer; }

  private:
    bool playing_;
};

// Everything the art library makes, built once into capturing back ends (painted on `threads` threads,
// 0: one per core).
struct BuiltArt {
    eng::SpriteTable sprites;
    std::vector<eng::FontInfo> fonts;
    CapturingRenderer renderer;
    CapturingAudio audio;
    BuiltArt(bool pixels, bool samples, unsigned threads = 0, art::Showing showing = {})
        : renderer(&fonts, pixels), audio(samples) {
        art::buildAll(sprites, renderer, audio, fonts, threads, showing);
    }
    const std::vector<eng::Image>& frames(const std::string& name) const {
        return renderer.pixels.at(sprites.find(name));
    }
};
