#include "engine/Runtime.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

#include "engine/HeadlessRenderer.hpp"
#include "engine/Http.hpp"
#include "engine/TtfMetrics.hpp"

namespace eng {
namespace {

Runtime* gCurrent = nullptr;
// Every runtime alive, oldest first: when the current one goes, the newest of the others takes its place.
std::vector<Runtime*> gAlive;

bool alive(const Runtime* rt) {
    return std::find(gAlive.begin(), gAlive.end(), rt) != gAlive.end();
}

// Broad phase for collision events: B's boxes, and for a crowd a uniform grid of them. The grid is an
// open-addressed table of cells, each the head of a chain of (entry, next) links in one list, rather than
// a map of vectors, so refilling it allocates nothing once its storage has grown to the crowd.
class BoxGrid {
  public:
    static constexpr double kCell = 128.0;
    // Up to this many boxes, testing each is cheaper than filling cells.
    static constexpr std::size_t kDirectLimit = 32;
    struct Entry {
        Instance* inst;
        OrientedBox box;
        Rect bounds;
    };
    void add(Instance* inst, const OrientedBox& box) { entries_.push_back({inst, box, box.bounds()}); }
    // Called once every box is in, before the first query.
    void seal() {
        links_.clear();
        if (entries_.size() <= kDirectLimit) return;
        // Kept at most half full, so that a search always meets a free slot.
        std::size_t touches = 0;
        for (const Entry& entry : entries_)
            forCells(entry.bounds, [&](std::int64_t) { ++touches; });
        std::size_t size = 64;
        while (size < 2 * touches)
            size *= 2;
        table_.assign(size, Cell{});
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            forCells(entries_[i].bounds, [&](std::int64_t key) {
                Cell& cell = cellFor(key);
                links_.push_back({static_cast<int>(i), cell.head});
                cell.head = static_cast<int>(links_.size()) - 1;
            });
        }
    }
    void clear() { entries_.clear(); }
    // Calls fn for each entry whose bounds meet r, each once, in insertion order.
    template <class Fn>
    void query(const Rect& r, std::vector<int>& scratch, Fn&& fn) const {
        if (entries_.size() <= kDirectLimit) {
            for (const Entry& entry : entries_) {
                if (rectsOverlap(entry.bounds, r)) fn(entry);
            }
            return;
        }
        if (!gatherInOrder(r, scratch)) {
            scratch.resize(entries_.size());
            for (std::size_t i = 0; i < scratch.size(); ++i)
                scratch[i] = static_cast<int>(i);
        }
        for (int index : scratch) {
            if (rectsOverlap(entries_[index].bounds, r)) fn(entries_[index]);
        }
    }
    // Calls fn for inst's entry when there is one and its bounds meet r, as query would.
    template <class Fn>
    void queryOne(const Instance* inst, const Rect& r, Fn&& fn) const {
        if (!inst) return;
        // Entries go in by creation order, which is id order.
        const auto at =
            std::lower_bound(entries_.begin(), entries_.end(), inst->id,
                             [](const Entry& entry, InstanceId id) { return entry.inst->id < id; });
        if (at != entries_.end() && at->inst == inst && rectsOverlap(at->bounds, r)) fn(*at);
    }
    bool empty() const { return entries_.empty(); }
    // Whether the grid still holds exactly these instances' boxes, in this order; boxOf(inst, box) gives an
    // instance's box now, false for none.
    template <class BoxOf>
    bool holds(const std::vector<Instance*>& insts, BoxOf&& boxOf) const {
        std::size_t next = 0;
        OrientedBox box;
        for (Instance* inst : insts) {
            const bool has = boxOf(*inst, box);
            const bool had = next < entries_.size() && entries_[next].inst == inst;
            if (has != had) return false;
            if (has && !sameBox(box, entries_[next++].box)) return false;
        }
        return next == entries_.size();
    }

