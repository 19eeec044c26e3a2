/*
 * Looks sprites up by name in the current runtime's table, with NamedSprite caching the id between
 * table changes.
 */
#include "shell/Named.hpp"

#include "engine/Runtime.hpp"

eng::SpriteId SpriteNamed(std::string_view name) {
    if (name.empty()) return eng::kNoSprite;
    return eng::Runtime::current().sprites().find(name);
}

eng::SpriteId SpriteNamed(const char* name) {
    return name ? SpriteNamed(std::string_view(name)) : eng::kNoSprite;
}

eng::SpriteId NamedSprite::id() const {
    const eng::SpriteTable& table = eng::Runtime::current().sprites();
    if (generation_ != table.generation()) {
        id_ = table.find(name_);
        generation_ = table.generation();
    }
    return id_;
}

const eng::SpriteInfo& NamedSprite::info() const {
    // id() runs first so that a changed table is not asked with an id from the old one.
    const eng::SpriteId sprite = id();
    return eng::Runtime::current().sprites().info(sprite);
}
