/*
 * Puts the body rig of a Character through its poses, rolls, flashes, drawing and weapon hold, and
 * compares the fields it leaves behind with worked-out numbers. The fixture boots a world, and
 * pig() stands a rig body on the floor line. Some tests call the rig functions directly, so that
 * no frame changes the inputs before the check; others step the world and read what the body's own
 * frame made of them. The drawing tests read the headless renderer's calls, which are kept only
 * while recording is on.
 */
#include "fighters/Rig.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Misc.hpp"
#include "core/Singletons.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "fighters/Character.hpp"
#include "fighters/Effects.hpp"
#include "fighters/Weapon.hpp"
#include "support/TestWorld.hpp"

namespace {

constexpr double kGround = 368;

class RigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.step(40);
        misc = Singleton<Misc>();
        ASSERT_NE(misc, nullptr);
    }

    // A rig body that has sat out its first frame, standing on the floor line.
    Character* pig(double x = 400) {
        Character* c = world.rt().create<Character>(x, kGround - 58);
        c->ground = kGround;
        c->rig = 1;
        RigInit(*c);
        world.step(2);
        return c;
    }
    // The swing term uses the current step of Misc, so it must be read before the world steps
    // again, or it no longer belongs to the pose being checked.
    double oscillator() const { return std::sin(misc->step * 0.3 * misc->spd); }

    TestWorld world;
    Misc* misc = nullptr;
};

TEST_F(RigTest, PosePhasesSetThePartAngles) {
    struct Case {
        const char* name;
        double vSpeed, hSpeed;
        int dir;
        double legs, nearEar, farEar, eyes, earDist, target;  // legs and ears without the oscillator terms
    };
    const Case cases[] = {
        {"rising forwards", -3, 2, 1, -30, 45, -45, 10, -3, 10},
        {"rising backwards", -3, -2, -1, 30, 60, 0, 10, -3, 10},
        {"falling forwards", 3, 2, 1, 30, -45, 45, -30, 3, -10},
        {"falling backwards", 3, -2, -1, 30, 60, 0, 0, 3, 5},
    };
    for (const Case& k : cases) {
        Character* c = pig();
        c->onGround = 0;
        c->vSpeed = k.vSpeed;
        c->hSpeed = k.hSpeed;
        c->dir = k.dir;
        // Called without stepping, so the speeds are still the case's own. Rising forwards expects
        // the legs at -30 plus 5 times the sine, which is anywhere from -35 to -25.
        RigAlignBodyParts(*c);
        const double s = oscillator();
        EXPECT_NEAR(c->legAngle[0], k.legs + 5 * s, 1e-9) << k.name;
        EXPECT_NEAR(c->legAngle[1], k.legs + 5 * s, 1e-9) << k.name;
        EXPECT_NEAR(c->earAngle[0], k.nearEar + 10 * s, 1e-9) << k.name;
        EXPECT_NEAR(c->earAngle[1], k.farEar + 10 * s, 1e-9) << k.name;
        EXPECT_DOUBLE_EQ(c->eyeAngle[0], k.eyes) << k.name;
        EXPECT_DOUBLE_EQ(c->earDistWiggle, k.earDist) << k.name;
        EXPECT_DOUBLE_EQ(c->targetAngle, k.target) << k.name;
        c->destroy();
    }
}

TEST_F(RigTest, StandingIdleAndRunningPoses) {
    Character* c = pig();
    world.step();
    EXPECT_DOUBLE_EQ(c->legAngle[0], 0);
    EXPECT_DOUBLE_EQ(c->eyeAngle[1], -10);
    EXPECT_NEAR(c->earAngle[0], 10 * misc->sin01, 1e-9);
    EXPECT_DOUBLE_EQ(c->targetAngle, 0);

    // At 4.5 hSpeedMod comes out as 1, so the numbers below are those of a full stride: one frame
    // brings legPos to 0.2 and swings the legs to 18 and -18.
    c->thSpeed = c->hSpeed = 4.5;
    world.step();
    EXPECT_DOUBLE_EQ(c->hSpeedMod, 1);
    EXPECT_NEAR(c->legPos[0], 0.2, 1e-9);
    EXPECT_NEAR(c->legAngle[0], 18, 1e-9);
    EXPECT_NEAR(c->legAngle[1], -18, 1e-9) << "the far leg swings against the near one";
    EXPECT_NEAR(c->bodyWiggle, -1, 1e-9);
    EXPECT_DOUBLE_EQ(c->targetAngle, 10);
    EXPECT_NEAR(c->angle, 4, 1e-9) << "the drawn angle moves 4 degrees a frame";
}

