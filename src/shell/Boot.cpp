#include "shell/Boot.hpp"

#include "shell/Rooms.hpp"

void GameBoot(eng::Runtime& rt) {
    RoomsRegister(rt);
    rt.startRoom(RoomSplash);
}

void GameRunnerHooks::start(eng::Runtime& rt, const std::string& preset) {
    rt.debug().write("Runner: no mode can be started yet (" + preset + ")");
}

void GameRunnerHooks::fillReport(eng::Runtime&, nlohmann::json&) {}
