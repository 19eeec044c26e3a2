/*
 * Keeps an instance's motion in two forms, speed with direction and horizontal with vertical
 * speed, and each setter recomputes the other form. Collision boxes, frame counts and drawing go
 * through the runtime, with a fallback when there is none.
 */
#include "engine/Instance.hpp"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/Collision.hpp"
#include "engine/Recycled.hpp"
#include "engine/Runtime.hpp"

namespace eng {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;

}  // namespace

void* Instance::operator new(std::size_t size) {
    return recycledMemory()->allocate(size, alignof(std::max_align_t));
}

// Size and alignment must match what operator new asked for.
void Instance::operator delete(void* p, std::size_t size) {
    recycledMemory()->deallocate(p, size, alignof(std::max_align_t));
}

// Vertical speed grows downwards while angles turn counter-clockwise, hence the minus: h 3, v 4
// gives speed 5 and direction about 306.9. At zero speed the last direction is kept.
void Instance::syncPolar() {
    speed_ = std::hypot(hspeed_, vspeed_);
    if (speed_ != 0) {
        direction_ = std::atan2(-vspeed_, hspeed_) / kRad;
        if (direction_ < 0) direction_ += 360;
    }
}

void Instance::setSpeed(double s) {
    speed_ = s;
    hspeed_ = s * std::cos(direction_ * kRad);
    vspeed_ = -s * std::sin(direction_ * kRad);
}

void Instance::setDirection(double degrees) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    direction_ = std::fmod(degrees, 360.0);
    if (direction_ < 0) direction_ += 360;
    setSpeed(speed_);
}

void Instance::setHspeed(double h) {
    hspeed_ = h;
    syncPolar();
}

void Instance::setVspeed(double v) {
    vspeed_ = v;
    syncPolar();
}

void Instance::setMotion(double dir, double s) {
    setDirection(dir);
    setSpeed(s);
}

void Instance::addMotion(double dir, double s) {
    hspeed_ += s * std::cos(dir * kRad);
    vspeed_ -= s * std::sin(dir * kRad);
    syncPolar();
}

void Instance::destroy() {
    if (runtime_) runtime_->destroy(*this);
}

int Instance::frameCount() const {
    return runtime_ ? runtime_->sprites().info(sprite).frames : 1;
}

bool Instance::collisionBoxAt(double atX, double atY, OrientedBox& out) const {
    return turnedBoxAt(atX, atY, turnFor(angle), out);
}

bool Instance::turnedBoxAt(double atX, double atY, Turn turn, OrientedBox& out) const {
    if (!runtime_) return false;
    // A mask, when set, replaces the sprite as the box's source. On a false return out is left
    // untouched.
    const SpriteId source = mask != kNoSprite ? mask : sprite;
    if (!runtime_->sprites().valid(source)) return false;
    out = makeOrientedBox(runtime_->sprites().info(source), atX, atY, xscale, yscale, turn);
    return true;
}

bool Instance::collisionBox(OrientedBox& out) const {
    return collisionBoxAt(x, y, out);
}

void Instance::drawSelf() {
    if (runtime_ && sprite != kNoSprite) {
        runtime_->renderer().drawSprite(sprite, frame, x, y, xscale, yscale, angle, blend, alpha);
    }
}

std::string demangledTypeName(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The name is copied before the buffer is freed; if demangling fails, the mangled text is
    // used.
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    // Object types are named without their namespace or template arguments.
    const std::size_t angle = name.find('<');
    // Template arguments go first, since they may hold "::" themselves: "a::Box<b::Item>" becomes
    // "a::Box", then "Box".
    if (angle != std::string::npos) name.erase(angle);
    const std::size_t colon = name.rfind("::");
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace eng
