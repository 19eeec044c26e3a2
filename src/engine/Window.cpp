#include "engine/Window.hpp"

namespace eng {

std::unique_ptr<Platform> createWindowPlatform(Runtime&, std::string& error) {
    error = "this build has no window back end";
    return nullptr;
}

}  // namespace eng
