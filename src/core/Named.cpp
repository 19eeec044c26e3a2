/*
 * Looks up sprites and sounds by name in the current runtime's tables, and supplies the generation
 * numbers by which NamedHandle decides whether its cached id still holds.
 */
#include "core/Named.hpp"

#include "engine/Runtime.hpp"

eng::SpriteId SpriteNamed(std::string_view name) {
    if (name.empty()) return eng::kNoSprite;
    return eng::Runtime::current().sprites().find(name);
}

eng::SpriteId SpriteNamed(const char* name) {
    // The null check must come first, since building a string_view from a null pointer is
    // undefined.
    return name ? SpriteNamed(std::string_view(name)) : eng::kNoSprite;
}

std::uint64_t SpriteLookup::generation() {
    return eng::Runtime::current().sprites().generation();
}

eng::SpriteId SpriteLookup::find(std::string_view name) {
    return SpriteNamed(name);
}

std::uint64_t SoundLookup::generation() {
    return eng::Runtime::current().audio().generation();
}

eng::SoundId SoundLookup::find(std::string_view name) {
    return eng::Runtime::current().audio().findSound(name);
}

const eng::SpriteInfo& NamedSprite::info() const {
    const eng::SpriteId sprite = id();
    return eng::Runtime::current().sprites().info(sprite);
}
