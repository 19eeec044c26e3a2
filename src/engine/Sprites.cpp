/*
 * Records sit in a vector indexed by id, and a name map leads back to that id. Adding a sprite
 * moves the revision, but only a new name moves the generation, which comes from one counter
 * shared by all tables.
 */
#include "engine/Sprites.hpp"

#include <atomic>

namespace eng {

std::uint64_t SpriteTable::nextGeneration() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

SpriteId SpriteTable::add(SpriteInfo info) {
    if (info.box.width() <= 0 || info.box.height() <= 0) {
        info.box = Rect{0, 0, static_cast<double>(info.width), static_cast<double>(info.height)};
    }
    if (info.frames < 1) info.frames = 1;
    ++revision_;
    auto found = byName_.find(info.name);
    if (found != byName_.end()) {
        // The id stays put, so generation_ is left alone.
        sprites_[found->second] = std::move(info);
        return found->second;
    }
    const SpriteId id = static_cast<SpriteId>(sprites_.size());
    // The name is copied before info is moved from.
    byName_.emplace(info.name, id);
    generation_ = nextGeneration();
    sprites_.push_back(std::move(info));
    return id;
}

SpriteId SpriteTable::find(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? kNoSprite : found->second;
}

const SpriteInfo& SpriteTable::info(SpriteId id) const {
    static const SpriteInfo placeholder{};
    return valid(id) ? sprites_[id] : placeholder;
}

}  // namespace eng
