#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "engine/HeadlessRenderer.hpp"
#include "engine/Runtime.hpp"
#include "support/TestWorld.hpp"

namespace {

// Global because the handlers know nothing of the fixture; it outlives single tests, so the
// fixture empties it before each one.
std::vector<std::string> gLog;

// The type name is that of the real object, so a Child running the handlers it inherits from Probe
// logs as Child:step.
void note(const eng::Instance& inst, const std::string& what) {
    gLog.push_back(std::string(inst.typeName()) + ":" + what);
}

class Probe : public eng::Object<Probe> {
  public:
    // Empty hooks are skipped, and the log entry is written first, so whatever a hook causes comes
    // after its own event in the log.
    std::function<void(Probe&)> atBegin, atStep, atEnd, atDraw;
    void onCreate() override { note(*this, "create"); }
    void onDestroy() override { note(*this, "destroy"); }
    void onBeginStep() override {
        note(*this, "begin");
        if (atBegin) atBegin(*this);
    }
    void onStep() override {
        note(*this, "step");
        if (atStep) atStep(*this);
    }
    void onEndStep() override {
        note(*this, "end");
        if (atEnd) atEnd(*this);
    }
    void onDraw() override {
        note(*this, "draw");
        if (atDraw) atDraw(*this);
    }
    void onAlarm(int n) override { note(*this, "alarm" + std::to_string(n)); }
    void onRoomStart() override { note(*this, "roomstart"); }
    void onRoomEnd() override { note(*this, "roomend"); }
};

class Child : public eng::Object<Child, Probe> {};
class Other : public eng::Object<Other> {
  public:
    // Counts the create events of this object. A value copy takes the number along, which tells a
    // copied object from a newly created one.
    int created = 0;
    void onCreate() override { ++created; }
};

class Box : public eng::Object<Box> {
  public:
    // Gets one entry per event, in the order of arrival, so repeats and order can both be checked.
    std::vector<eng::InstanceId> touched;
    void onCollision(eng::Instance& other) override { touched.push_back(other.id); }
};

class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override { gLog.clear(); }
    // Frames are drawn from here on, as a window's are; a headless renderer that keeps nothing is not
    // drawn for.
    void drawFrames() { dynamic_cast<eng::HeadlessRenderer&>(rt.renderer()).setRecording(true); }
    TestWorld world{TestWorld::Options{.boot = false}};
    eng::Runtime& rt = world.rt();
};

TEST_F(RuntimeTest, CreatedDuringPhaseRunsOnlyLaterPhases) {
    drawFrames();
    Probe* first = rt.create<Probe>(0, 0);
    first->atBegin = [](Probe& self) {
        if (self.rt().frame() == 0) self.rt().create<Child>(0, 0);
    };
    gLog.clear();
    world.step();
    // The child missed the begin step of its first frame but ran the step, end step and draw.
    std::vector<std::string> childEvents;
    for (const auto& e : gLog) {
        if (e.rfind("Child:", 0) == 0) childEvents.push_back(e);
    }
    EXPECT_EQ(childEvents,
              (std::vector<std::string>{"Child:create", "Child:step", "Child:end", "Child:draw"}));
    EXPECT_EQ(gLog.front(), "Probe:begin");
}

TEST_F(RuntimeTest, DestroyedInPhaseIsSkippedAndStorageOutlivesTheHandler) {
    Probe* killer = rt.create<Probe>(0, 0);
    Other* victim = rt.create<Other>(0, 0);
    const eng::InstanceId victimId = victim->id;
    killer->atStep = [&](Probe& self) {
        if (auto* v = self.rt().find<Other>(victimId)) v->destroy();
        // Code after a destroy still runs and may touch the destroyed instance's fields.
        victim->x = 5;
        // The running function is a member of self, so if destroy freed the object at once, the
        // rest of this hook would read freed memory.
        self.destroy();
        self.x = 7;
    };
    gLog.clear();
    world.step();
    EXPECT_EQ(rt.find(victimId), nullptr);
    EXPECT_FALSE(rt.exists<Other>());
    EXPECT_EQ(rt.count<Probe>(), 0);
    // The killer's destroy handler ran once, inside its step; it ran no end step after that.
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Probe:destroy"), 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Probe:end"), 0);
    world.step();
    EXPECT_EQ(rt.instanceCount(), 0);
}

