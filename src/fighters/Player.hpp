#pragma once

#include "engine/Instance.hpp"

// Whether the hero may be revived; asked by the run-end screen and its REVIVE button.
bool PlayerCanBeRevived(eng::InstanceId hero);
