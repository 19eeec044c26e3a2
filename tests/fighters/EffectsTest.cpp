// Status effects on bodies: when ice, heal and poison act and end, how they replace each other, and the
// speech bubbles characters say their lines in.
#include "fighters/Effects.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/HeadlessRenderer.hpp"

#include "core/Stats.hpp"
#include "fighters/Character.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Player.hpp"
#include "support/TestWorld.hpp"

namespace {

// Drives status effects and chat bubbles frame by frame and checks them at exact frame counts, so
// each step count is part of what is tested. The first fixture uses a bare world with plain
// characters whose hit points sit on the body; the second starts a survival run, because a hero's
// hit points are read and set through the run statistics. A test adds an effect with EffectAdd,
// steps the world, then reads the bearer's record list, its speed factor and the spell object.
// Bubbles and spells remove themselves, so their ids are taken while they still exist.
constexpr double kGround = 368;

class EffectsTest : public ::testing::Test {
  protected:
    void SetUp() override { world.step(40); }
    eng::Runtime& rt() { return world.rt(); }
    // A body standing mid-view, past its first frame.
    Character* body() {
        const eng::View& view = rt().view();
        Character* c = rt().create<Character>(view.x + view.w / 2, kGround - 58);
        c->basex = c->x;
        c->basey = c->y;
        c->ground = kGround;
        world.step(2);
        return c;
    }
    // Gives the first record of the kind, or null when there is none. The pointer leads into the
    // character's own list, so look it up again after a step or another EffectAdd, as the tests
    // do.
    const EffectRecord* record(Character& c, int kind) {
        for (const EffectRecord& r : *c.effects)
            if (r.effectKind == kind) return &r;
        return nullptr;
    }