TEST_F(RuntimeTest, AlarmSetTwiceKeepsTheLastValueAndFiresOnce) {
    Probe* p = rt.create<Probe>(0, 0);
    // With 2 left, the first step fires nothing and the second fires. The 5 extra steps bring the
    // total to 7, past the point where the overwritten 5 would have gone off.
    p->alarm[3] = 5;
    p->alarm[3] = 2;
    gLog.clear();
    world.step();
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Probe:alarm3"), 0);
    world.step();
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Probe:alarm3"), 1);
    world.step(5);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Probe:alarm3"), 1);
    EXPECT_EQ(p->alarm[3], -1);
}

TEST_F(RuntimeTest, IdsAreUniqueAndNeverReused) {
    std::vector<eng::InstanceId> ids;
    for (int i = 0; i < 5; ++i) {
        Probe* p = rt.create<Probe>(0, 0);
        ids.push_back(p->id);
        p->destroy();
        // The frame in between lets the runtime drop the dead instance, so a freed id would have
        // its chance to turn up again.
        world.step();
    }
    for (std::size_t i = 1; i < ids.size(); ++i)
        EXPECT_GT(ids[i], ids[i - 1]);
}

TEST_F(RuntimeTest, WithVisitsDescendantsInCreationOrderButNotThoseMadeDuringTheVisit) {
    auto* a = rt.create<Child>(0, 0);
    auto* b = rt.create<Probe>(0, 0);
    auto* c = rt.create<Child>(0, 0);
    rt.create<Other>(0, 0);
    std::vector<eng::InstanceId> seen;
    rt.with<Probe>([&](Probe& p) {
        seen.push_back(p.id);
        // Each of the three visits adds a Child. Afterwards there are 3 + 3 = 6 of Probe and its
        // descendants, 2 + 3 = 5 of Child, and 7 in total with the one Other.
        rt.create<Child>(0, 0);
    });
    EXPECT_EQ(seen, (std::vector<eng::InstanceId>{a->id, b->id, c->id}));
    EXPECT_EQ(rt.count<Probe>(), 6);
    EXPECT_EQ(rt.count<Child>(), 5);
    EXPECT_EQ(rt.count<eng::Instance>(), 7);
}

TEST_F(RuntimeTest, RoomChangeKeepsPersistentInstancesAndRunsHandlersInOrder) {
    drawFrames();
    rt.addRoom({.id = 1, .name = "First", .build = [](eng::Runtime& r) { r.create<Probe>(0, 0); }});
    rt.addRoom({.id = 2, .name = "Second", .build = [](eng::Runtime& r) { r.create<Child>(0, 0); }});
    rt.startRoom(1);
    Probe* keeper = rt.create<Probe>(0, 0);
    keeper->persistent = true;
    gLog.clear();
    rt.gotoRoom(2);
    world.step();
    // The change happens after the frame's drawing.
    const auto draw = std::find(gLog.begin(), gLog.end(), "Probe:draw");
    const auto roomEnd = std::find(gLog.begin(), gLog.end(), "Probe:roomend");
    ASSERT_NE(roomEnd, gLog.end());
    EXPECT_LT(draw, roomEnd);
    EXPECT_EQ(rt.room(), 2);
    EXPECT_EQ(rt.roomName(), "Second");
    EXPECT_EQ(rt.count<Probe>(), 2);  // the keeper and the new room's child
    EXPECT_TRUE(rt.exists(keeper->id));
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Probe:destroy"), 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Probe:roomstart"), 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Child:roomstart"), 1);
    // Room start runs after the new room's instances were created.
    EXPECT_LT(std::find(gLog.begin(), gLog.end(), "Child:create"),
              std::find(gLog.begin(), gLog.end(), "Child:roomstart"));

    gLog.clear();
    rt.restartRoom();
    world.step();
    EXPECT_EQ(rt.count<Child>(), 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Child:destroy"), 1);
    EXPECT_TRUE(rt.exists(keeper->id));
}

// A type check answers for descendants too, follows a change of type, and takes a missing instance.
TEST_F(RuntimeTest, AnInstanceIsTakenAsItsTypeOrAnAncestorOnly) {
    Child* child = rt.create<Child>(0, 0);
    Other* other = rt.create<Other>(0, 0);
    eng::Instance* asChild = child;
    EXPECT_EQ(rt.as<Probe>(asChild), child);
    EXPECT_EQ(rt.as<Child>(asChild), child);
    EXPECT_EQ(rt.as<Other>(asChild), nullptr);
    EXPECT_EQ(rt.as<Probe>(static_cast<eng::Instance*>(other)), nullptr);
    EXPECT_EQ(rt.as<Probe>(static_cast<const eng::Instance*>(nullptr)), nullptr);
    Other* changed = rt.changeType<Other>(*child);
    EXPECT_EQ(rt.as<Probe>(static_cast<eng::Instance*>(changed)), nullptr);
    EXPECT_EQ(rt.as<Other>(static_cast<const eng::Instance*>(changed)), changed);
}

