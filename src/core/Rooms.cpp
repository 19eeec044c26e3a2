#include "core/Rooms.hpp"

#include "core/Config.hpp"

namespace {

// Config is the only instance placed in a room; everything else is created by code.
void buildSplash(eng::Runtime& rt) {
    rt.create<Config>(0, 0);
}

}  // namespace

void RoomsRegister(eng::Runtime& rt) {
    rt.addRoom({.id = RoomSplash, .name = "RoomSplash", .width = 1280, .height = 720, .build = buildSplash});
    rt.addRoom({.id = RoomMain, .name = "RoomMain", .width = 1280, .height = 720, .build = nullptr});
    rt.addRoom({.id = RoomEnd, .name = "RoomEnd", .width = 1280, .height = 720, .build = nullptr});
    rt.addRoom({.id = RoomGame, .name = "RoomGame", .width = 2816, .height = 720, .build = nullptr});
}
