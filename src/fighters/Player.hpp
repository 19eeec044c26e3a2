#pragma once

#include "engine/Instance.hpp"

// Whether the hero may be revived; asked by the run-end screen and its REVIVE button.
bool PlayerCanBeRevived(eng::InstanceId hero);
// The calling hero's maximum hit points: the preset's plus the heroes' "propMaxHp" buff.
double PlayerMaxHP();
