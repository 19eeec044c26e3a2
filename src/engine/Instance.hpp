#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Async.hpp"
#include "engine/Collision.hpp"
#include "engine/Color.hpp"
#include "engine/Sprites.hpp"

namespace eng {

class Runtime;

inline constexpr InstanceId kNoone = -4;
inline constexpr int kAlarmCount = 12;

// The base of every object type. Handlers are empty; a child calls its parent's handler where it wants
// the parent's behaviour. References to other instances are ids, looked up when used.
class Instance {
  public:
    Instance() { alarm.fill(-1); }
    virtual ~Instance() = default;
    Instance(const Instance&) = default;
    Instance& operator=(const Instance&) = default;
    // Instances come and go by the dozen in a fight: their storage is recycled (engine/Recycled.hpp).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    InstanceId id = 0;
    double x = 0, y = 0;
    double xprevious = 0, yprevious = 0;
    double xstart = 0, ystart = 0;
    int depth = 0;
    bool visible = true;
    bool persistent = false;
    // Instances that want the instance mouse events say so; the others cost nothing when the mouse moves.
    bool mouseEvents = false;
    SpriteId sprite = kNoSprite;
    SpriteId mask = kNoSprite;  // collision box source; the sprite when kNoSprite
    double frame = 0;
    double frameSpeed = 1;  // frames advanced per game frame
    double xscale = 1, yscale = 1;
    double angle = 0;
    Color blend = kWhite;
    double alpha = 1;
    double gravity = 0;
    double gravityDirection = 270;
    double friction = 0;
    std::array<int, kAlarmCount> alarm{};

    // Built-in motion: speed and direction are kept in step with hspeed and vspeed.
    double speed() const { return speed_; }
    double direction() const { return direction_; }
    double hspeed() const { return hspeed_; }
    double vspeed() const { return vspeed_; }
    void setSpeed(double s);
    void setDirection(double degrees);
    void setHspeed(double h);
    void setVspeed(double v);
    void setMotion(double direction, double speed);
    void addMotion(double direction, double speed);

    bool alive() const { return alive_; }
    Runtime& rt() const { return *runtime_; }
    bool inRuntime() const { return runtime_ != nullptr; }
    void destroy();
    int frameCount() const;
    // The collision box in the world; false when the instance has no sprite or mask.
    bool collisionBox(OrientedBox& out) const;
    bool collisionBoxAt(double atX, double atY, OrientedBox& out) const;
    void drawSelf();

    virtual std::string_view typeName() const { return "Instance"; }
    virtual std::unique_ptr<Instance> clone() const { return std::make_unique<Instance>(*this); }

    virtual void onCreate() {}
    virtual void onDestroy() {}
    virtual void onBeginStep() {}
    virtual void onStep() {}
    virtual void onEndStep() {}
    virtual void onDraw() {}
    virtual void onDrawEnd() {}
    virtual void onDrawOverlay() {}
    virtual void onAlarm(int /*n*/) {}
    virtual void onUser(int /*n*/) {}
    virtual void onRoomStart() {}
    virtual void onRoomEnd() {}
    virtual void onAnimationEnd() {}
    virtual void onMousePressed() {}
    virtual void onMouseHeld() {}
    virtual void onMouseReleased() {}
    virtual void onGlobalMouseReleased() {}
    virtual void onCollision(Instance& /*other*/) {}
    // An instance whose collision handlers would do nothing this frame says so, and the engine looks for
    // none of its overlaps; asked again for each registered pair, just before its overlaps are looked for.
    virtual bool collisionsWanted() const { return true; }
    virtual void onAsync(const AsyncEvent& /*event*/) {}

    // Runs user event n now, as the game's scripts expect.
    void eventUser(int n) { onUser(n); }

  private:
    friend class Runtime;
    void syncPolar();
    // collisionBoxAt with the turn of `angle` worked out by the caller.
    bool turnedBoxAt(double atX, double atY, Turn turn, OrientedBox& out) const;
    double speed_ = 0, direction_ = 0, hspeed_ = 0, vspeed_ = 0;
    Runtime* runtime_ = nullptr;
    bool alive_ = false;
    int typeSlot_ = -1;
    // The box last worked out in a collision pass and what it came from: an instance met by several pairs
    // of a pass, or in several frames, has it worked out once unless it moved or turned in between. A
    // fighter walks more often than it turns, so the turn of `angle` is kept while the angle stands.
    struct BoxMemo {
        std::uint64_t sprites = 0;  // the sprite table's revision
        SpriteId source = kNoSprite;
        double x = 0, y = 0, xscale = 0, yscale = 0, angle = 0;
        Turn turn;
        bool has = false;
        OrientedBox box;
    };
    mutable BoxMemo boxMemo_;
};

std::string demangledTypeName(const char* mangled);

// Object types derive from Object<Self, Parent> to get their type name and value copy for free.
template <class Derived, class Base = Instance>
class Object : public Base {
  public:
    std::string_view typeName() const override {
        static const std::string name = demangledTypeName(typeid(Derived).name());
        return name;
    }
    std::unique_ptr<Instance> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng
