// The camp characters in a booted survival run: the camp of each camp floor, the prompt and its slow-down,
// engaging by the up input or a tap, the queue of lines and one panel, the end of a conversation and the
// sign that sends everyone away.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "core/Camera.hpp"
#include "core/Game.hpp"
#include "core/InfoBar.hpp"
#include "core/Misc.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Files.hpp"
#include "engine/Keys.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/Npc.hpp"
#include "fighters/PlayerFighter.hpp"
#include "fighters/TrackBall.hpp"
#include "interface/NPCButton.hpp"
#include "items/Unlocks.hpp"
#include "support/TestWorld.hpp"
#include "world/CampFixture.hpp"
#include "world/LevelControl.hpp"
#include "world/LevelObject.hpp"
#include "world/LevelObjectKinds.hpp"

namespace {

using eng::Key;

class CampTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The attempt is counted first, then the unlocks are checked, and both come before the run
        // starts so that it begins with them in place.
        StatTotalChange("tutorialAttempts", 1, true);
        FeatureCheckUnlocks();
        world.startRun(preset());
        ASSERT_EQ(rt().room(), RoomGame);
    }
    // Called from SetUp, not from a constructor, so a derived fixture's choice of preset takes
    // effect.
    virtual std::string preset() const { return "gsw_survival"; }
    eng::Runtime& rt() { return world.rt(); }
    PlayerFighter* hero(int index = 0) { return rt().find<PlayerFighter>(Singleton<Game>()->player[index]); }
    Npc* npcOfKind(int kind) { return CampNpcOfKind(world, kind); }
    void tapAt(double x, double y) { CampTapAt(world, x, y); }
    // The text of the speaker's first visible bubble. A hidden bubble counts as none and gives an
    // empty string, which is how the tests see that an open panel has silenced the speaker.
    std::string bubbleOf(const eng::Instance& speaker) {
        for (const ChatBubble& b : rt().each<ChatBubble>())
            if (b.owner == speaker.id && !b.hide) return b.text;
        return "";
    }
    bool barShows(const std::string& text) {
        for (const InfoBar& bar : rt().each<InfoBar>())
            if (bar.text == text && !bar.hide) return true;
        return false;
    }
    bool signPromptShown() { return barShows("PRESS RIGHT to continue fighting!"); }
    // Counts the active slot cells alone; cells of other types and inactive ones are left out.
    int slotCells() {
        int n = 0;
        for (const ItemSelectButton& cell : rt().each<ItemSelectButton>())
            n += cell.type == CellType::Slot && cell.active ? 1 : 0;
        return n;
    }

    void standBeside(const Npc& npc, double gap);
    void skipToPanel(const Npc& npc);

    TestWorld world;
};

// The hero stands beside the character, on its right, and the world settles for a few frames.
void CampTest::standBeside(const Npc& npc, double gap) {
    // A negative gap puts the hero on the character's left: -120 stands it 120 pixels before the
    // character. Clearing both speeds keeps earlier motion from carrying it off during the
    // settling frames.
    hero()->x = hero()->basex = npc.x + gap;
    hero()->hSpeed = hero()->thSpeed = 0;
    world.step(3);
}

// Presses Up until the panel opens: each press skips the line shown.
void CampTest::skipToPanel(const Npc& npc) {
    // Gives up silently after 40 presses, so a test that relies on the open panel has to check
    // waiting itself. If the panel is open already, nothing is pressed.
    for (int i = 0; i < 40 && !npc.waiting; ++i) {
        world.tapKey(Key::Up);
        world.step(10);
    }
}

// The seller may open with any of these, so a test checks membership first and then compares later
// bubbles with the greeting it got.
const std::set<std::string> kGreetings{"Check out these guns!", "Weapons! Old and new!", "Need a gun?",
                                       "Want a better weapon?", "I have guns for you!"};

