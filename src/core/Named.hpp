#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Audio.hpp"
#include "engine/Sprites.hpp"

// The sprite of that name in the current game's table; kNoSprite for a name the table does not hold, an empty
// name or none at all (a look or kind that leaves a slot bare).
eng::SpriteId SpriteNamed(std::string_view name);
eng::SpriteId SpriteNamed(const char* name);

// A sprite or sound the code names, for code that uses it every frame: the name is looked up the first time
// it is wanted and again only when the current game's table has changed (another game, or names added), so a
// frame asks no names. Kept at file scope, with a name that lives as long as the program.
template <class Lookup>
class NamedHandle {
  public:
    using Id = typename Lookup::Id;
    constexpr explicit NamedHandle(std::string_view name) : name_(name) {}
    Id id() const {
        const std::uint64_t now = Lookup::generation();
        if (generation_ != now) {
            id_ = Lookup::find(name_);
            generation_ = now;
        }
        return id_;
    }

  private:
    std::string_view name_;
    mutable Id id_ = Lookup::kNone;
    mutable std::uint64_t generation_ = 0;  // no table has generation 0
};

struct SpriteLookup {
    using Id = eng::SpriteId;
    static constexpr Id kNone = eng::kNoSprite;
    static std::uint64_t generation();
    static Id find(std::string_view name);
};

struct SoundLookup {
    using Id = eng::SoundId;
    static constexpr Id kNone = eng::kNoSound;
    static std::uint64_t generation();
    static Id find(std::string_view name);
};

class NamedSprite : public NamedHandle<SpriteLookup> {
  public:
    using NamedHandle::NamedHandle;
    // Its size and origin in the table (a 1x1 placeholder for a name the table does not hold).
    const eng::SpriteInfo& info() const;
};

using NamedSound = NamedHandle<SoundLookup>;
