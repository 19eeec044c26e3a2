#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Mods.hpp"
#include "core/Value.hpp"
#include "engine/Instance.hpp"

// Game states, as `state` holds them.
enum class GameStateId { Running, Paused, Over, Completed };
// The state's own name ("gameRunning" ...), as the report shows it.
const char* GameStateName(GameStateId state);

// Game modes, as `mode` and the preset key "mGameMode" hold them.
inline constexpr const char* kModeGeneral = "modeGeneral";
inline constexpr const char* kModeZombieSurvival = "modeZombieSurvival";

// The run singleton: the players, the game state and mode, the running and the custom rule presets, the HUD
// strings and the run flags. Builds each run when the game room starts and frees what a room owned when it
// ends.
class Game : public eng::Object<Game> {
  public:
    int ID = 2;
    int playerCount = 1;
    std::array<eng::InstanceId, 4> player{eng::kNoone, eng::kNoone, eng::kNoone, eng::kNoone};
    std::array<int, 4> defaultScheme{0, 1, 2, 2};
    GameStateId state = GameStateId::Running;
    std::string mode;
    Mods mods;
    Mods custom;
    int coinDrops = 0;
    int kills = 0;
    int useCoins = 1;
    int ammo = 1;
    int showDamage = 1;
    int levelUps = 0;
    // The heroes' hit points are the run's "hp" (StatHudHp); only their maximum is kept here.
    std::array<double, 4> hpMax{100, 100, 100, 100};
    std::string coinStr = "000";
    std::array<std::string, 4> killStr{"000", "000", "000", "000"};
    std::array<std::string, 4> ammoStr{"000", "000", "000", "000"};
    ValueMap runeBag;
    int equipVehicle = 0;  // 1: a bought ride seats the first hero in a new plane at the next floor start
    int shownDressUp = 0;

    void onCreate() override;
    void onRoomStart() override;
    void onRoomEnd() override;

  private:
    void mainRoomStart();
    void gameRoomStart();
    void startGeneral();
    void startSurvival();
    void freePlayerRecords();
    void freeFloorRecords();
};

// Starts a run from a preset: a copy becomes the running preset, then the room changes to the preset's room.
void GameStart(const Mods& mods);
// The mode buttons' callback: the preset the id names.
void GameStartMode(std::string_view presetId);
void GameStartCustom();
void GameSetMode(std::string_view mode);
bool GameMode(std::string_view mode);
std::string GameMode();
// What only the run's flow can do, registered by it at boot (GameFlow.hpp): the entry actions of a state
// (run before the state is set), the run's end and the back action. Until then the state changes alone and
// the other two do nothing.
struct RunFlowHooks {
    void (*enterState)(GameStateId state) = nullptr;
    void (*endRun)(GameStateId state) = nullptr;
    void (*escPressed)() = nullptr;
};
void GameRegisterRunFlow(eng::Runtime& rt, const RunFlowHooks& hooks);

// Runs the entry actions of the new state, then sets it.
void GameSetState(GameStateId state);
bool GameState(GameStateId state);
GameStateId GameState();
bool GamePaused();
bool GameRunning();
// The run is over or completed: its statistics are written, and nothing that comes after (a shot still in
// flight, a blow, a touch) may end it again or change them; false before the game exists.
bool GameEnded();
// The first hero is the one the run's `player[0]` names: its id (kNoone before the game exists).
eng::InstanceId GameFirstHeroId(eng::Runtime& rt);
// Whether damage numbers pop up, and how many heroes play; the defaults before the game exists.
bool GameShowsDamage();
int GamePlayerCount();
// Switches between running and paused; false (and nothing changes) in any other state.
bool GamePause();
// Ends the run with "gameOver" or "gameCompleted": stops the fighters, writes the statistics, shows the
// score screen.
void GameEnd(GameStateId state);
// The back action of Escape, Backspace and every "btnBack" button.
void GameEscPressed();
bool GameIs(int id);