TEST_F(CampTest, TheFirstCampHasItsCharactersHoldsTheWavesAndSlowsTimeAtThePrompt) {
    // A multiset, because a plain set would hide a character that was spawned twice.
    std::multiset<int> kinds;
    for (const Npc& npc : rt().each<Npc>())
        kinds.insert(npc.ID.integer());
    EXPECT_EQ(kinds, (std::multiset<int>{kNpcPilot, kNpcWeaponSeller, kNpcClothingSeller}));
    Npc* seller = npcOfKind(kNpcWeaponSeller);
    ASSERT_NE(seller, nullptr);
    standBeside(*seller, 150);
    world.step(300);
    EXPECT_EQ(rt().count<Enemy>(), 0) << "no wave while the camp is there";
    // The hero may have moved during the 300 frames, so it is put back within reach before the
    // prompt is checked.
    standBeside(*seller, 150);
    EXPECT_EQ(seller->showIcon, 1);
    EXPECT_TRUE(barShows("PRESS UP to talk to this shady pig!"));
    EXPECT_EQ(seller->bdir, 1) << "it faces the hero";
    // Accepts 0.749 to 0.851, so a clock that is still one step of 0.05 away from 0.8 passes too.
    EXPECT_NEAR(Singleton<Misc>()->spd, 0.8, 0.051);
    EXPECT_EQ(npcOfKind(kNpcPilot)->showIcon, 0) << "too far away";
}

// Holding a direction slows time; a talk begun while the key is still held runs at normal speed.
TEST_F(CampTest, TimeReturnsToNormalWhileTheHeroTalks) {
    Npc* seller = npcOfKind(kNpcWeaponSeller);
    ASSERT_NE(seller, nullptr);
    standBeside(*seller, -120);
    world.input().keyDown(Key::Right);
    // A hold slows time from its 16th frame and fires the burst at the 26th; 24 frames land
    // between the two, with time slowed and no shot yet.
    world.step(24);
    const Misc* clock = Singleton<Misc>();
    ASSERT_LT(clock->spd, 0.5) << "the hold has slowed time";
    world.tapKey(Key::Up);
    ASSERT_EQ(seller->engaged, 1);
    // The right key stays down through these frames, so the clock has to recover in spite of the
    // hold, not because it ended.
    world.step(30);
    EXPECT_EQ(seller->engaged, 1) << "still the greeting";
    EXPECT_NEAR(clock->spd, 1, 1e-9);
    world.input().keyUp(Key::Right);
}

TEST_F(CampTest, UpEngagesTheSellerItsQueueOpensThePanelAndAReEngagementReplaysIt) {
    Npc* seller = npcOfKind(kNpcWeaponSeller);
    standBeside(*seller, 150);
    world.tapKey(Key::Up);
    EXPECT_EQ(seller->engaged, 1);
    EXPECT_EQ(hero()->state, CharacterState::Wait);
    EXPECT_EQ(hero()->target, seller->id);
    const std::string greeting = bubbleOf(*seller);
    EXPECT_TRUE(kGreetings.contains(greeting)) << greeting;
    EXPECT_EQ(seller->showIcon, 0);
    skipToPanel(*seller);
    ASSERT_EQ(seller->waiting, 1);
    EXPECT_EQ(slotCells(), 2);
    EXPECT_EQ(bubbleOf(*seller), "") << "the panel hides the bubbles";
    world.tapKey(Key::Down);
    EXPECT_EQ(seller->waiting, 1) << "the close button's first frames ignore the down input";
    // Long enough for the close button to start listening, so the same key that was ignored above
    // now closes the panel.
    world.step(25);
    world.tapKey(Key::Down);
    EXPECT_EQ(seller->waiting, 0);
    EXPECT_NE(bubbleOf(*seller), "") << "the queue goes on with the tip";
    // No key is pressed here: the remaining lines have to run out by themselves, within 600
    // frames.
    for (int i = 0; i < 60 && seller->engaged; ++i)
        world.step(10);
    ASSERT_EQ(seller->engaged, 0);
    // Back at the start of the queue, which is why the next engagement below opens with the
    // greeting again.
    EXPECT_EQ(seller->actIndex, 0);
    EXPECT_EQ(hero()->state, CharacterState::Idle);
    EXPECT_EQ(hero()->target, eng::kNoone);
    EXPECT_EQ(seller->active, 1) << "it can be engaged again";
    world.step(40);
    standBeside(*seller, 150);
    world.tapKey(Key::Up);
    EXPECT_EQ(seller->engaged, 1);
    EXPECT_EQ(bubbleOf(*seller), greeting);
}