  private:
    template <class Fn>
    static void forCells(const Rect& r, Fn&& fn) {
        const double x0 = std::floor(r.left / kCell), x1 = std::floor(r.right / kCell);
        const double y0 = std::floor(r.top / kCell), y1 = std::floor(r.bottom / kCell);
        // A huge or far-away box would touch millions of cells: put it in one shared cell instead.
        const bool far =
            std::fabs(x0) > 1e9 || std::fabs(x1) > 1e9 || std::fabs(y0) > 1e9 || std::fabs(y1) > 1e9;
        if (far || (x1 - x0 + 1) * (y1 - y0 + 1) > 256) {
            fn(kShared);
            return;
        }
        for (auto cy = static_cast<std::int64_t>(y0); cy <= static_cast<std::int64_t>(y1); ++cy) {
            for (auto cx = static_cast<std::int64_t>(x0); cx <= static_cast<std::int64_t>(x1); ++cx) {
                fn((cy << 32) ^ (cx & 0xFFFFFFFF));
            }
        }
    }
    struct Cell {
        std::int64_t key = 0;
        int head = -1;  // the cell's first link; -1: the slot is free
    };
    struct Link {
        int entry;
        int next;
    };
    const Link& linkAt(int link) const { return links_[static_cast<std::size_t>(link)]; }
    std::size_t slotOf(std::int64_t key) const {
        const auto mixed = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> 32) & (table_.size() - 1);
    }
    // Where key's cell is, or the free slot it would take (the table always has free slots).
    std::size_t probe(std::int64_t key) const {
        std::size_t at = slotOf(key);
        while (table_[at].head >= 0 && table_[at].key != key)
            at = (at + 1) & (table_.size() - 1);
        return at;
    }
    // The cell of key, claimed when it is not in the table yet.
    Cell& cellFor(std::int64_t key) {
        Cell& cell = table_[probe(key)];
        cell.key = key;
        return cell;
    }
    static bool sameBox(const OrientedBox& a, const OrientedBox& b) {
        return a.axisAligned == b.axisAligned &&
               std::equal(a.corners.begin(), a.corners.end(), b.corners.begin(),
                          [](const Vec2& p, const Vec2& q) { return p.x == q.x && p.y == q.y; });
    }
    // The entries of the cells r touches and of the shared cell, each once, in insertion order; false when
    // r is so large that it stands for every entry. Each cell's chain runs from its newest entry down, so
    // the chains are merged from the top and the result read backwards: no sort for a box in a crowd.
    bool gatherInOrder(const Rect& r, std::vector<int>& out) const {
        heads_.clear();
        bool huge = false;
        forCells(r, [&](std::int64_t key) {
            if (key == kShared) huge = true;
            heads_.push_back(table_[probe(key)].head);
        });
        if (huge) return false;
        heads_.push_back(table_[probe(kShared)].head);
        out.clear();
        for (;;) {
            int top = -1;
            for (const int link : heads_) {
                if (link >= 0) top = std::max(top, linkAt(link).entry);
            }
            if (top < 0) break;
            out.push_back(top);
            for (int& link : heads_) {
                if (link >= 0 && linkAt(link).entry == top) link = linkAt(link).next;
            }
        }
        std::reverse(out.begin(), out.end());
        return true;
    }
    static constexpr std::int64_t kShared = INT64_MIN;
    std::vector<Entry> entries_;
    std::vector<Cell> table_;
    std::vector<Link> links_;
    mutable std::vector<int> heads_;  // a query's cursors, one per chain, kept for their storage
};

}  // namespace

// One type of the pairs: its live instances, kept while the population stands (it often does for many
// frames), and, for a type met as a pair's B, its grid, kept for the later pairs with the same B (the
// fighters meet weapons, hitboxes and shots in turn) and the later frames. The grid is built again only when
// the set of live instances changed or one of the boxes moved.
struct PairSide {
    std::type_index type = typeid(void);
    std::uint64_t population = 0;
    bool built = false;
    std::vector<Instance*> live;
    BoxGrid grid;
};

struct CollisionScratch {
    std::vector<int> found;
    std::deque<PairSide> sides;  // one per type of a pair, a handful; a deque, as a pass holds two at once
    // By pair (A, B), found once: comparing type names every frame costs more than the rest of a quiet pass.
    std::vector<std::array<PairSide*, 2>> ofPair;
    PairSide& sideOf(std::type_index type) {
        for (PairSide& side : sides) {
            if (side.type == type) return side;
        }
        sides.emplace_back().type = type;
        return sides.back();
    }
};