// A type's lists are kept between frames; a type met only later, in between others, still joins the lists of
// its ancestors, once.
TEST_F(RuntimeTest, ATypeMetLaterJoinsTheListsOfItsAncestors) {
    rt.create<Probe>(0, 0);
    EXPECT_EQ(rt.count<Probe>(), 1);
    EXPECT_EQ(rt.count<Child>(), 0);
    rt.create<Other>(0, 0);
    rt.create<Child>(0, 0);
    EXPECT_EQ(rt.count<Probe>(), 2);
    EXPECT_EQ(rt.count<Child>(), 1);
    EXPECT_EQ(rt.count<Other>(), 1);
    rt.create<Box>(0, 0);
    EXPECT_EQ(rt.count<Probe>(), 2);
    EXPECT_EQ(rt.count<eng::Instance>(), 4);
}

// Two runtimes, one after the other in the same storage, that meet their types in opposite orders: the
// second must count from its own type lists, not from the first one's slot numbers.
TEST(RuntimeReuse, ARuntimeBuiltWhereAnotherStoodKeepsItsOwnTypeLists) {
    TempDir dir;
    // Raw memory instead of two local variables makes both runtimes certain to have the same
    // address. The destructors must be called by hand, and the first has to run before the second
    // runtime is built.
    alignas(eng::Runtime) unsigned char storage[sizeof(eng::Runtime)];
    auto* first = new (storage) eng::Runtime({.dataDir = dir.path()});
    first->create<Other>(0, 0);
    first->create<Box>(0, 0);
    EXPECT_EQ(first->count<Box>(), 1);
    first->~Runtime();
    auto* second = new (storage) eng::Runtime({.dataDir = dir.path()});
    // Box is met first here and second above. With the first runtime's numbering, the count of Box
    // would come from the list of Other and give 1, not 2.
    second->create<Box>(0, 0);
    second->create<Box>(0, 0);
    second->create<Other>(0, 0);
    EXPECT_EQ(second->count<Box>(), 2);
    EXPECT_EQ(second->count<Other>(), 1);
    second->~Runtime();
}

TEST_F(RuntimeTest, TypeChangeKeepsIdAndPositionAndRunsTheNewCreate) {
    Probe* p = rt.create<Probe>(40, 50);
    p->alarm[1] = 9;
    const eng::InstanceId id = p->id;
    Other* o = rt.changeType<Other>(*p);
    EXPECT_EQ(o->id, id);
    EXPECT_EQ(o->x, 40);
    EXPECT_EQ(o->alarm[1], 9);
    EXPECT_EQ(o->created, 1);
    EXPECT_EQ(rt.find<Other>(id), o);
    EXPECT_EQ(rt.find<Probe>(id), nullptr);
    EXPECT_FALSE(rt.exists<Probe>());
    gLog.clear();
    world.step();
    EXPECT_TRUE(gLog.empty());  // the old object neither runs nor is destroyed
    EXPECT_EQ(rt.count<Other>(), 1);
}

// Lookups by id and of the first instance of a type answer from kept tables; every way the live set
// changes must show in them at once, in this runtime and not in another.
TEST_F(RuntimeTest, LookupsFollowCreationDestructionAndTypeChanges) {
    Other* a = rt.create<Other>(0, 0);
    Box* b = rt.create<Box>(0, 0);
    Other* c = rt.create<Other>(0, 0);
    const eng::InstanceId ida = a->id, idb = b->id, idc = c->id;
    EXPECT_EQ(rt.first<Other>(), a);
    EXPECT_EQ(rt.find(idb), b);
    a->destroy();
    EXPECT_EQ(rt.find(ida), nullptr);
    EXPECT_EQ(rt.first<Other>(), c);
    Other* changed = rt.changeType<Other>(*b);
    EXPECT_EQ(rt.first<Other>(), changed) << "the changed one was made before c";
    EXPECT_EQ(rt.first<Box>(), nullptr);
    EXPECT_EQ(rt.find(idb), changed);
    world.step();  // the dead are compacted away
    EXPECT_EQ(rt.find(ida), nullptr);
    EXPECT_EQ(rt.find(idb), changed);
    EXPECT_EQ(rt.find(idc), c);
    EXPECT_EQ(rt.find(idc + 1000), nullptr);
    EXPECT_EQ(rt.instanceCount(), 2);
    {
        // Lives beside the outer world and dies at the end of the block; neither its instances nor
        // its end may show in the outer tables.
        TestWorld other(TestWorld::Options{.boot = false});
        EXPECT_EQ(other.rt().first<Other>(), nullptr);
        Other* there = other.rt().create<Other>(0, 0);
        EXPECT_EQ(other.rt().first<Other>(), there);
    }
    EXPECT_EQ(rt.first<Other>(), changed);
    changed->destroy();
    c->destroy();
    EXPECT_EQ(rt.first<Other>(), nullptr);
    EXPECT_EQ(rt.instanceCount(), 0);
}

