/*
 * Starts runs, switches the game's mode and state, and answers questions about them, all on the
 * Game singleton. Work that belongs to the run's flow goes through hooks kept per runtime, and an
 * unregistered hook is skipped. Some queries return a default while no Game exists; the plain mode
 * and state accessors need one to be there.
 */
#include "core/Game.hpp"

#include "core/Config.hpp"
#include "core/Singletons.hpp"
#include "core/Transition.hpp"
#include "engine/Runtime.hpp"

namespace {

RunFlowHooks& runFlow() {
    return eng::Runtime::current().gameData<RunFlowHooks>();
}

}  // namespace

void GameRegisterRunFlow(eng::Runtime& rt, const RunFlowHooks& hooks) {
    rt.gameData<RunFlowHooks>() = hooks;
}

void GameStart(const Mods& mods) {
    // The lookups below take no preset argument, so the preset has to be stored before they run.
    Singleton<Game>()->mods = mods;
    GameSetMode(Mod("mGameMode").text());
    TransitionToRoom(Mod("mRoom").integer(), 1);
}

void GameStartMode(std::string_view presetId) {
    GameStart(GameMods(presetId));
}

void GameStartCustom() {
    GameStart(Singleton<Game>()->custom);
}

void GameSetMode(std::string_view mode) {
    Singleton<Game>()->mode = std::string(mode);
    Log("Game mode: " + Singleton<Game>()->mode);
}

bool GameMode(std::string_view mode) {
    return Singleton<Game>()->mode == mode;
}

std::string GameMode() {
    return Singleton<Game>()->mode;
}

const char* GameStateName(GameStateId state) {
    switch (state) {
        case GameStateId::Running:
            return "gameRunning";
        case GameStateId::Paused:
            return "gamePaused";
        case GameStateId::Over:
            return "gameOver";
        case GameStateId::Completed:
            return "gameCompleted";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return "";
}

void GameSetState(GameStateId state) {
    // The hook runs while the old state is still stored, so a GameState call inside it reports the
    // state being left. It also runs when the new state equals the old one.
    if (const auto enter = runFlow().enterState) enter(state);
    Singleton<Game>()->state = state;
}

bool GameState(GameStateId state) {
    return Singleton<Game>()->state == state;
}

GameStateId GameState() {
    return Singleton<Game>()->state;
}

bool GamePaused() {
    return GameState(GameStateId::Paused);
}

bool GameShowsDamage() {
    const Game* game = Singleton<Game>();
    return game && game->showDamage;
}

eng::InstanceId GameFirstHeroId(eng::Runtime& rt) {
    const Game* game = Singleton<Game>(rt);
    return game ? game->player[0] : eng::kNoone;
}

int GamePlayerCount() {
    const Game* game = Singleton<Game>();
    return game ? game->playerCount : 1;
}

bool GameRunning() {
    return GameState(GameStateId::Running);
}

bool GameEnded() {
    const Game* game = Singleton<Game>();
    return game && (game->state == GameStateId::Over || game->state == GameStateId::Completed);
}

bool GamePause() {
    // Returning at once keeps the second test from seeing the new Paused state and switching
    // straight back to running.
    if (GameRunning()) {
        GameSetState(GameStateId::Paused);
        return true;
    }
    if (GamePaused()) {
        GameSetState(GameStateId::Running);
        return true;
    }
    return false;
}

bool GameIs(int id) {
    return Singleton<Game>()->ID == id;
}

// A co-op run ends when its first hero dies; the others' deaths after that end nothing more.
void GameEnd(GameStateId state) {
    // The state is not set here, so this guard takes effect once it has become Over or Completed.
    if (GameEnded()) return;
    if (const auto end = runFlow().endRun) end(state);
}

void GameEscPressed() {
    if (const auto back = runFlow().escPressed) back();
}
