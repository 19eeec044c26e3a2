#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/NameHash.hpp"

namespace eng {

using SpriteId = int;
inline constexpr SpriteId kNoSprite = -1;

// Axis-aligned rectangle in continuous coordinates: [left, right) x [top, bottom).
struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// What logic needs to know of a sprite: its size, origin, collision box (in the sprite's own pixels, origin
// not subtracted) and frame count. Pixels, when there are any, belong to the renderer.
struct SpriteInfo {
    std::string name;
    int width = 1;
    int height = 1;
    double xorigin = 0;
    double yorigin = 0;
    Rect box{0, 0, 1, 1};
    int frames = 1;
};

// The one table of sprites. Ids are indices, stable for the launch; the art library fills it at start-up.
class SpriteTable {
  public:
    // Adds a sprite, or replaces the record of one with the same name (keeping its id). A box of zero size
    // means the whole canvas.
    SpriteId add(SpriteInfo info);
    SpriteId find(std::string_view name) const;  // kNoSprite when unknown
    bool valid(SpriteId id) const { return id >= 0 && id < static_cast<SpriteId>(sprites_.size()); }
    const SpriteInfo& info(SpriteId id) const;  // an invalid id gives a 1x1 placeholder
    int size() const { return static_cast<int>(sprites_.size()); }
    // Changes whenever a name may come to mean another id, and differs between tables, so ids looked up
    // once and kept with it stay right for as long as it is unchanged.
    std::uint64_t generation() const { return generation_; }
    // Changes whenever a record is added or replaced: what was worked out from a record stays right for as
    // long as it is unchanged.
    std::uint64_t revision() const { return revision_; }

  private:
    static std::uint64_t nextGeneration();
    std::uint64_t generation_ = nextGeneration();
    std::uint64_t revision_ = 0;
    std::vector<SpriteInfo> sprites_;
    NameMap<SpriteId> byName_;
};

}  // namespace eng