    TestWorld world;
};

TEST_F(EffectsTest, EachKindActsEverySixtyFramesAndEndsWithItsLastApplication) {
    // An effect ends at 60 times its number of applications: 3 give frame 180, 2 give frame 120.
    // Only poison may lower hit points.
    const struct {
        int kind;
        int times;
        std::vector<int> hpDrops;
        int endFrame;
    } cases[] = {
        {kEffectPoison, 3, {60, 120, 180}, 180},
        {kEffectIce, 3, {}, 180},
        {kEffectHeal, 2, {}, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Character* ch = body();
        EXPECT_EQ(EffectAdd(*ch, c.kind, c.times, 1), 1);
        std::vector<int> drops;
        int ended = 0;
        double hp = ch->hp;
        // The 200 frames run 80 past the heal's end at 120, which gives its aura time to fade
        // before the check after the loop.
        for (int frame = 1; frame <= 200; ++frame) {
            world.step();
            if (ch->hp < hp) drops.push_back(frame);
            // Moves along each frame, so one loss is recorded once and not on each later frame.
            hp = ch->hp;
            if (!ended && ch->effects->empty()) ended = frame;
        }
        EXPECT_EQ(drops, c.hpDrops);
        EXPECT_EQ(ended, c.endFrame);
        EXPECT_DOUBLE_EQ(ch->eSpeedMod, 1);
        if (c.kind == kEffectHeal) {
            EXPECT_EQ(ch->particleAura, eng::kNoSprite) << "the aura fades after 20";
        }
        // The next row puts its body on the same spot, so this one has to go first.
        ch->destroy();
    }
}

TEST_F(EffectsTest, PoisonOnIceReplacesThePinningSpellButKeepsTheSlow) {
    Character* ch = body();
    EffectAdd(*ch, kEffectIce, 3, 1);
    EXPECT_DOUBLE_EQ(ch->eSpeedMod, 0.3);
    ASSERT_NE(rt().first<SpellEffect>(), nullptr);
    EXPECT_EQ(rt().first<SpellEffect>()->pin, 1);
    // The ice has acted once, at 60, and is due again at 120 and 180. The poison added now keeps
    // its own count and first acts at 160.
    world.step(100);
    EffectAdd(*ch, kEffectPoison, 3, 1);
    ASSERT_EQ(rt().count<SpellEffect>(), 1);
    EXPECT_EQ(rt().first<SpellEffect>()->pin, 0);
    EXPECT_EQ(rt().first<SpellEffect>()->pColor, kPoisonColour);
    ASSERT_NE(record(*ch, kEffectIce), nullptr);
    // 100 + 79 = 179 frames since the ice was added, the last one on which the slow may hold; the
    // next step makes it 180.
    world.step(79);
    EXPECT_DOUBLE_EQ(ch->eSpeedMod, 0.3);
    world.step(1);
    EXPECT_DOUBLE_EQ(ch->eSpeedMod, 1) << "the ice's third application ends it";

    EffectAdd(*ch, kEffectIce, 3, 1);
    world.step(100);
    // Adding the same kind again renews its record. Left alone, the first ice would be 20 frames
    // from its second application; instead it is back at 3 applications and a full 60 frames. The
    // speed factor stays 0.3 and isn't multiplied again.
    EffectAdd(*ch, kEffectIce, 3, 1);
    ASSERT_NE(record(*ch, kEffectIce), nullptr);
    EXPECT_EQ(record(*ch, kEffectIce)->effectLeft, 3);
    EXPECT_EQ(record(*ch, kEffectIce)->effectCountdown, 60);
    EXPECT_DOUBLE_EQ(ch->eSpeedMod, 0.3);
}

TEST_F(EffectsTest, AnEffectThatKillsItsBearerEndsTheWalkAndNothingIsAddedToTheDead) {
    Character* ch = body();
    ch->hp = 1;
    // Takes 5 from a body with 1 hit point. Both effects fall due on frame 60, so the death comes
    // while the ice still has applications left, and the list must be empty all the same.
    EffectAdd(*ch, kEffectPoison, 3, 5);
    EffectAdd(*ch, kEffectIce, 3, 1);
    world.step(60);
    EXPECT_EQ(ch->dead, 1);
    EXPECT_TRUE(ch->effects->empty());
    EXPECT_EQ(EffectAdd(*ch, kEffectIce, 3, 1), 0);
    EXPECT_TRUE(ch->effects->empty());
}

TEST_F(EffectsTest, TheSpellHoldsItsOwnerForItsLifeAndTheBlastRingGoesByItself) {
    Character* ch = body();
    SpellEffect* spell = rt().create<SpellEffect>(ch->x, ch->y);
    spell->owner = ch->id;
    spell->pin = 1;
    SpellBlast* blast = rt().create<SpellBlast>(0, 0);
    // Both objects remove themselves inside the loop, so their pointers may be used only after an
    // exists check on these ids.
    const eng::InstanceId spellId = spell->id, blastId = blast->id;
    int spellFrames = 0, blastFrames = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        world.step();
        if (rt().exists(spellId)) {
            spellFrames = frame;
            EXPECT_EQ(ch->pin, 1);
            EXPECT_DOUBLE_EQ(spell->y, ch->ground);
        }
        if (rt().exists(blastId)) blastFrames = frame;
    }
    // The counter holds the last frame on which the spell existed, 29, so it is gone on the 30th;
    // likewise 20 and 21 for the ring.
    EXPECT_EQ(spellFrames + 1, 30);
    EXPECT_EQ(blastFrames + 1, 21);
}

TEST_F(EffectsTest, ChatHoldsFiveFramesALetterThenShrinksAway) {
    Character* speaker = body();
    ChatBubble* bubble = Chat(*speaker, "0123456789");
    const eng::InstanceId id = bubble->id;
    EXPECT_FALSE(bubble->visible);
    world.step();
    EXPECT_TRUE(bubble->visible);
    // Ten letters give 60 + 5 * 10 = 110 frames. This reaches 109, the last frame before hiding
    // starts.
    world.step(108);
    EXPECT_EQ(bubble->hide, 0);
    EXPECT_NEAR(bubble->scale, 0.7, 1e-9);
    world.step();
    EXPECT_EQ(bubble->hide, 1) << "60 frames and 5 per letter";
    world.step(12);
    EXPECT_FALSE(rt().exists(id));
}

// The bubble's frame holds its whole text, one line or several, once it has grown.
TEST_F(EffectsTest, ChatBubbleFrameHoldsItsText) {
    auto& recorder = dynamic_cast<eng::HeadlessRenderer&>(rt().renderer());
    const eng::SpriteId frame = rt().sprites().find("sprite_chat");
    for (const char* line : {"Awkward pause!", "Kill 50 enemies#in one run to unlock!"}) {
        SCOPED_TRACE(line);
        Character* speaker = body();
        Chat(*speaker, line, -1);
        world.step(20);
        recorder.clearCalls();
        // One frame only: bounds gathered over several frames would mix different bubble sizes.
        recorder.setRecording(true);
        world.step();
        recorder.setRecording(false);
        // Starting inside out lets the first part set all four edges. If no part of the frame is
        // drawn, the edges stay reversed and the checks below fail.
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        const eng::DrawCall* text = nullptr;
        for (const eng::DrawCall& call : recorder.calls()) {
            if (call.kind == eng::DrawCall::Kind::Text && call.text == line) text = &call;
            if (call.sprite != frame || call.kind != eng::DrawCall::Kind::SpritePart) continue;
            left = std::min(left, call.x);
            top = std::min(top, call.y);
            right = std::max(right, call.x + call.x2 * call.xscale);
            bottom = std::max(bottom, call.y + call.y2 * call.yscale);
        }
        ASSERT_NE(text, nullptr);
        // Must precede the measuring, which depends on the font in use.
        rt().draw().setFont(0);
        const double w = rt().draw().textWidth(line) * text->xscale;
        const double h = rt().draw().textHeight(line) * text->yscale;
        // The text is centred on its position, so the frame has to reach half the scaled size to
        // each side.
        EXPECT_LE(left, text->x - w / 2);
        EXPECT_GE(right, text->x + w / 2);
        EXPECT_LE(top, text->y - h / 2);
        EXPECT_GE(bottom, text->y + h / 2);
        // Without this and the frames after it, the old bubble would still be drawn when the next
        // line is recorded.
        ChatHide(rt());
        world.step(20);
    }
}

TEST_F(EffectsTest, ChatHidesTheOtherBubblesUnlessToldNot) {
    Character* a = body();
    Character* b = body();
    ChatBubble* first = Chat(*a, "Hello");
    // The last argument, 0, spares the other bubbles. The default call further down hides both the
    // speaker's own earlier bubble and the other character's.
    ChatBubble* kept = Chat(*b, "Hi", 60, 0);
    EXPECT_EQ(first->hide, 0);
    EXPECT_LT(kept->depth, first->depth) << "the newest is drawn on top";
    ChatBubble* last = Chat(*a, "Bye");
    EXPECT_EQ(first->hide, 1);
    EXPECT_EQ(kept->hide, 1);
    EXPECT_EQ(last->hide, 0);
    ChatHide(rt());
    EXPECT_EQ(last->hide, 1);
}

class HeroEffectsTest : public ::testing::Test {
  protected:
    void SetUp() override { world.startRun("gsw_survival"); }
    TestWorld world;
};

TEST_F(HeroEffectsTest, HealingHealsAHeroAndPoisonOnlyTakesWhatIsAboveItsLastHitPoint) {
    // Poison of 5 on a hero at 0.5 must change nothing: taking "down to 1" literally would be a
    // loss of -0.5, which would heal the hero and lower the damage statistic.
    const struct {
        int kind;
        double startHp;
        double value;
        double hpAfter;
    } cases[] = {{kEffectHeal, 50, 10, 60}, {kEffectPoison, 1, 5, 1}, {kEffectPoison, 0.5, 5, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " from " << c.startHp);
        Player* hero = world.rt().first<Player>();
        ASSERT_NE(hero, nullptr);
        StatRunSet("hp", c.startHp);
        const double received = StatRun("dmgReceived").number();
        EffectAdd(*hero, c.kind, 1, c.value);
        // One frame short of the first application, so the hit points must be untouched; the next
        // step applies the effect and, with one application, also ends it.
        world.step(59);
        EXPECT_DOUBLE_EQ(StatRun("hp").number(), c.startHp);
        world.step();
        EXPECT_DOUBLE_EQ(StatRun("hp").number(), c.hpAfter);
        EXPECT_GE(StatRun("dmgReceived").number(), received) << "no tick lowers a statistic";
        EXPECT_EQ(hero->dead, 0);
    }
}

}  // namespace