TEST_F(RuntimeTest, CopyIsAValueCopyWithANewId) {
    Other* o = rt.create<Other>(1, 2);
    o->depth = 33;
    // The copy comes back as the base type, so the cast also checks that the real type was kept.
    auto* copy = dynamic_cast<Other*>(rt.copy(*o, 10, 20));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->id, o->id);
    EXPECT_EQ(copy->depth, 33);
    EXPECT_EQ(copy->created, 1);  // copied, not created again
    EXPECT_EQ(copy->x, 10);
    EXPECT_EQ(rt.count<Other>(), 2);
}

TEST_F(RuntimeTest, MotionGravityAndPreviousPosition) {
    Other* o = rt.create<Other>(100, 100);
    // Direction 90 points up, and y grows downwards, so the vertical speed starts at -4. Gravity
    // adds 1 before the move: -3, which takes y from 100 to 97. With a horizontal speed of 3 the
    // speed is then the root of 18.
    o->setMotion(90, 4);
    o->gravity = 1;
    world.step();
    EXPECT_NEAR(o->x, 100, 1e-9);
    EXPECT_NEAR(o->y, 100 - 4 + 1, 1e-9);
    EXPECT_EQ(o->yprevious, 100);
    EXPECT_NEAR(o->vspeed(), -3, 1e-9);
    o->setHspeed(3);
    EXPECT_NEAR(o->speed(), std::hypot(3, 3), 1e-9);
}

TEST_F(RuntimeTest, CollisionEventsFireEveryFrameWhileRotatedBoxesTrulyOverlap) {
    const eng::SpriteId square = rt.sprites().add(
        {.name = "sq", .width = 100, .height = 100, .xorigin = 50, .yorigin = 50, .box = {0, 0, 100, 100}});
    rt.registerCollision<Box, Other>();
    Box* box = rt.create<Box>(0, 0);
    box->sprite = square;
    // The square reaches 50 px from its centre on both axes; turned by 45 degrees, its corners lie
    // 50 times the root of 2, or 70.7, away.
    box->angle = 45;
    Other* near = rt.create<Other>(75, 75);  // inside the square's bounds, outside the diamond
    near->sprite = square;
    // A fifth of 100 px: this box spans 65 to 85 on both axes. Its nearest corner (65, 65) lies
    // inside the diamond's bounds, which end at 70.7, but the diamond holds only points with |x| +
    // |y| up to 70.7, and 130 is far beyond.
    near->xscale = near->yscale = 0.2;
    Other* hit = rt.create<Other>(60, 0);  // the diamond reaches x = 70.7
    hit->sprite = square;
    hit->xscale = hit->yscale = 0.2;
    world.step(3);
    EXPECT_EQ(box->touched, (std::vector<eng::InstanceId>{hit->id, hit->id, hit->id}));
}

TEST_F(RuntimeTest, APairRegisteredTwiceOrInsideAnEventFiresOncePerFrame) {
    struct Registrar : eng::Object<Registrar, Box> {
        void onCollision(eng::Instance& other) override {
            Box::onCollision(other);
            // Adds to the list of pairs while the runtime walks it. The event for this reversed
            // pair goes to Other, which records nothing, so r still counts one per frame.
            rt().registerCollision<Other, Box>();  // inside the walk of the pairs
        }
    };
    const eng::SpriteId square =
        rt.sprites().add({.name = "sq", .width = 10, .height = 10, .box = {0, 0, 10, 10}});
    rt.registerCollision<Registrar, Other>();
    rt.registerCollision<Registrar, Other>();
    Registrar* r = rt.create<Registrar>(0, 0);
    r->sprite = square;
    Other* o = rt.create<Other>(5, 5);
    o->sprite = square;
    world.step(2);
    EXPECT_EQ(r->touched, (std::vector<eng::InstanceId>{o->id, o->id}));
}