TEST_F(CampTest, ATapEngagesAFarCharacterAndASecondOneWaitsItsTurn) {
    Npc* seller = npcOfKind(kNpcWeaponSeller);
    Npc* tailor = npcOfKind(kNpcClothingSeller);
    Npc* pilot = npcOfKind(kNpcPilot);
    standBeside(*seller, -200);
    // Makes sure the pilot is far outside the reach of a prompt; otherwise the tap would prove
    // nothing about distance.
    ASSERT_GT(pilot->distToTarget, 1000);
    tapAt(pilot->x, pilot->y);
    EXPECT_EQ(pilot->engaged, 1) << "a tap works at any distance";
    EXPECT_EQ(bubbleOf(*pilot), "Need a lift?");
    // A tap on another character during a talk is dropped: it neither engages the tailor nor ends
    // the pilot's conversation.
    tapAt(tailor->x, tailor->y);
    EXPECT_EQ(tailor->engaged, 0);
    EXPECT_EQ(pilot->engaged, 1);
    world.step(5);
    EXPECT_EQ(seller->showIcon, 0) << "the hero talks to another";
}

TEST_F(CampTest, TheSellersTipsComeOnlyInTheFirstFloorsCamp) {
    LevelControl* control = rt().first<LevelControl>();
    // Pairs of floor index and expected queue length. Indexes 0 and 1 give four actions, 2 and 6
    // give three: the later camps' seller has one action fewer, the tip.
    for (const auto& [index, actions] :
         std::vector<std::pair<int, std::size_t>>{{0, 4}, {1, 4}, {2, 3}, {6, 3}}) {
        SCOPED_TRACE(index);
        LevelData& record = LevelGenerate(*control, index, Biome::Forest);
        const Npc* seller = NpcSpawn(kNpcWeaponSeller, record, 3);
        ASSERT_NE(seller, nullptr);
        EXPECT_EQ(seller->actions.size(), actions);
    }
}

TEST_F(CampTest, TheSignSendsTheCampAwayAndTheWavesComeOnceNoneIsActive) {
    Sign* sign = rt().first<Sign>();
    ASSERT_NE(sign, nullptr);
    hero()->x = hero()->basex = sign->x;
    world.step(3);
    world.tapKey(Key::Right);
    for (const Npc& npc : rt().each<Npc>()) {
        EXPECT_EQ(npc.active, 0);
        EXPECT_EQ(npc.engaged, 0);
    }
    Npc* pilot = npcOfKind(kNpcPilot);
    ASSERT_NE(pilot, nullptr);
    const double before = pilot->x;
    // A character that has been sent away no longer answers a tap, even while it is still in view.
    tapAt(pilot->x, pilot->y);
    EXPECT_EQ(pilot->engaged, 0);
    world.step(10);
    EXPECT_LT(pilot->x, before);
    EXPECT_EQ(pilot->showIcon, 0);
    bool enemies = false;
    // Stops at the first check that finds an enemy, after at most 1000 frames. By then no
    // character may be left, which the count below relies on.
    for (int i = 0; i < 100 && !enemies; ++i) {
        world.step(10);
        enemies = rt().count<Enemy>() > 0;
    }
    EXPECT_TRUE(enemies);
    EXPECT_EQ(rt().count<Npc>(), 0) << "they have left the view";
}

// At the floor's end, where the hero stops to talk, a press that goes on with the pilot's line belongs to
// the conversation: the camp stays, and while the panel is open the sign does not offer itself.
class TalkBesideTheSign : public CampTest, public ::testing::WithParamInterface<bool> {
  protected:
    // The parameter picks the input: true taps 64 pixels above the sign's position, false presses
    // the right key. Two more frames let the effect show before the test looks.
    void goOn(const Sign& sign) {
        if (GetParam())
            tapAt(sign.x, sign.y - 64);
        else
            world.tapKey(Key::Right);
        world.step(2);
    }
};

