#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/TestWorld.hpp"

namespace {

// A game as a player drives it: a mode started from the main screen, then strikes, jumps and rolls in a
// fixed rhythm, so that weapons, enemies, coins and statistics all move.
struct Play {
    const char* preset;
    std::uint64_t seed;
    std::vector<const char*> keys;  // pressed in turn
};

constexpr int kFrames = 2400;
constexpr int kTurn = 150;  // frames one game runs before the other takes its turn

const Play kSurvival{"gsw_survival", 3, {"Left", "Right", "Right", "Up", "Left", "Down"}};
const Play kCoop{"gsw_survival_coop", 7, {"Right", "D", "Right", "Left", "D", "Up", "A"}};

std::string scriptOf(const Play& play) {
    std::ostringstream script;
    script << TestWorld::kBootFrames << " start " << play.preset << "\n";
    std::size_t next = 0;
    for (int frame = TestWorld::kBootFrames + TestWorld::kChangeFrames; frame + 10 < kFrames; frame += 17) {
        const char* key = play.keys[next++ % play.keys.size()];
        script << frame << " key down " << key << "\n" << frame + 4 << " key up " << key << "\n";
    }
    return script.str();
}

// The lines of a script that fall in [from, to), counted from `from`.
std::string slice(const std::string& script, int from, int to) {
    std::istringstream in(script);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        const int frame = std::stoi(line);
        if (frame >= from && frame < to) out << frame - from << line.substr(line.find(' ')) << "\n";
    }
    return out.str();
}

void playTurn(TestWorld& world, const std::string& script, int from) {
    world.runScript(slice(script, from, from + kTurn), kTurn);
}

nlohmann::json playAlone(const Play& play) {
    TestWorld world({.seed = play.seed});
    const std::string script = scriptOf(play);
    for (int from = 0; from < kFrames; from += kTurn)
        playTurn(world, script, from);
    return world.report();
}

// Two games alive at once, booted one after the other and run in turns, each play exactly as it does alone:
// nothing one game holds (catalogues, counters, handles, the current runtime) reaches the other.
TEST(TwoGames, EachPlaysAsItDoesAlone) {
    const struct {
        const char* name;
        Play first, second;
    } cases[] = {
        {"survival beside co-op", kSurvival, kCoop},
        {"the same mode twice, other seeds", kSurvival, {"gsw_survival", 11, kSurvival.keys}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json firstAlone = playAlone(c.first);
        const nlohmann::json secondAlone = playAlone(c.second);
        ASSERT_GT(firstAlone["run"].value("enemiesKilled", 0.0), 0) << "the play reaches the fighting";

        TestWorld first({.seed = c.first.seed});
        TestWorld second({.seed = c.second.seed});
        const std::string firstScript = scriptOf(c.first), secondScript = scriptOf(c.second);
        for (int from = 0; from < kFrames; from += kTurn) {
            playTurn(first, firstScript, from);
            playTurn(second, secondScript, from);
        }
        EXPECT_EQ(first.report().dump(1), firstAlone.dump(1));
        EXPECT_EQ(second.report().dump(1), secondAlone.dump(1));
    }
}

// A game outlives a second one that is destroyed, and keeps running as the current game.
TEST(TwoGames, DestroyingOneLeavesTheOtherCurrent) {
    const nlohmann::json alone = playAlone(kSurvival);
    TestWorld first({.seed = kSurvival.seed});
    const std::string script = scriptOf(kSurvival);
    for (int from = 0; from < kFrames; from += kTurn) {
        {
            TestWorld passing({.seed = 5});
            passing.step(kTurn);
        }
        ASSERT_TRUE(eng::Runtime::hasCurrent());
        EXPECT_EQ(&eng::Runtime::current(), &first.rt());
        playTurn(first, script, from);
    }
    EXPECT_EQ(first.report().dump(1), alone.dump(1));
}

}  // namespace