// Boxes and the lists of who may meet whom are kept from frame to frame while nothing moves or is made: a
// sprite's record replaced under its name (a downloaded picture) must still change what a standing box meets.
TEST_F(RuntimeTest, AStandingBoxFollowsItsSpritesNewRecord) {
    const eng::SpriteId square =
        rt.sprites().add({.name = "sq", .width = 10, .height = 10, .box = {0, 0, 10, 10}});
    rt.registerCollision<Box, Other>();
    Box* box = rt.create<Box>(0, 0);
    box->sprite = square;
    Other* beyond = rt.create<Other>(50, 0);
    beyond->sprite = square;
    world.step(2);
    EXPECT_TRUE(box->touched.empty());
    rt.sprites().add({.name = "sq", .width = 100, .height = 10, .box = {0, 0, 100, 10}});
    world.step();
    EXPECT_EQ(box->touched, (std::vector<eng::InstanceId>{beyond->id}));
}

TEST_F(RuntimeTest, HugeBoxesMeetSmallOnesInTheBroadPhase) {
    const eng::SpriteId square =
        rt.sprites().add({.name = "sq", .width = 10, .height = 10, .box = {0, 0, 10, 10}});
    rt.registerCollision<Box, Other>();
    rt.registerCollision<Other, Box>();
    Box* wall = rt.create<Box>(-5000, -5000);
    wall->sprite = square;
    wall->xscale = wall->yscale = 2000;  // 20,000 px across: too big for the grid's cells
    Other* small = rt.create<Other>(300, 300);
    small->sprite = square;
    world.step();
    EXPECT_EQ(wall->touched, (std::vector<eng::InstanceId>{small->id}));
}

// Few boxes are tested one by one, a crowd goes through the grid's cells; both must report the same
// overlaps, each once and in creation order, the huge box among them.
TEST_F(RuntimeTest, SmallGroupsAndCrowdsMeetTheSameOverlaps) {
    const eng::SpriteId square =
        rt.sprites().add({.name = "sq", .width = 10, .height = 10, .box = {0, 0, 10, 10}});
    rt.registerCollision<Box, Other>();
    // With 6 others only the huge one, i = 4, meets the box. With 90 the row at y = 0 also reaches
    // it where 85 < x < 495: i = 12, 15, 18 and 21, at x = 144, 255, 366 and 477.
    for (int crowd : {6, 90}) {
        Box* box = rt.create<Box>(95, -20);
        box->sprite = square;
        box->xscale = 40;  // 400 px across: several cells
        // 10 px times 4 from y = -20 gives a band from -20 to 20: boxes at y = 0 lie in it, those
        // at 200 do not.
        box->yscale = 4;
        std::vector<eng::InstanceId> expected;
        for (int i = 0; i < crowd; ++i) {
            // Every third sits in the box's band, spread over x; the rest lie below it.
            const double x = i * 37.0 - 300, y = i % 3 == 0 ? 0 : 200;
            Other* o = rt.create<Other>(x, y);
            o->sprite = square;
            if (i == 4) {
                o->xscale = o->yscale = 3000;  // far too big for the cells: the shared cell
                o->x = o->y = -15000;
            }
            const bool meets = i == 4 || (y == 0 && x + 10 > 95 && x < 495);
            if (meets) expected.push_back(o->id);
        }
        world.step();
        EXPECT_EQ(box->touched, expected) << crowd << " others";
        rt.with<Other>([](Other& o) { o.destroy(); });
        box->destroy();
        world.step();
    }
}

TEST_F(RuntimeTest, MirroredOriginFlipsTheBoxAcrossX) {
    const eng::SpriteId blade = rt.sprites().add(
        {.name = "blade", .width = 100, .height = 10, .xorigin = 0, .yorigin = 5, .box = {0, 0, 100, 10}});
    Other* o = rt.create<Other>(0, 0);
    o->sprite = blade;
    EXPECT_EQ(rt.atPoint<Other>(50, 0), o);
    EXPECT_EQ(rt.atPoint<Other>(-50, 0), nullptr);
    // The origin is at the left end of the blade, so it covers x from 0 to 100, and a negative
    // scale turns that into -100 to 0.
    o->xscale = -1;
    EXPECT_EQ(rt.atPoint<Other>(50, 0), nullptr);
    EXPECT_EQ(rt.atPoint<Other>(-50, 0), o);
    o->xscale = 1;
    o->angle = 90;  // counter-clockwise with y down: the blade points up
    EXPECT_EQ(rt.atPoint<Other>(0, -50), o);
    EXPECT_EQ(rt.alongLine<Other>(-10, -60, 10, -60), o);
    EXPECT_EQ(rt.inBox<Other>({-5, 10, 5, 20}), nullptr);
}