TEST_F(RigTest, SlowMotionNarrowsTheStrideAndSpacesTheFootsteps) {
    Character* c = pig();
    c->isPlayer = 1;
    misc->spd = 0.2;
    c->thSpeed = c->hSpeed = 4.5;
    double widest = 0;
    std::vector<int> taps;
    for (int frame = 0; frame < 60; ++frame) {
        const int before = c->nextTap;
        world.step();
        widest = std::max(widest, std::fabs(c->legAngle[0]));
        if (c->nextTap > before) taps.push_back(frame);
    }
    EXPECT_NEAR(widest, 18, 1e-9);
    ASSERT_GE(taps.size(), 3u);
    // Measured from the second tap to the third, so the start of the walk has no part in the gap.
    EXPECT_EQ(taps[2] - taps[1], 14);
}

TEST_F(RigTest, KnockbackSomersaultsTurnWholeTurnsAndDeathWaitsForThem) {
    Character* c = pig();
    c->basey -= 100;
    c->altitude = 100;
    c->onGround = 0;
    KnockBackHard(*c, 1, -6, 3);
    EXPECT_DOUBLE_EQ(c->roll, 720) << "high in the air it turns twice";
    EXPECT_DOUBLE_EQ(c->rollSpeed, -10);
    // Part of a roll is still to go: 100 plus two turns is 820, so the body ends at the same angle
    // as it would have without the second hit.
    c->roll = 100;
    KnockBackHard(*c, 1, -6, 3);
    EXPECT_DOUBLE_EQ(c->roll, 100 + 720) << "a second hit adds whole turns to what is left";

    Character* d = pig(700);
    d->dead = 1;
    // 20 degrees at 10 a frame take two frames. Until they are used up the target stays 0; the
    // third frame sets it to 90 and moves the angle by the usual 4.
    d->roll = 20;
    d->rollSpeed = 10;
    world.step();
    EXPECT_NEAR(d->angle, 10, 1e-9);
    EXPECT_DOUBLE_EQ(d->targetAngle, 0) << "still turning";
    world.step();
    EXPECT_DOUBLE_EQ(d->angle, 0);
    world.step();
    EXPECT_DOUBLE_EQ(d->targetAngle, 90);
    EXPECT_NEAR(d->angle, 4, 1e-9);
}

TEST_F(RigTest, HitFlashShowsAtOnceAndABlinkOutEndsHidden) {
    Character* c = pig();
    Weapon* w = world.rt().create<Weapon>(0, 0);
    c->weapon = w->id;
    const int red = 0x5F5FD3;
    EffectsRigFlash(*c, red, 2, 3);
    EXPECT_EQ(c->blend, static_cast<eng::Color>(red));
    std::vector<eng::Color> seen;
    for (int i = 0; i < 20; ++i) {
        world.step();
        seen.push_back(c->blend);
        EXPECT_EQ(w->blend, c->blend);
    }
    EXPECT_EQ(seen.back(), eng::kWhite);
    EXPECT_EQ(c->flashTimes, 0);

    // A colour of -1 hides the body and its weapon instead of tinting them. The loop looks for a
    // frame in which the body is back, since staying hidden throughout would also pass the final
    // checks.
    EffectsRigFlash(*c, -1, 2, 3);
    EXPECT_FALSE(c->visible);
    EXPECT_FALSE(w->visible);
    bool reappeared = false;
    for (int i = 0; i < 20; ++i) {
        world.step();
        reappeared = reappeared || c->visible;
    }
    EXPECT_TRUE(reappeared);
    EXPECT_FALSE(c->visible);
    EXPECT_FALSE(w->visible);
}

