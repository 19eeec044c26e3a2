#include "fighters/Player.hpp"

// No hero exists before the fighters do, so none can be revived.
bool PlayerCanBeRevived(eng::InstanceId) {
    return false;
}
