#include "shell/Named.hpp"

#include "engine/Runtime.hpp"

eng::SpriteId SpriteNamed(std::string_view name) {
    if (name.empty()) return eng::kNoSprite;
    return eng::Runtime::current().sprites().find(name);
}

eng::SpriteId SpriteNamed(const char* name) {
    return name ? SpriteNamed(std::string_view(name)) : eng::kNoSprite;
}
