#pragma once

#include <cstdint>
#include <filesystem>
#include <iterator>

#include "core/LevelData.hpp"
#include "core/Stats.hpp"
#include "engine/Platform.hpp"
#include "engine/Runner.hpp"
#include "engine/Runtime.hpp"
#include "fighters/PlayerFighter.hpp"
#include "flow/Boot.hpp"
#include "items/Unlocks.hpp"
#include "world/LevelControl.hpp"
#include "world/Spawner.hpp"

// A survival floor booted headless in a folder of its own, with a crowd of the usual enemy kinds spread
// over its spots, for the benchmarks of a busy frame. The hero takes every hit but loses no life, so a
// bench of fighting frames never turns into one of a finished run; the first floor is a camp, not the
// input tutorial.
class BenchFloor {
  public:
    BenchFloor(const char* folder, std::int64_t enemies) : rt_(optionsFor(folder, true)) {
        rt_.setPlatform(&platform_);
        GameBoot(rt_);
        startSurvival(rt_, platform_, hooks_);
        fillFloor(rt_, enemies);
    }
    // A fresh folder of its own for a bench's game, with the seed every bench plays.
    static eng::Runtime::Options optionsFor(const char* folder, bool headless) {
        eng::Runtime::Options options;
        options.dataDir = std::filesystem::temp_directory_path() / folder;
        std::filesystem::remove_all(options.dataDir);
        options.seed = 7;
        options.platform.headless = headless;
        return options;
    }
    // From a booted game to the first floor of a survival run, as a player would start it; the input
    // tutorial counts as tried, so that floor is a camp.
    static void startSurvival(eng::Runtime& rt, eng::Platform& platform, GameRunnerHooks& hooks) {
        StatTotalChange("tutorialAttempts", 1, true);
        FeatureCheckUnlocks();
        eng::ScriptPlayer start(
            {{.frame = 120, .kind = eng::ScriptCommand::Kind::Start, .preset = "gsw_survival"}});
        eng::runFrames(rt, platform, hooks, start, 240);
    }
    // The crowd on the current floor of a booted survival run, around a hero who loses no life.
    static void fillFloor(eng::Runtime& rt, std::int64_t enemies) {
        for (PlayerFighter& hero : rt.each<PlayerFighter>())
            hero.canGetHurt = 0;
        static constexpr const char* kKinds[] = {"enemyZombie", "enemyNinja",    "enemyRig",
                                                 "enemyWoodie", "enemyHedgehog", "enemyHog"};
        if (LevelData* floor = LevelDataCurrent()) {
            for (std::int64_t i = 0; i < enemies; ++i)
                SpawnEnemy(*floor, 1 + static_cast<double>(i % 9), kKinds[i % std::size(kKinds)]);
        }
    }
    eng::Runtime& rt() { return rt_; }
    // One frame in which the hero strikes left and right in turn, as a player tapping would.
    void tappingFrame(std::int64_t frame) {
        tapKeys(rt_, frame);
        rt_.runFrame();
    }
    // The keys a player tapping left and right in turn presses or lets go before the given frame.
    static void tapKeys(eng::Runtime& rt, std::int64_t frame) {
        const eng::Key key = (frame / 20) % 2 ? eng::Key::Left : eng::Key::Right;
        if (frame % 20 == 0) rt.input().keyDown(key);
        if (frame % 20 == 3) rt.input().keyUp(key);
    }
    // From here on the hero loses life to hits again.
    void makeHeroMortal() {
        for (PlayerFighter& hero : rt_.each<PlayerFighter>())
            hero.canGetHurt = 1;
    }

  private:
    eng::Runtime rt_;
    eng::HeadlessPlatform platform_;
    GameRunnerHooks hooks_;
};