TEST_P(TalkBesideTheSign, GoingOnWithTheLinesKeepsTheCampAndTheOpenPanelHidesTheSignsPrompt) {
    Sign* sign = rt().first<Sign>();
    Npc* pilot = npcOfKind(kNpcPilot);
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(pilot, nullptr);
    // Kept because the pointer would dangle if the press sent the camp away and the pilot were
    // removed. The lookup by id below comes before the pointer is used again.
    const eng::InstanceId pilotId = pilot->id;
    // Places the hero midway between both: with the sign at 1000 the pilot stands at 700 and the
    // hero at 850, 150 from each, so one press could be meant for either.
    pilot->x = pilot->basex = sign->x - 300;
    standBeside(*pilot, 150);
    ASSERT_EQ(sign->showIcon, 1);
    world.tapKey(Key::Up);
    ASSERT_EQ(pilot->engaged, 1);
    goOn(*sign);
    EXPECT_EQ(sign->active, 1) << "the camp stays";
    ASSERT_NE(rt().find<Npc>(pilotId), nullptr);
    ASSERT_EQ(pilot->waiting, 1) << "the press went on to the panel";
    world.step(20);
    EXPECT_EQ(sign->showIcon, 0);
    EXPECT_FALSE(signPromptShown());
    // The same input again, now with the panel open: it must neither fire the sign nor end the
    // talk.
    goOn(*sign);
    EXPECT_EQ(sign->active, 1);
    EXPECT_EQ(pilot->active, 1);
    EXPECT_EQ(pilot->engaged, 1);
}

INSTANTIATE_TEST_SUITE_P(RightKeyOrTapOnTheSign, TalkBesideTheSign, ::testing::Bool());

// The sign's prompt is for a hero free to go on: while the hero talks, through the seller's lines and its
// panel alike, neither the prompt nor its line in the info bar shows; both come back when the talk ends.
TEST_F(CampTest, TheSignsPromptWaitsWhileTheHeroTalks) {
    Sign* sign = rt().first<Sign>();
    Npc* seller = npcOfKind(kNpcWeaponSeller);
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(seller, nullptr);
    seller->x = seller->basex = sign->x - 300;
    standBeside(*seller, 150);
    ASSERT_EQ(sign->showIcon, 1);
    ASSERT_TRUE(signPromptShown());
    world.tapKey(Key::Up);
    ASSERT_EQ(seller->engaged, 1);
    // Steps 20 frames before looking, so a prompt that comes back late is caught too. The icon and
    // the info bar are checked separately, since one could vanish without the other.
    const auto promptHidden = [&](const char* when) {
        world.step(20);
        EXPECT_EQ(sign->showIcon, 0) << when;
        EXPECT_FALSE(signPromptShown()) << when;
    };
    promptHidden("the greeting");
    skipToPanel(*seller);
    promptHidden("the panel");
    world.tapKey(Key::Down);
    ASSERT_EQ(seller->waiting, 0);
    promptHidden("the tip after the panel");
    for (int i = 0; i < 60 && seller->engaged; ++i)
        world.step(10);
    ASSERT_EQ(seller->engaged, 0);
    // The prompt depends on where the hero stands, so it is put back before both parts are
    // expected again.
    standBeside(*seller, 150);
    EXPECT_EQ(sign->showIcon, 1);
    EXPECT_TRUE(signPromptShown());
}

// The hero that runs on past the sign stops at the floor's right wall, further from the sign than its range:
// there the sign still offers itself and the right key or a tap on it sends the camp away.
class FarEndOfTheCamp : public CampTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FarEndOfTheCamp, TheSignReachesTheWallBehindIt) {
    Sign* sign = rt().first<Sign>();
    ASSERT_NE(sign, nullptr);
    hero()->x = hero()->basex = sign->x + 100;
    hero()->bdir = 1;
    world.step(120);
    // Guards the point of the test: within the trigger range the prompt would show anyway, and the
    // case of the wall would go untested.
    ASSERT_GT(hero()->x - sign->x, sign->triggerRange) << "the hero ran on to the wall";
    EXPECT_EQ(sign->showIcon, 1);
    EXPECT_TRUE(signPromptShown());
    if (GetParam())
        tapAt(sign->x, sign->y - 64);
    else
        world.tapKey(Key::Right);
    EXPECT_EQ(sign->active, 0);
    for (const Npc& npc : rt().each<Npc>())
        EXPECT_EQ(npc.active, 0);
}

INSTANTIATE_TEST_SUITE_P(RightKeyOrTapOnTheSign, FarEndOfTheCamp, ::testing::Bool());