TEST_F(RuntimeTest, AnimationEndFiresWhenTheFramesWrap) {
    struct Anim : eng::Object<Anim> {
        int ends = 0;
        void onAnimationEnd() override { ++ends; }
    };
    const struct {
        const char* name;
        int frames;
        double speed;
        int steps, ends;
        double frame;
    } cases[] = {
        {"half a frame a step", 4, 0.5, 8, 1, 0},
        {"a picture of one frame wraps each step", 1, 0.75, 4, 3, 0},
        {"more than a round in one step", 4, 9, 1, 1, 1},
        {"backwards", 4, -1.5, 2, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::SpriteId anim =
            rt.sprites().add({.name = c.name, .width = 8, .height = 8, .frames = c.frames});
        Anim* a = rt.create<Anim>(0, 0);
        a->sprite = anim;
        a->frameSpeed = c.speed;
        world.step(c.steps);
        EXPECT_EQ(a->ends, c.ends);
        EXPECT_NEAR(a->frame, c.frame, 1e-9);
        a->destroy();
    }
}

TEST_F(RuntimeTest, DrawOrderFollowsDepthLargestFirst) {
    drawFrames();
    std::vector<int> order;
    for (int depth : {5, -3, 10, 0}) {
        Probe* p = rt.create<Probe>(0, 0);
        p->depth = depth;
        p->atDraw = [&order](Probe& self) { order.push_back(self.depth); };
    }
    world.step();
    EXPECT_EQ(order, (std::vector<int>{10, 5, 0, -3}));
}

// Drawing changes no game state: a frame whose renderer keeps nothing skips the draw handlers, and the
// frame's other phases run all the same.
TEST_F(RuntimeTest, AFrameIsDrawnOnlyForARendererThatKeepsSomething) {
    rt.create<Probe>(0, 0);
    gLog.clear();
    world.step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"Probe:begin", "Probe:step", "Probe:end"}));
    drawFrames();
    gLog.clear();
    world.step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"Probe:begin", "Probe:step", "Probe:end", "Probe:draw"}));
}

TEST_F(RuntimeTest, ParticleSystemsDrawAmongInstancesByDepth) {
    auto& recorder = dynamic_cast<eng::HeadlessRenderer&>(rt.renderer());
    recorder.setRecording(true);
    // Same depth as one of the probes, so the test also fixes the tie: the particles come before
    // the instance.
    const eng::ParticleSystemId system = rt.particles().createSystem(5);
    const eng::ParticleTypeId type = rt.particles().createType();
    rt.particles().emit(system, type, 0, 0, 1, rt.random());
    for (int depth : {10, 5, 0}) {
        Probe* p = rt.create<Probe>(0, 0);
        p->depth = depth;
        p->atDraw = [](Probe& self) {
            // The depth travels in the alpha argument, a number the recorder keeps with the call,
            // so the list below can tell the lines apart.
            self.rt().renderer().drawLine(0, 0, 1, 1, 1, eng::kWhite, self.depth);
        };
    }
    world.step();
    std::vector<std::string> order;
    for (const auto& call : recorder.calls()) {
        order.push_back(call.kind == eng::DrawCall::Kind::Line ? std::to_string(static_cast<int>(call.alpha))
                                                               : "particle");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"10", "particle", "5", "0"}));
}

TEST_F(RuntimeTest, ClearedInputShowsNoPressToLaterReaders) {
    world.input().keyDown(eng::Key::P);
    // Both start with the value that fails, so a hook that never ran cannot pass.
    bool early = false, late = true;
    Probe* p = rt.create<Probe>(0, 0);
    p->atBegin = [&](Probe& self) {
        early = self.rt().input().keyPressed(eng::Key::P);
        self.rt().input().clear();
    };
    p->atStep = [&](Probe& self) { late = self.rt().input().keyPressed(eng::Key::P); };
    world.step();
    EXPECT_TRUE(early);
    EXPECT_FALSE(late);
    // Clearing takes away the press of this frame but not the held state.
    EXPECT_TRUE(world.input().keyHeld(eng::Key::P));
}

}  // namespace