TEST_F(RigTest, DrawsThePartsInOrderAroundTheirJoints) {
    Character* c = pig();
    // Hat and pants borrow the body's sprite, which is why its id turns up three times in the
    // expected order.
    c->hatSprite = c->pantsSprite = c->sprite;
    c->hatDepth = -2;
    auto* renderer = dynamic_cast<eng::HeadlessRenderer*>(&world.rt().renderer());
    ASSERT_NE(renderer, nullptr);
    renderer->setRecording(true);
    renderer->clearCalls();
    c->bodyWiggle = 0;
    c->bdir = -1;
    c->xscale = -1;
    RigDraw(*c);
    const std::vector<eng::DrawCall>& calls = renderer->calls();
    std::vector<eng::SpriteId> order;
    for (const eng::DrawCall& call : calls)
        order.push_back(call.sprite);
    const eng::SpriteId leg = c->legSprite, ear = c->earSprite, eye = c->eyeSprite, body = c->sprite,
                        snout = c->snoutSprite;
    EXPECT_EQ(order, (std::vector<eng::SpriteId>{leg, ear, body, body, eye, eye, ear, body, leg, snout}));
    ASSERT_EQ(calls.size(), order.size());
    EXPECT_DOUBLE_EQ(calls[1].xscale, 1) << "the far ear is mirrored against the body";
    EXPECT_DOUBLE_EQ(calls[6].xscale, -1);
    // Facing left turns the snout's 20 degrees into 160: 28 * cos is about -26.3 and 28 * sin
    // about 9.6, so it sits to the left and, with y growing downwards, above.
    const double rad = (180 - 20) * M_PI / 180;
    EXPECT_NEAR(calls[9].x, c->x + 28 * std::cos(rad), 1e-9) << "facing left the snout points left";
    EXPECT_NEAR(calls[9].y, c->y - 28 * std::sin(rad), 1e-9);
    EXPECT_DOUBLE_EQ(c->bodyAngle, 0) << "the half turn is the drawing's alone";

    // Without clearing, the eyes of the first drawing would still be counted.
    renderer->clearCalls();
    c->glassSprite = c->sprite;
    c->glassDepth = -1;
    RigDraw(*c);
    int eyes = 0;
    for (const eng::DrawCall& call : renderer->calls())
        eyes += call.sprite == eye ? 1 : 0;
    EXPECT_EQ(eyes, 0) << "glasses of mode -1 hide the eyes";
    renderer->setRecording(false);
}

// Drawing only shows the body, whether the renderer keeps anything or not; the worn neck piece runs its
// frames in the step.
TEST_F(RigTest, DrawingLeavesTheBodyAsItWasAndTheStepRunsTheNeck) {
    auto* renderer = dynamic_cast<eng::HeadlessRenderer*>(&world.rt().renderer());
    ASSERT_NE(renderer, nullptr);
    for (bool kept : {false, true}) {
        Character* c = pig();
        c->neckSprite = c->sprite;
        c->neckAnim = 0.25;
        c->neckFrame = 1;
        c->bdir = -1;
        c->angle = 12;
        const double body = c->bodyAngle;
        renderer->setRecording(kept);
        renderer->clearCalls();
        // Drawn twice, so that a neck frame advanced or an angle turned by drawing would show up
        // in the checks.
        RigDraw(*c);
        RigDraw(*c);
        renderer->setRecording(false);
        EXPECT_DOUBLE_EQ(c->neckFrame, 1) << (kept ? "kept" : "not kept");
        EXPECT_DOUBLE_EQ(c->bodyAngle, body) << (kept ? "kept" : "not kept");
        EXPECT_EQ(renderer->calls().empty(), !kept);
        world.step(2);
        // Two steps at 0.25 each take the frame from 1 to 1.5.
        EXPECT_DOUBLE_EQ(c->neckFrame, 1.5) << (kept ? "kept" : "not kept");
        c->destroy();
    }
}

TEST_F(RigTest, WeaponSitsInTheHandFromTheStartOfFramePosition) {
    Character* c = pig();
    Weapon* w = world.rt().create<Weapon>(0, 0);
    c->weapon = w->id;
    w->handAngle = 30;
    w->wpnAngle = 10;
    w->handRad = 20;
    // These differ from the body's x and y, so the result tells which pair was used: 100 + 20 *
    // cos 30 is about 117.3 and 200 - 20 * sin 30 is 190.
    c->xprevious = 100;
    c->yprevious = 200;
    WeaponAlign(*c, true);
    const double rad = 30 * M_PI / 180;
    EXPECT_NEAR(w->x, 100 + 20 * std::cos(rad), 1e-9);
    EXPECT_NEAR(w->y, 200 - 20 * std::sin(rad), 1e-9);
    EXPECT_DOUBLE_EQ(c->wpnImgAngle, 40);
    c->bdir = -1;
    WeaponAlign(*c, true);
    // Facing left mirrors both angles: 180 - 30 for the hand and 180 - 10 for the weapon, 320
    // together.
    EXPECT_DOUBLE_EQ(c->wpnImgAngle, 180 - 30 + 170);
    EXPECT_DOUBLE_EQ(w->xscale, -1);
}

}  // namespace
