#pragma once

#include "engine/Runtime.hpp"

// Rooms by the numbers that records and files store them as.
inline constexpr eng::RoomId RoomSplash = 0;
inline constexpr eng::RoomId RoomMain = 2;
inline constexpr eng::RoomId RoomEnd = 4;
inline constexpr eng::RoomId RoomGame = 5;

void RoomsRegister(eng::Runtime& rt);