Runtime::Runtime(Options options) : options_(std::move(options)), random_(options_.seed) {
    debug_.setVerbose(options_.verbose);
    files_ = std::make_unique<FileStore>(options_.dataDir, &debug_);
    renderer_ = std::make_unique<HeadlessRenderer>(makeTextMetrics(&fonts_, &debug_));
    rendererRaw_ = renderer_.get();
    audio_ = std::make_unique<Audio>(&debug_);
    collisionScratch_ = std::make_unique<CollisionScratch>();
    input_.setMouseIsTouch(!options_.platform.mobile);
    gAlive.push_back(this);
    gCurrent = this;
}

Runtime::~Runtime() {
    // Before the queue it posts into: transfers still in flight are cancelled, not waited for, so closing
    // the game never hangs on a slow server.
    http_.reset();
    // Instances may reach the runtime from their destructors; it is current until they are gone.
    {
        const Scope entered(*this);
        all_.clear();
        graveyard_.clear();
        slots_.clear();
    }
    std::erase(gAlive, this);
    if (gCurrent == this) gCurrent = gAlive.empty() ? nullptr : gAlive.back();
}

Runtime::Scope::Scope(Runtime& rt) : outer_(gCurrent) {
    gCurrent = &rt;
}

Runtime::Scope::~Scope() {
    if (alive(outer_)) gCurrent = outer_;
}

// One counter for the whole process: numbers start at 0 and are not handed out twice, even to
// different threads.
std::size_t Runtime::nextGameDataSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// Needs a living runtime, as the pointer is not tested; hasCurrent answers that first.
Runtime& Runtime::current() {
    return *gCurrent;
}
bool Runtime::hasCurrent() {
    return gCurrent != nullptr;
}

// Created on first use, so a game that makes no request has nothing to wait for in the destructor.
Http& Runtime::http() {
    if (!http_) http_ = std::make_unique<Http>(async_);
    return *http_;
}

void Runtime::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
    // rendererRaw_ has to follow each change of renderer_, or it would point to the renderer just
    // freed.
    rendererRaw_ = renderer_.get();
}
void Runtime::setAudio(std::unique_ptr<Audio> audio) {
    audio_ = std::move(audio);
}

// ---------------------------------------------------------------- instances

void Runtime::adopt(std::unique_ptr<Instance> owned, int slot, double x, double y) {
    Instance* inst = owned.get();
    // Ids only rise, so appending keeps all_ and the slot lists sorted by id. The binary searches
    // in indexOf and removeFromSlot depend on that.
    inst->id = nextId_++;
    inst->x = inst->xprevious = inst->xstart = x;
    inst->y = inst->yprevious = inst->ystart = y;
    inst->runtime_ = this;
    inst->alive_ = true;
    byId_.emplace(inst->id, inst);
    // Makes remembered answers of find out of date, including a "not found" for this id.
    population_ = nextPopulation();
    all_.push_back(std::move(owned));
    insertIntoSlot(inst, slot);
}

// A new instance has the highest id and is simply appended. One that comes from replace keeps an
// older id and has to be inserted in the middle.
void Runtime::insertIntoSlot(Instance* inst, int slot) {
    inst->typeSlot_ = slot;
    auto& list = slotLists_[slot];
    if (list.empty() || list.back()->id < inst->id) {
        list.push_back(inst);
        return;
    }
    auto at = std::lower_bound(list.begin(), list.end(), inst->id,
                               [](const Instance* a, InstanceId id) { return a->id < id; });
    list.insert(at, inst);
}

void Runtime::removeFromSlot(Instance* inst) {
    auto& list = slotLists_[inst->typeSlot_];
    auto at = std::lower_bound(list.begin(), list.end(), inst->id,
                               [](const Instance* a, InstanceId id) { return a->id < id; });
    // Compares the pointer as well as the id, because during a replacement two objects carry the
    // same id.
    if (at != list.end() && *at == inst) list.erase(at);
}

