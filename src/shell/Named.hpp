#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Sprites.hpp"

// The sprite of that name in the current game's table; kNoSprite for a name the table does not hold, an empty
// name or none at all (a look or kind that leaves a slot bare).
eng::SpriteId SpriteNamed(std::string_view name);
eng::SpriteId SpriteNamed(const char* name);

// A sprite the code names, for code that draws it every frame: the name is looked up the first time it is
// wanted and again only when the current game's table has changed (another game, or sprites added), so a
// frame asks no names. Kept at file scope with a name that lives as long as the program.
class NamedSprite {
  public:
    constexpr explicit NamedSprite(std::string_view name) : name_(name) {}
    eng::SpriteId id() const;
    // Its size and origin in the table (a 1x1 placeholder for a name the table does not hold).
    const eng::SpriteInfo& info() const;

  private:
    std::string_view name_;
    mutable eng::SpriteId id_ = eng::kNoSprite;
    mutable std::uint64_t generation_ = 0;
};
