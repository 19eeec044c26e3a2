// Drawing changes no game state: a run plays the same whether its frames are drawn once (a window),
// twice (a window that redraws) or not at all (headless).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/HeadlessRenderer.hpp"
#include "support/TappingPlay.hpp"
#include "support/TestWorld.hpp"

namespace {

// A mode started from the main screen and played in the rhythm of a player tapping, jumping and rolling,
// so that camps, panels, bubbles, the lesson, the score plate and the curtain all come round.
struct Play {
    const char* preset;
    std::uint64_t seed;
    bool lessonDone;  // the player has been through the lesson, so the first floor is a camp
    int frames;
};

constexpr Play kPlays[] = {
    {"gsw_survival", 3, true, 2400},
    {"gsw_survival_1hp", 11, true, 2400},
    {"gsw_tutorial", 7, false, 1200},
};

std::string scriptOf(const Play& play) {
    return TappingScript(play.preset, TestWorld::kBootFrames, 300, play.frames);
}

// The script's lines of one frame, counted from it.
std::string linesAt(const std::string& script, int frame) {
    std::istringstream in(script);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        if (std::stoi(line) == frame) out << "0" << line.substr(line.find(' ')) << "\n";
    }
    return out.str();
}

// How a run's frames are drawn.
enum class Drawing { None, Once, Twice };

class DrawnRun {
  public:
    DrawnRun(const Play& play, Drawing drawing, const std::filesystem::path& data)
        : world_({.seed = play.seed, .dataDir = data}), drawing_(drawing), script_(scriptOf(play)) {}
    void frame() {
        auto& recorder = dynamic_cast<eng::HeadlessRenderer&>(world_.rt().renderer());
        recorder.setRecording(drawing_ != Drawing::None);
        world_.runScript(linesAt(script_, static_cast<int>(world_.rt().frame())), 1);
        if (drawing_ == Drawing::Twice) world_.rt().drawFrame();
        recorder.clearCalls();
    }
    // Everything a frame leaves behind that play goes on from: the report, every instance's place, look
    // and timers, and where the random generator stands.
    std::string state() {
        std::ostringstream out;
        out << world_.report().dump() << "\n" << eng::Random(world_.rt().random()).next() << "\n";
        for (const eng::Instance& inst : world_.rt().each<eng::Instance>()) {
            out << inst.typeName() << ' ' << inst.id << ' ' << inst.x << ' ' << inst.y << ' ' << inst.depth
                << ' ' << inst.xscale << ' ' << inst.yscale << ' ' << inst.angle << ' ' << inst.frame << ' '
                << inst.visible;
            for (int left : inst.alarm)
                out << ' ' << left;
            out << "\n";
        }
        return out.str();
    }

  private:
    TestWorld world_;
    Drawing drawing_;
    std::string script_;
};

std::filesystem::path dataFolder(const TempDir& dir, const char* name, bool lessonDone) {
    const std::filesystem::path data = dir.path() / name;
    std::filesystem::create_directories(data);
    if (lessonDone) std::ofstream(data / "mud.ini") << kLessonDoneSettings;
    return data;
}

class DrawingTest : public ::testing::TestWithParam<Play> {};

TEST_P(DrawingTest, ARunPlaysTheSameDrawnOnceTwiceOrNotAtAll) {
    const Play& play = GetParam();
    TempDir dir;
    DrawnRun headless(play, Drawing::None, dataFolder(dir, "none", play.lessonDone));
    DrawnRun window(play, Drawing::Once, dataFolder(dir, "once", play.lessonDone));
    DrawnRun redrawn(play, Drawing::Twice, dataFolder(dir, "twice", play.lessonDone));
    for (int frame = 1; frame <= play.frames; ++frame) {
        headless.frame();
        window.frame();
        redrawn.frame();
        if (frame % 30 != 0 && frame != play.frames) continue;
        const std::string expected = headless.state();
        ASSERT_EQ(window.state(), expected) << "drawn once, frame " << frame;
        ASSERT_EQ(redrawn.state(), expected) << "drawn twice, frame " << frame;
    }
}

std::string playName(const ::testing::TestParamInfo<Play>& play) {
    std::string name = play.param.preset;
    std::erase(name, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Modes, DrawingTest, ::testing::ValuesIn(kPlays), playName);

}  // namespace
