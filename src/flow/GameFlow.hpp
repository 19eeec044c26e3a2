#pragma once

namespace eng {
class Runtime;
}

// Gives the run's state changes, its end and the back action what only the flow can do: the pause and run-end
// menus, the held fighters, the statistics written; once per game, at boot.
void GameFlowRegister(eng::Runtime& rt);