// Clears alive_ before onDestroy, so a handler that destroys the same instance again returns at
// once. From here find no longer sees the instance, but the object stays in all_ and its slot list
// until compact.
void Runtime::destroy(Instance& inst) {
    if (!inst.alive_ || inst.runtime_ != this) return;
    inst.alive_ = false;
    byId_.erase(inst.id);
    population_ = nextPopulation();
    needsCompaction_ = true;
    inst.onDestroy();
}

// Expects an instance that is still in all_; for another one the result is merely the place where
// its id would go.
std::size_t Runtime::indexOf(const Instance& inst) const {
    auto at = std::lower_bound(all_.begin(), all_.end(), inst.id,
                               [](const std::unique_ptr<Instance>& a, InstanceId id) { return a->id < id; });
    return static_cast<std::size_t>(at - all_.begin());
}

// Swaps the object behind an id while references by id stay valid. onDestroy is not called, since
// for the rest of the game the instance lives on.
void Runtime::replace(Instance& old, std::unique_ptr<Instance> owned, int slot) {
    if (!old.alive_ || old.runtime_ != this) return;
    Instance* inst = owned.get();
    // Copies only the Instance part: id, position, runtime and the like. It must happen while old
    // is still alive, or the new object would start out dead.
    static_cast<Instance&>(*inst) = static_cast<const Instance&>(old);
    const std::size_t index = indexOf(old);
    removeFromSlot(&old);
    old.alive_ = false;
    // The old object may be running one of its own handlers, so it is parked until compact instead
    // of being freed here.
    graveyard_.push_back(std::move(all_[index]));
    // Same index and same id, so the order of all_ is unchanged.
    all_[index] = std::move(owned);
    byId_[inst->id] = inst;
    insertIntoSlot(inst, slot);
    population_ = nextPopulation();
}

Instance* Runtime::copy(const Instance& source, double x, double y) {
    if (!source.alive_) return nullptr;
    std::unique_ptr<Instance> owned = source.clone();
    Instance* inst = owned.get();
    const int slot = source.typeSlot_;
    // The pointer taken before the move stays valid, as only ownership changes hands. adopt gives
    // the copy its own id and sets its previous position to x and y, which is why the source's
    // values are put back afterwards.
    adopt(std::move(owned), slot, x, y);
    inst->xprevious = source.xprevious;
    inst->yprevious = source.yprevious;
    return inst;
}

// Shared by all runtimes and never repeated, so a matching number means the same runtime with the
// same set of instances. The first value is 1.
std::uint64_t Runtime::nextPopulation() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

Instance* Runtime::find(InstanceId id) const {
    // Fighters look up the same weapons and owners many times a frame.
    FoundById& memo = foundById_[static_cast<std::size_t>(id) % foundById_.size()];
    // Ids that differ by a multiple of the table's size share an entry, so the id must match too.
    // Any change of population outdates all entries at once without clearing them.
    if (memo.population == population_ && memo.id == id) return memo.inst;
    auto found = byId_.find(id);
    Instance* inst = found == byId_.end() ? nullptr : found->second;
    memo = {.id = id, .population = population_, .inst = inst};
    return inst;
}

// Each slot's list is in creation order already, so the lists are merged rather than sorted.
void Runtime::collectInto(const std::vector<int>& slots, std::vector<Instance*>& out) const {
    out.clear();
    runEnds_.clear();
    for (int slot : slots) {
        for (Instance* inst : slotLists_[slot]) {
            if (inst->alive_) out.push_back(inst);
        }
        // Records where each slot's stretch of `out` ends and skips slots that added nothing:
        // slots with 3, 0 and 2 living instances give the ends 3 and 5.
        if (runEnds_.empty() ? !out.empty() : out.size() > runEnds_.back()) runEnds_.push_back(out.size());
    }
    const auto created = [](const Instance* a, const Instance* b) { return a->id < b->id; };
    // Each pass merges neighbouring runs two by two. Ends 3, 5, 9 become 5, 9, with the odd run
    // copied as it is, and the next pass leaves 9 alone: one sorted list.
    while (runEnds_.size() > 1) {
        mergeScratch_.clear();
        mergedEnds_.clear();
        for (std::size_t run = 0; run < runEnds_.size(); run += 2) {
            const auto from = out.begin() + static_cast<std::ptrdiff_t>(run == 0 ? 0 : runEnds_[run - 1]);
            const auto middle = out.begin() + static_cast<std::ptrdiff_t>(runEnds_[run]);
            const auto to = run + 1 < runEnds_.size()
                                ? out.begin() + static_cast<std::ptrdiff_t>(runEnds_[run + 1])
                                : middle;
            std::merge(from, middle, middle, to, std::back_inserter(mergeScratch_), created);
            mergedEnds_.push_back(mergeScratch_.size());
        }
        out.swap(mergeScratch_);
        runEnds_.swap(mergedEnds_);
    }
}

