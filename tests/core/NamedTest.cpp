// Sprites and sounds kept by name: a handle looks its name up once, and again whenever the table it answered
// from is no longer the current one or has gained names, so an id kept from one game never leaks into the
// next.
#include <gtest/gtest.h>

#include <memory>

#include "core/Named.hpp"
#include "engine/Runtime.hpp"
#include "support/TestWorld.hpp"

namespace {

eng::SpriteInfo spriteInfo(const char* name, int width) {
    eng::SpriteInfo info;
    info.name = name;
    info.width = width;
    return info;
}

TEST(NamedTest, SpriteHandlesFollowTheCurrentTableAndItsNewNames) {
    const NamedSprite wall{"wall"};
    const NamedSprite door{"door"};
    {
        TestWorld first{TestWorld::Options{.boot = false}};
        first.rt().sprites().add(spriteInfo("floor", 8));
        first.rt().sprites().add(spriteInfo("wall", 16));
        EXPECT_EQ(wall.id(), 1);
        EXPECT_EQ(door.id(), eng::kNoSprite);
        first.rt().sprites().add(spriteInfo("door", 24));  // art made after the first look
        EXPECT_EQ(door.id(), 2);
        first.rt().sprites().add(spriteInfo("wall", 40));  // a new picture keeps the id and shows its size
        EXPECT_EQ(wall.id(), 1);
        EXPECT_EQ(wall.info().width, 40);
    }
    TestWorld second{TestWorld::Options{.boot = false}};
    second.rt().sprites().add(spriteInfo("wall", 16));
    EXPECT_EQ(wall.id(), 0);
    EXPECT_EQ(door.id(), eng::kNoSprite);
    EXPECT_EQ(door.info().width, 1) << "an unknown name measures as the placeholder";
}

TEST(NamedTest, SoundHandlesFollowTheCurrentMixerAndItsNewNames) {
    const NamedSound bell{"bell"};
    {
        TestWorld first{TestWorld::Options{.boot = false}};
        EXPECT_EQ(bell.id(), eng::kNoSound);
        first.rt().audio().addSound({.name = "drum"});
        first.rt().audio().addSound({.name = "bell"});
        EXPECT_EQ(bell.id(), 1);
        EXPECT_EQ(first.rt().audio().addSound({.name = "bell", .seconds = 2}), 1);
        EXPECT_EQ(bell.id(), 1);
    }
    TestWorld second{TestWorld::Options{.boot = false}};
    second.rt().audio().addSound({.name = "bell"});
    EXPECT_EQ(bell.id(), 0);
    // A mixer put in place of the first one is a table of its own.
    second.rt().setAudio(std::make_unique<eng::Audio>());
    EXPECT_EQ(bell.id(), eng::kNoSound);
}

TEST(NamedTest, NoNameIsNoSprite) {
    TestWorld world{TestWorld::Options{.boot = false}};
    world.rt().sprites().add(spriteInfo("", 4));
    EXPECT_EQ(SpriteNamed(""), eng::kNoSprite);
    EXPECT_EQ(SpriteNamed(static_cast<const char*>(nullptr)), eng::kNoSprite);
}

}  // namespace
