/*
 * Registers the four rooms, none with a build function; each is 1280x720 except the game room,
 * which is 2816 wide.
 */
#include "shell/Rooms.hpp"

void RoomsRegister(eng::Runtime& rt) {
    rt.addRoom({.id = RoomSplash, .name = "RoomSplash", .width = 1280, .height = 720, .build = nullptr});
    rt.addRoom({.id = RoomMain, .name = "RoomMain", .width = 1280, .height = 720, .build = nullptr});
    rt.addRoom({.id = RoomEnd, .name = "RoomEnd", .width = 1280, .height = 720, .build = nullptr});
    rt.addRoom({.id = RoomGame, .name = "RoomGame", .width = 2816, .height = 720, .build = nullptr});
}
