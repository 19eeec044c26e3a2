#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// A picture in memory: width x height pixels, RGBA, 8 bits each, rows top to bottom, not premultiplied.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Pixels per pixel of what it pictures: a sprite's frame may be painted finer or coarser than the
    // sprite's size, at the size it is shown, and is drawn over the sprite's size all the same.
    double scale = 1;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint8_t* pixel(int px, int py) { return &rgba[(static_cast<std::size_t>(py) * width + px) * 4]; }
    const std::uint8_t* pixel(int px, int py) const {
        return &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
    }
};

// Sound samples: mono, signed 16 bit.
struct SoundBuffer {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace eng