// What reaches the sign while the weapon seller says its lines after its panel has closed: a release on the
// sign, the right key of a second hero who waits beside it, or a release on the door of a cleared floor.
struct PressDuringLines {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    const char* preset;
    // Runs in the middle of the conversation. It may use fatal assertions, so the caller has to
    // ask afterwards whether one failed.
    std::function<void(TestWorld&, const Sign&)> press;
};

// Found by GoogleTest through the parameter's namespace; without it a failure would print the
// struct as raw bytes.
void PrintTo(const PressDuringLines& press, std::ostream* out) {
    *out << press.name;
}

class SignDuringLines : public CampTest, public ::testing::WithParamInterface<PressDuringLines> {
  protected:
    std::string preset() const override { return GetParam().preset; }
    // Which way the camera tracks: the test expects 1 with more than one player and 0 with a
    // single one.
    int tracking() { return rt().first<TrackBall>()->type; }
};

TEST_P(SignDuringLines, TheConversationRunsToItsEndAndOnlyThenTheSignFires) {
    Sign* sign = rt().first<Sign>();
    Npc* seller = npcOfKind(kNpcWeaponSeller);
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(seller, nullptr);
    seller->x = seller->basex = sign->x - 300;
    standBeside(*seller, 150);
    world.tapKey(Key::Up);
    skipToPanel(*seller);
    ASSERT_EQ(seller->waiting, 1);
    world.step(25);
    world.tapKey(Key::Down);
    ASSERT_EQ(seller->waiting, 0);
    ASSERT_NE(bubbleOf(*seller), "") << "a line after the panel";
    // Only the co-op preset has a second hero. It waits 100 pixels left of the sign, so that its
    // own right key could reach the sign while the first hero talks.
    if (PlayerFighter* second = hero(1)) second->x = second->basex = sign->x - 100;
    standBeside(*seller, 150);

    GetParam().press(world, *sign);
    // A fatal assertion inside the press returns from that function alone, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;
    EXPECT_EQ(sign->active, 1) << "the camp stays";
    // Fatal because the loop below goes on reading the seller, which would be removed once it had
    // walked off.
    ASSERT_EQ(seller->active, 1) << "a character sent away walks off and is gone";
    EXPECT_EQ(seller->engaged, 1) << "the conversation goes on";
    for (int i = 0; i < 60 && seller->engaged; ++i)
        world.step(10);
    ASSERT_EQ(seller->engaged, 0);
    EXPECT_EQ(hero()->state, CharacterState::Idle);
    EXPECT_EQ(tracking(), GamePlayerCount() > 1 ? 1 : 0) << "the camera frames the run again";

    standBeside(*seller, 150);
    world.step(25);
    world.tapKey(Key::Right);
    EXPECT_EQ(sign->active, 0) << "after the talk the sign fires";
}

// Each press would make something happen if no talk were going on; here each has to leave the sign
// active and the seller engaged.
const PressDuringLines kPressesDuringLines[] = {
    {"ReleaseOnTheSign", "gsw_survival",
     [](TestWorld& world, const Sign& sign) { CampTapAt(world, sign.x, sign.y - 64); }},
    {"SecondHerosRightKey", "gsw_survival_coop",
     [](TestWorld& world, const Sign&) {
         world.tapKey(Key::D);
         world.step();
     }},
    {"ReleaseOnADoor", "gsw_survival",
     [](TestWorld& world, const Sign& sign) {
         // Builds a cleared floor by hand: a door 100 pixels left of the sign and the stage marked
         // clear, then a few frames for both to take effect before the tap.
         LevelControl* control = world.rt().first<LevelControl>();
         Door* door = SpawnObjectAtLevel<Door>(*control->current, 3);
         door->value = Biome::Dungeon;
         door->x = sign.x - 100;
         control->stageClear = 1;
         world.step(3);
         CampTapAt(world, door->x, door->y - 64);
         ASSERT_EQ(door->active, 1) << "the room stays";
         // The door goes before the test moves on, so that it cannot take the right key meant for
         // the sign at the end.
         door->destroy();
     }},
};

INSTANTIATE_TEST_SUITE_P(Presses, SignDuringLines, ::testing::ValuesIn(kPressesDuringLines),
                         [](const ::testing::TestParamInfo<PressDuringLines>& c) {
                             return std::string(c.param.name);
                         });

}  // namespace