std::vector<std::pair<std::string, int>> Runtime::instanceCounts() const {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& list : slotLists_) {
        int n = 0;
        std::string_view name;
        for (const Instance* inst : list) {
            // Dead instances stay listed until compact, so they are left out here.
            if (!inst->alive_) continue;
            ++n;
            name = inst->typeName();
        }
        if (n > 0) out.emplace_back(std::string(name), n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

int Runtime::instanceCount() const {
    // destroy erases from byId_ at once, so its size is the number of living instances.
    return static_cast<int>(byId_.size());
}

// ---------------------------------------------------------------- rooms

void Runtime::addRoom(RoomInfo room) {
    // A room with a known id replaces the earlier one in place; there is never a second entry for
    // it.
    for (auto& existing : rooms_) {
        if (existing.id == room.id) {
            existing = std::move(room);
            return;
        }
    }
    rooms_.push_back(std::move(room));
}

// The result points into rooms_, so it should not be kept across addRoom, which may overwrite or
// move entries.
const RoomInfo* Runtime::roomInfo(RoomId id) const {
    for (const auto& room : rooms_) {
        if (room.id == id) return &room;
    }
    return nullptr;
}

const std::string& Runtime::roomName() const {
    // Static, so the returned reference stays valid when there is no current room.
    static const std::string none;
    const RoomInfo* info = roomInfo(room_);
    return info ? info->name : none;
}

void Runtime::startRoom(RoomId id) {
    const RoomInfo* info = roomInfo(id);
    if (!info) {
        debug_.write("Runtime: no room " + std::to_string(id));
        return;
    }
    // Set before build, so code run by it already sees the new room as the current one.
    room_ = id;
    // Every room opens with the view at its own top-left corner; whatever follows a target moves it from
    // there. A view left where the last room had it would place the new room's scene off screen.
    view_.x = 0;
    view_.y = 0;
    if (info->build) info->build(*this);
    // After build, so that both the new instances and the persistent ones carried over are told.
    visitAll([](Instance& inst) { inst.onRoomStart(); });
}

// Only notes the wish; the change happens near the end of runFrame. If asked twice in a frame, the
// last known room wins.
void Runtime::gotoRoom(RoomId id) {
    if (roomInfo(id))
        pendingRoom_ = id;
    else
        debug_.write("Runtime: no room " + std::to_string(id));
}

void Runtime::restartRoom() {
    pendingRoom_ = room_;
}

void Runtime::changeRoomIfAsked() {
    if (pendingRoom_ == kNoRoom) return;
    const RoomId next = pendingRoom_;
    // Cleared before any handler runs, so a request made in onRoomEnd, onDestroy or build is kept
    // for the next frame.
    pendingRoom_ = kNoRoom;
    // A separate pass before anything is destroyed, so each handler still finds the old room
    // complete.
    visitAll([](Instance& inst) { inst.onRoomEnd(); });
    visitAll([this](Instance& inst) {
        if (!inst.persistent) destroy(inst);
    });
    // Frees the old room's instances before the new one is built.
    compact();
    startRoom(next);
}

// ---------------------------------------------------------------- the frame

void Runtime::runFrame() {
    const Scope entered(*this);
    deliverAsync();
    visitAll([](Instance& inst) {
        inst.xprevious = inst.x;
        inst.yprevious = inst.y;
    });
    visitAll([](Instance& inst) { inst.onBeginStep(); });
    runAlarms();
    runMouseEvents();
    visitAll([](Instance& inst) { inst.onStep(); });
    runMotion();
    runCollisions();
    visitAll([](Instance& inst) { inst.onEndStep(); });
    runAnimation();
    particles_.update();
    audio_->update();
    // Drawing changes no game state, so a renderer that keeps nothing is not drawn for.
    if (renderer_->drawsAnything()) drawFrame();
    changeRoomIfAsked();
    input_.endFrame();
    compact();
    ++frame_;
    measureFps();
}

void Runtime::measureFps() {
    ++fpsFrames_;
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - fpsSince_).count();
    // Averages over at least a second instead of timing single frames: 61 frames in 1.02 seconds
    // give about 59.8.
    if (seconds < 1.0) return;
    fps_ = fpsFrames_ / seconds;
    fpsFrames_ = 0;
    fpsSince_ = now;
}

void Runtime::deliverAsync() {
    async_.drainInto(delivering_);
    for (AsyncEvent& event : delivering_) {
        // Done before delivery, so handlers find the sprite id already in the event.
        if (event.kind == AsyncEvent::Kind::Image) adoptPicture(event);
        if (event.kind != AsyncEvent::Kind::Platform && event.status < 0) {
            const auto reason = event.values.find("error");
            debug_.write("Http: request " + std::to_string(event.requestId) + " failed" +
                         (reason == event.values.end() ? std::string() : ": " + reason->second));
        }
        // Target 0 means everyone. An event for an instance that has gone since is dropped.
        if (event.target != 0) {
            if (Instance* inst = find(event.target)) inst->onAsync(event);
            continue;
        }
        visitAll([&](Instance& inst) { inst.onAsync(event); });
    }
}

// Turns a picture that arrived into a sprite with a single frame. The size is read before the
// pixels are moved out, and the event then keeps only the sprite id. A failed request leaves the
// event as it was.
void Runtime::adoptPicture(AsyncEvent& event) {
    if (!event.image || event.status < 0) return;
    SpriteInfo info;
    info.name = event.spriteName;
    info.width = event.image->width;
    info.height = event.image->height;
    event.sprite = sprites_.add(info);
    std::vector<Image> frames;
    frames.push_back(std::move(*event.image));
    event.image.reset();
    renderer_->setSpritePixels(event.sprite, std::move(frames));
}

void Runtime::runAlarms() {
    visitAll([](Instance& inst) {
        // Most instances have no timer running: one look at all twelve, before the ordered walk.
        if (std::none_of(inst.alarm.begin(), inst.alarm.end(), [](int left) { return left > 0; })) return;
        for (int n = 0; n < kAlarmCount && inst.alive_; ++n) {
            if (inst.alarm[n] <= 0) continue;
            if (--inst.alarm[n] == 0) {
                inst.alarm[n] = -1;
                inst.onAlarm(n);
            }
        }
    });
}

Pointer Runtime::pointer() const {
    const bool touch =
        !input_.mouseIsTouch() && (input_.touchPressed(0) || input_.touchHeld(0) || input_.touchReleased(0));
    if (touch) {
        return {input_.touchPressed(0), input_.touchHeld(0), input_.touchReleased(0),
                windowToRoom(input_.touchX(0), input_.touchY(0))};
    }
    return {input_.mousePressed(MouseButton::Left), input_.mouseHeld(MouseButton::Left),
            input_.mouseReleased(MouseButton::Left), windowToRoom(input_.mouseX(), input_.mouseY())};
}

void Runtime::runMouseEvents() {
    const Pointer p = pointer();
    if (!p.pressed && !p.held && !p.released) return;
    OrientedBox box;
    visitAll([&](Instance& inst) {
        if (!inst.mouseEvents) return;
        if (p.released) inst.onGlobalMouseReleased();
        if (!inst.alive_ || !inst.collisionBox(box) || !containsPoint(box, p.room.x, p.room.y)) return;
        if (p.pressed) inst.onMousePressed();
        if (p.held && inst.alive_) inst.onMouseHeld();
        if (p.released && inst.alive_) inst.onMouseReleased();
    });
}

void Runtime::runMotion() {
    visitAll([](Instance& inst) {
        if (inst.friction != 0 && inst.speed_ != 0) {
            // Friction stops at zero and never reverses: speed 0.3 with friction 0.5 gives 0, not
            // -0.2.
            const double s = inst.speed_ > 0 ? std::max(0.0, inst.speed_ - inst.friction)
                                             : std::min(0.0, inst.speed_ + inst.friction);
            inst.setSpeed(s);
        }
        if (inst.gravity != 0) inst.addMotion(inst.gravityDirection, inst.gravity);
        inst.x += inst.hspeed_;
        inst.y += inst.vspeed_;
    });
}

bool Runtime::passBox(const Instance& inst, OrientedBox& out) const {
    Instance::BoxMemo& memo = inst.boxMemo_;
    const SpriteId source = inst.mask != kNoSprite ? inst.mask : inst.sprite;
    const bool same = memo.sprites == sprites_.revision() && memo.source == source && memo.x == inst.x &&
                      memo.y == inst.y && memo.xscale == inst.xscale && memo.yscale == inst.yscale &&
                      memo.angle == inst.angle;
    if (!same) {
        // The memo starts at angle 0 with the turn of 0.
        const Turn turn = memo.angle == inst.angle ? memo.turn : turnFor(inst.angle);
        memo = {.sprites = sprites_.revision(),
                .source = source,
                .x = inst.x,
                .y = inst.y,
                .xscale = inst.xscale,
                .yscale = inst.yscale,
                .angle = inst.angle,
                .turn = turn};
        memo.has = inst.turnedBoxAt(inst.x, inst.y, turn, memo.box);
    }
    out = memo.box;
    return memo.has;
}

void Runtime::runCollisions() {
    if (collisionPairs_.empty()) return;
    CollisionScratch& scratch = *collisionScratch_;
    OrientedBox box;
    // By index, with both sides collected before any handler runs: a handler may register new pairs.
    const std::size_t pairs = collisionPairs_.size();
    const auto boxOf = [this](const Instance& inst, OrientedBox& out) { return passBox(inst, out); };
    if (scratch.ofPair.size() < pairs) scratch.ofPair.resize(pairs, {nullptr, nullptr});
    const auto sideOf = [&](PairSide*& known, std::type_index type,
                            const std::function<const std::vector<int>&()>& slots) -> PairSide& {
        if (!known) known = &scratch.sideOf(type);
        PairSide& side = *known;
        if (side.population != population_) {
            collectInto(slots(), side.live);
            side.population = population_;
            side.built = false;
        }
        return side;
    };
    for (std::size_t i = 0; i < pairs; ++i) {
        const Pair& pair = collisionPairs_[i];
        PairSide& side = sideOf(scratch.ofPair[i][1], pair.b, pair.slotsOfB);
        if (side.live.empty()) continue;
        const std::vector<Instance*>& selves = sideOf(scratch.ofPair[i][0], pair.a, pair.slotsOfA).live;
        // When no instance of A wants its overlaps, no handler of the pair runs that could change that.
        if (std::none_of(selves.begin(), selves.end(),
                         [](const Instance* self) { return self->alive_ && self->collisionsWanted(); })) {
            continue;
        }
        BoxGrid& grid = side.grid;
        if (!side.built || !grid.holds(side.live, boxOf)) {
            grid.clear();
            for (Instance* other : side.live) {
                if (passBox(*other, box)) grid.add(other, box);
            }
            grid.seal();
            side.built = true;
        }
        if (grid.empty()) continue;
        const auto dispatch = collisionPairs_[i].dispatch;
        const auto partnerOf = collisionPairs_[i].partnerOf;
        for (Instance* self : selves) {
            if (!self->alive_ || !self->collisionsWanted() || !passBox(*self, box)) continue;
            const auto meet = [&](const BoxGrid::Entry& entry) {
                if (entry.inst == self || !self->alive_ || !entry.inst->alive_) return;
                if (overlaps(box, entry.box)) dispatch(*self, *entry.inst);
            };
            if (const std::optional<const Instance*> partner = partnerOf(*this, *self)) {
                grid.queryOne(*partner, box.bounds(), meet);
            } else {
                grid.query(box.bounds(), scratch.found, meet);
            }
        }
    }
}

void Runtime::runAnimation() {
    visitAll([this](Instance& inst) {
        if (inst.sprite == kNoSprite || inst.frameSpeed == 0) return;
        const double frames = sprites_.info(inst.sprite).frames;
        inst.frame += inst.frameSpeed;
        if (inst.frame >= frames) {
            // Past the end by less than a round: the difference is exact and is what the remainder gives,
            // without the call every frame for each picture of one frame that animates.
            inst.frame = inst.frame < 2 * frames ? inst.frame - frames : std::fmod(inst.frame, frames);
            inst.onAnimationEnd();
        } else if (inst.frame < 0) {
            inst.frame = std::fmod(inst.frame, frames) + frames;
            if (inst.frame >= frames) inst.frame = 0;
            inst.onAnimationEnd();
        }
    });
}

void Runtime::drawFrame() {
    const Scope entered(*this);
    // Larger depths first, creation order among equals: a stable sort, done with std::sort on a key that
    // holds the creation order, since std::stable_sort takes a fresh buffer every call.
    drawKeys_.clear();
    visitAll([this](Instance& inst) {
        if (inst.visible) {
            drawKeys_.push_back({inst.depth, static_cast<std::uint32_t>(drawKeys_.size()), &inst});
        }
    });
    const auto drawnBefore = [](const DrawKey& a, const DrawKey& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.created < b.created;
    };
    // Depths seldom change from frame to frame, so the order usually stands already.
    if (!std::is_sorted(drawKeys_.begin(), drawKeys_.end(), drawnBefore)) {
        std::sort(drawKeys_.begin(), drawKeys_.end(), drawnBefore);
    }
    drawOrder_.clear();
    for (const DrawKey& key : drawKeys_)
        drawOrder_.push_back(key.inst);
    renderer_->beginFrame(windowW_, windowH_);
    renderer_->beginWorld(view_);
    // Instances created while drawing are drawn from the next frame on. Particle systems are drawn among
    // the instances by depth, behind instances of their own depth.
    particles_.depthsInto(particleDepths_);
    const std::vector<int>& depths = particleDepths_;
    std::size_t nextSystem = 0;
    for (Instance* inst : drawOrder_) {
        while (nextSystem < depths.size() && depths[nextSystem] >= inst->depth) {
            particles_.draw(*renderer_, depths[nextSystem++]);
        }
        if (inst->alive_ && inst->visible) inst->onDraw();
    }
    while (nextSystem < depths.size())
        particles_.draw(*renderer_, depths[nextSystem++]);
    for (Instance* inst : drawOrder_) {
        if (inst->alive_ && inst->visible) inst->onDrawEnd();
    }
    renderer_->beginOverlay(overlayW_, overlayH_);
    for (Instance* inst : drawOrder_) {
        if (inst->alive_ && inst->visible) inst->onDrawOverlay();
    }
    renderer_->endFrame();
}

void Runtime::compact() {
    // Emptied in any case, because replace fills it without asking for compaction.
    graveyard_.clear();
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    // The slot lists must be cleaned before all_: their test reads alive_ through pointers to
    // objects that erasing from all_ frees.
    for (auto& list : slotLists_) {
        std::erase_if(list, [](const Instance* inst) { return !inst->alive_; });
    }
    std::erase_if(all_, [](const std::unique_ptr<Instance>& inst) { return !inst->alive_; });
}

// ---------------------------------------------------------------- view

void Runtime::setWindowSize(int w, int h) {
    // At least 1, since windowToRoom and windowToOverlay divide by these; a minimised window may
    // report 0.
    windowW_ = std::max(1, w);
    windowH_ = std::max(1, h);
}

void Runtime::setOverlaySize(double w, double h) {
    overlayW_ = std::max(1.0, w);
    overlayH_ = std::max(1.0, h);
}

// Scales by the view's share of the window: with a window 800 wide and a view at x 100 and 400
// wide, window x 200 is room x 200.
Vec2 Runtime::windowToRoom(double wx, double wy) const {
    return {view_.x + wx / windowW_ * view_.w, view_.y + wy / windowH_ * view_.h};
}

// The overlay does not follow the view, so only the scale counts: x 480 in a window 960 wide is
// 240 on an overlay 480 wide.
Vec2 Runtime::windowToOverlay(double wx, double wy) const {
    return {wx / windowW_ * overlayW_, wy / windowH_ * overlayH_};
}

}  // namespace eng
