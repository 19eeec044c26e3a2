#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Async.hpp"
#include "engine/Audio.hpp"
#include "engine/Collision.hpp"
#include "engine/Debug.hpp"
#include "engine/Draw.hpp"
#include "engine/Files.hpp"
#include "engine/Input.hpp"
#include "engine/Instance.hpp"
#include "engine/Particles.hpp"
#include "engine/Random.hpp"
#include "engine/Recycled.hpp"
#include "engine/Render.hpp"
#include "engine/Sprites.hpp"

namespace eng {

class Platform;
class Http;
struct CollisionScratch;

using RoomId = int;
inline constexpr RoomId kNoRoom = -1;

struct RoomInfo {
    RoomId id = kNoRoom;  // the number records store
    std::string name;
    double width = 1280, height = 720;
    std::function<void(Runtime&)> build;  // creates the room's own instances
};

// What the platform is; set by the program before the first room.
struct PlatformInfo {
    bool mobile = false;
    bool headless = true;
    bool network = false;
};

// The pointer this frame, as instance mouse events and taps on the world see it.
struct Pointer {
    bool pressed = false, held = false, released = false;
    Vec2 room;  // where it is, in room coordinates
};

// Live instances of T (and its descendants) in creation order, as a range; instances destroyed while the
// range is walked are skipped.
template <class T>
class InstanceRange {
  public:
    class iterator {
      public:
        iterator(const std::vector<Instance*>* list, std::size_t i) : list_(list), i_(i) { skip(); }
        T& operator*() const { return static_cast<T&>(*(*list_)[i_]); }
        T* operator->() const { return static_cast<T*>((*list_)[i_]); }
        iterator& operator++() {
            ++i_;
            skip();
            return *this;
        }
        bool operator!=(const iterator& other) const { return i_ != other.i_; }
        bool operator==(const iterator& other) const { return i_ == other.i_; }

      private:
        void skip() {
            while (i_ < list_->size() && !(*list_)[i_]->alive())
                ++i_;
        }
        const std::vector<Instance*>* list_;
        std::size_t i_;
    };
    // With a pool, the list goes back to it when the range ends, so visits allocate nothing once the
    // pool has a list for each level of nesting.
    explicit InstanceRange(std::vector<Instance*> items, std::vector<std::vector<Instance*>>* pool = nullptr)
        : items_(std::move(items)), pool_(pool) {}
    InstanceRange(InstanceRange&& other) noexcept
        : items_(std::move(other.items_)), pool_(std::exchange(other.pool_, nullptr)) {}
    InstanceRange(const InstanceRange&) = delete;
    InstanceRange& operator=(const InstanceRange&) = delete;
    InstanceRange& operator=(InstanceRange&&) = delete;
    ~InstanceRange() {
        if (!pool_) return;
        items_.clear();
        pool_->push_back(std::move(items_));
    }
    iterator begin() const { return iterator(&items_, 0); }
    iterator end() const { return iterator(&items_, items_.size()); }
    bool empty() const { return begin() == end(); }

  private:
    std::vector<Instance*> items_;
    std::vector<std::vector<Instance*>>* pool_ = nullptr;
};

// One game: its instances in creation order, the room, input, drawing, audio, files, randomness and the
// asynchronous events. Handlers and scripts reach it through Instance::rt() or Runtime::current().
class Runtime {
  public:
    struct Options {
        std::filesystem::path dataDir;
        std::uint64_t seed = 1;
        PlatformInfo platform;
        bool verbose = false;
    };
    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The game whose frame is running; between frames the one last entered or, once that is gone, the
    // newest still alive.
    static Runtime& current();
    static bool hasCurrent();
    // Makes a runtime the current one for as long as it lives, then puts back the one before (when that
    // still lives). Every way into a game from outside (its frames, its boot, its report) goes through one.
    class Scope {
      public:
        explicit Scope(Runtime& rt);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Runtime* outer_;
    };

    // ---- instances ----
    template <class T, class... Args>
    T* create(double x, double y, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        adopt(std::move(owned), slotFor<T>(), x, y);
        raw->onCreate();
        return raw;
    }
    void destroy(Instance& inst);
    // Changes the type in place: the id and the shared base fields stay, then the new type's create runs.
    template <class T>
    T* changeType(Instance& inst, bool runCreate = true) {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        replace(inst, std::move(owned), slotFor<T>());
        if (runCreate) raw->onCreate();
        return raw;
    }
    // A value copy with a new id; create does not run.
    Instance* copy(const Instance& source, double x, double y);

    Instance* find(InstanceId id) const;
    template <class T>
    T* find(InstanceId id) const {
        if constexpr (std::is_base_of_v<Instance, T>) {
            return as<T>(find(id));
        } else {
            return dynamic_cast<T*>(find(id));
        }
    }
    // Whether a live instance of this runtime is a T, from its type's place in the tables rather than by
    // asking the instance: lookups by id run for every pair of overlapping fighters.
    template <class T>
    bool isA(const Instance& inst) const {
        const std::vector<char>& member = slotMembership<T>();
        const auto slot = static_cast<std::size_t>(inst.typeSlot_);
        return slot < member.size() && member[slot] != 0;
    }
    // The instance as a T when it is one (by isA), else nullptr; nullptr in, nullptr out.
    template <class T>
    T* as(Instance* inst) const {
        return inst && isA<T>(*inst) ? static_cast<T*>(inst) : nullptr;
    }
    template <class T>
    const T* as(const Instance* inst) const {
        return inst && isA<T>(*inst) ? static_cast<const T*>(inst) : nullptr;
    }
    bool exists(InstanceId id) const { return find(id) != nullptr; }

    template <class T>
    InstanceRange<T> each() {
        std::vector<Instance*> list;
        if (!rangePool_.empty()) {
            list = std::move(rangePool_.back());
            rangePool_.pop_back();
        }
        // The same visit is asked for many times a frame (every Character, every Player), and its list
        // stands until an instance is made, destroyed or changes type: merged once, copied after.
        using Cache = SlotCache<T>;
        if (Cache::liveStamp != population_) {
            collectInto(slotsOf<T>(), Cache::live);
            Cache::liveStamp = population_;
        }
        list.assign(Cache::live.begin(), Cache::live.end());
        return InstanceRange<T>(std::move(list), &rangePool_);
    }
    template <class T, class F>
    void with(F&& fn) {
        for (T& inst : each<T>())
            fn(inst);
    }
    template <class T>
    bool exists() {
        return first<T>() != nullptr;
    }
    // The live T (or descendant) created first.
    template <class T>
    T* first() {
        using Cache = SlotCache<T>;
        // The game asks for its singletons this way many times a frame; the answer stands until an
        // instance is made, destroyed or changes type (a new type comes only with a new instance).
        if (Cache::firstStamp == population_) return static_cast<T*>(Cache::first);
        Instance* best = nullptr;
        for (int slot : slotsOf<T>()) {
            for (Instance* inst : slotLists_[slot]) {
                if (!inst->alive_) continue;
                if (!best || inst->id < best->id) best = inst;
                break;
            }
        }
        Cache::first = best;
        Cache::firstStamp = population_;
        return static_cast<T*>(best);
    }
    template <class T>
    int count() {
        int n = 0;
        for (const auto& slot : slotsOf<T>()) {
            for (Instance* inst : slotLists_[slot])
                n += inst->alive() ? 1 : 0;
        }
        return n;
    }
    // The nearest by origin; `except` is skipped (pass the caller to find its nearest other).
    template <class T>
    T* nearest(double px, double py, const Instance* except = nullptr) {
        T* best = nullptr;
        double bestD = 0;
        for (T& inst : each<T>()) {
            if (&inst == except) continue;
            const double d = (inst.x - px) * (inst.x - px) + (inst.y - py) * (inst.y - py);
            if (!best || d < bestD) {
                best = &inst;
                bestD = d;
            }
        }
        return best;
    }
    template <class T>
    T* atPoint(double px, double py) {
        return firstMatching<T>([&](const OrientedBox& b) { return containsPoint(b, px, py); });
    }
    template <class T>
    T* inBox(const Rect& r) {
        return firstMatching<T>([&](const OrientedBox& b) { return overlapsRect(b, r); });
    }
    template <class T>
    T* alongLine(double x1, double y1, double x2, double y2) {
        return firstMatching<T>([&](const OrientedBox& b) { return intersectsSegment(b, x1, y1, x2, y2); });
    }
    template <class T>
    std::vector<T*> allInBox(const Rect& r) {
        std::vector<T*> out;
        OrientedBox box;
        for (T& inst : each<T>()) {
            if (inst.collisionBox(box) && overlapsRect(box, r)) out.push_back(&inst);
        }
        return out;
    }
    // The first T (other than self) that self's box would overlap with self at (atX, atY).
    template <class T>
    T* meeting(const Instance& self, double atX, double atY) {
        OrientedBox mine;
        if (!self.collisionBoxAt(atX, atY, mine)) return nullptr;
        const Rect bounds = mine.bounds();
        OrientedBox theirs;
        for (T& inst : each<T>()) {
            if (&inst == &self || !inst.collisionBox(theirs)) continue;
            if (rectsOverlap(bounds, theirs.bounds()) && overlaps(mine, theirs)) return &inst;
        }
        return nullptr;
    }

    // Every frame, instances of A receive onCollision(b) for each overlapping instance b of B. Registering a
    // pair again does nothing, and a pair registered inside a collision event takes effect the next frame.
    // When A declares onCollisionWith(B&), that is called instead, with b already of the pair's type, so a
    // handler serving several pairs need not ask each instance what it is.
    // When A declares soleCollisionPartner(const B*) and it names an instance (kNoone: nobody), the others
    // are not tested against it: for an instance whose handler acts on one other only.
    template <class A, class B>
    void registerCollision() {
        const std::type_index a(typeid(A)), b(typeid(B));
        for (const Pair& pair : collisionPairs_) {
            if (pair.a == a && pair.b == b) return;
        }
        collisionPairs_.push_back({a, b, [this]() -> const std::vector<int>& { return slotsOf<A>(); },
                                   [this]() -> const std::vector<int>& { return slotsOf<B>(); },
                                   &dispatchCollision<A, B>, &solePartner<A, B>});
    }

    // ---- the game's own records ----
    // One T per runtime, made on first use and destroyed with the runtime after its instances. The game
    // keeps its settings, statistics and catalogues here, so every new runtime starts from a clean game.
    template <class T>
    T& gameData() {
        const std::size_t slot = gameDataSlot<T>();
        if (gameData_.size() <= slot) gameData_.resize(slot + 1);
        if (!gameData_[slot]) gameData_[slot] = std::make_unique<GameDataOf<T>>();
        return static_cast<GameDataOf<T>&>(*gameData_[slot]).value;
    }

    // Instances by type name, for reports.
    std::vector<std::pair<std::string, int>> instanceCounts() const;
    int instanceCount() const;

    // ---- rooms ----
    void addRoom(RoomInfo room);
    const RoomInfo* roomInfo(RoomId id) const;
    RoomId room() const { return room_; }
    const std::string& roomName() const;
    // Starts the first room: its instances are created, then every room start handler runs.
    void startRoom(RoomId id);
    // A room change asked for in a frame happens after that frame's drawing.
    void gotoRoom(RoomId id);
    void restartRoom();
    bool roomChangePending() const { return pendingRoom_ != kNoRoom; }
    void endGame() { ended_ = true; }
    bool ended() const { return ended_; }

    // ---- the frame ----
    void runFrame();
    // Draws the world and the overlay as they stand. Drawing changes no game state, so a frame may be
    // drawn again (a window that redraws) and the game plays on the same.
    void drawFrame();
    std::int64_t frame() const { return frame_; }
    // Frames per second actually reached over the last second of wall time; for display only, never for
    // game logic (which counts frames).
    double fps() const { return fps_; }

    // ---- services ----
    Input& input() { return input_; }
    Renderer& renderer() { return *renderer_; }
    // The shared drawing state and its shortcuts.
    Draw& draw() { return draw_; }
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Audio& audio() { return *audio_; }
    void setAudio(std::unique_ptr<Audio> audio);
    Platform* platform() { return platformBackend_; }
    void setPlatform(Platform* platform) { platformBackend_ = platform; }
    const PlatformInfo& platformInfo() const { return options_.platform; }
    SpriteTable& sprites() { return sprites_; }
    std::vector<FontInfo>& fonts() { return fonts_; }
    FileStore& files() { return *files_; }
    DebugLog& debug() { return debug_; }
    Random& random() { return random_; }
    AsyncQueue& async() { return async_; }
    ParticleWorld& particles() { return particles_; }
    Http& http();

    // ---- view and layers ----
    View& view() { return view_; }
    void setWindowSize(int w, int h);
    int windowWidth() const { return windowW_; }
    int windowHeight() const { return windowH_; }
    void setOverlaySize(double w, double h);
    double overlayWidth() const { return overlayW_; }
    double overlayHeight() const { return overlayH_; }
    Vec2 windowToRoom(double wx, double wy) const;
    Vec2 windowToOverlay(double wx, double wy) const;
    // The left mouse button on a desktop; on a phone, where touches make no mouse events, the first touch
    // while it is in use, else a mouse if one is attached.
    Pointer pointer() const;

  private:
    struct Slot {
        std::type_index type;
        std::unique_ptr<Instance> exemplar;  // decides "is a T" while no live instance of the slot exists
    };
    template <class T>
    struct SlotCache {
        static inline std::uint64_t serial = 0;  // the `serial_` of the runtime it is for
        static inline std::size_t looked = 0;    // that runtime's slots looked at so far
        static inline std::vector<int> slots;
        static inline std::vector<char> member;   // by slot: 1 where the slot's type is a T
        static inline Instance* first = nullptr;  // first<T>() while population_ equals firstStamp
        static inline std::uint64_t firstStamp = 0;
        static inline std::vector<Instance*> live;  // each<T>()'s list while population_ equals liveStamp
        static inline std::uint64_t liveStamp = 0;
    };

    template <class T>
    int slotFor() {
        auto found = slotIndex_.find(std::type_index(typeid(T)));
        if (found != slotIndex_.end()) return found->second;
        const int slot = static_cast<int>(slots_.size());
        slots_.push_back(Slot{std::type_index(typeid(T)), std::make_unique<T>()});
        slotLists_.emplace_back();
        slotIndex_.emplace(std::type_index(typeid(T)), slot);
        return slot;
    }
    template <class T>
    const std::vector<int>& slotsOf() const {
        using Cache = SlotCache<T>;
        if (Cache::serial != serial_ || Cache::looked != slots_.size()) {
            // Slots are only ever added while the runtime lives, so the cache of this same runtime looks at
            // the new ones alone: each new type met in a fight renews every cache, and a cast for every slot
            // each time adds up. Fewer slots than looked at is a runtime being taken down.
            if (Cache::serial != serial_ || Cache::looked > slots_.size()) {
                Cache::slots.clear();
                Cache::member.clear();
                Cache::looked = 0;
            }
            // Room for twice the types, so that a new type does not renew the storage too.
            if (Cache::member.capacity() < slots_.size()) Cache::member.reserve(2 * slots_.size());
            Cache::member.resize(slots_.size(), 0);
            for (std::size_t s = Cache::looked; s < slots_.size(); ++s) {
                if (!dynamic_cast<const T*>(slots_[s].exemplar.get())) continue;
                Cache::slots.push_back(static_cast<int>(s));
                Cache::member[s] = 1;
            }
            Cache::serial = serial_;
            Cache::looked = slots_.size();
        }
        return Cache::slots;
    }
    template <class T>
    const std::vector<char>& slotMembership() const {
        slotsOf<T>();
        return SlotCache<T>::member;
    }
    template <class T, class Pred>
    T* firstMatching(Pred&& pred) {
        OrientedBox box;
        for (T& inst : each<T>()) {
            if (inst.collisionBox(box) && pred(box)) return &inst;
        }
        return nullptr;
    }

    struct GameDataBase {
        virtual ~GameDataBase() = default;
    };
    template <class T>
    struct GameDataOf : GameDataBase {
        T value{};
    };
    // Each record type's place in `gameData_`, the same in every runtime.
    static std::size_t nextGameDataSlot();
    template <class T>
    static std::size_t gameDataSlot() {
        static const std::size_t slot = nextGameDataSlot();
        return slot;
    }

    void adopt(std::unique_ptr<Instance> owned, int slot, double x, double y);
    void replace(Instance& old, std::unique_ptr<Instance> owned, int slot);
    void collectInto(const std::vector<int>& slots, std::vector<Instance*>& out) const;
    // collectInto's merging room, kept for its storage.
    mutable std::vector<std::size_t> runEnds_, mergedEnds_;
    mutable std::vector<Instance*> mergeScratch_;
    std::size_t indexOf(const Instance& inst) const;
    void insertIntoSlot(Instance* inst, int slot);
    void removeFromSlot(Instance* inst);

    template <class Fn>
    void visitAll(Fn&& fn) {
        const std::size_t n = all_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Instance* inst = all_[i].get();
            if (inst->alive_) fn(*inst);
        }
    }
    void deliverAsync();
    void adoptPicture(AsyncEvent& event);
    void runAlarms();
    void runMouseEvents();
    void runMotion();
    void runCollisions();
    // An instance's collision box, worked out once per pass while it stays where it is.
    bool passBox(const Instance& inst, OrientedBox& out) const;
    void runAnimation();
    void changeRoomIfAsked();
    void compact();

    Options options_;
    // First, so that it goes last: instances and services may reach the game's records as they go.
    std::vector<std::unique_ptr<GameDataBase>> gameData_;
    DebugLog debug_;
    std::unique_ptr<FileStore> files_;
    Random random_;
    Input input_;
    std::unique_ptr<Renderer> renderer_;
    Renderer* rendererRaw_ = nullptr;
    Draw draw_{rendererRaw_};
    std::unique_ptr<Audio> audio_;
    Platform* platformBackend_ = nullptr;
    SpriteTable sprites_;
    std::vector<FontInfo> fonts_;
    AsyncQueue async_;
    std::deque<AsyncEvent> delivering_;  // this frame's events, kept for its storage
    ParticleWorld particles_;
    std::unique_ptr<Http> http_;

    std::vector<std::unique_ptr<Instance>> all_;  // creation order (= id order)
    std::vector<std::unique_ptr<Instance>> graveyard_;
    std::pmr::unordered_map<InstanceId, Instance*> byId_{recycledMemory()};
    // Renewed, from a counter shared by every runtime, whenever the set of live instances changes.
    static std::uint64_t nextPopulation();
    std::uint64_t population_ = nextPopulation();
    // Recent answers of find, good while population_ is unchanged.
    struct FoundById {
        InstanceId id = kNoone;
        std::uint64_t population = 0;
        Instance* inst = nullptr;
    };
    mutable std::array<FoundById, 64> foundById_{};
    std::vector<Slot> slots_;
    std::vector<std::vector<Instance*>> slotLists_;
    std::unordered_map<std::type_index, int> slotIndex_;
    // This runtime's own number, from the counter shared by every runtime: the per-type caches keep what they
    // found of one runtime's slots, and a runtime built where a destroyed one stood must not pass for it.
    const std::uint64_t serial_ = nextPopulation();
    InstanceId nextId_ = 100001;
    bool needsCompaction_ = false;

    template <class A, class B>
    static void dispatchCollision(Instance& self, Instance& other) {
        if constexpr (requires(A & a, B & b) { a.onCollisionWith(b); }) {
            static_cast<A&>(self).onCollisionWith(static_cast<B&>(other));
        } else {
            self.onCollision(other);
        }
    }
    // nullopt: any B may meet self; otherwise the one live instance it may meet, or nullptr for none.
    template <class A, class B>
    static std::optional<const Instance*> solePartner(const Runtime& rt, const Instance& self) {
        if constexpr (requires(const A& a) { {a.soleCollisionPartner(static_cast<const B*>(nullptr))}; }) {
            const std::optional<InstanceId> id =
                static_cast<const A&>(self).soleCollisionPartner(static_cast<const B*>(nullptr));
            if (!id) return std::nullopt;
            return rt.find(*id);
        } else {
            return std::nullopt;
        }
    }
    struct Pair {
        std::type_index a, b;
        std::function<const std::vector<int>&()> slotsOfA;
        std::function<const std::vector<int>&()> slotsOfB;
        void (*dispatch)(Instance& self, Instance& other);
        std::optional<const Instance*> (*partnerOf)(const Runtime& rt, const Instance& self);
    };
    std::vector<Pair> collisionPairs_;
    // Kept from frame to frame so that finding overlaps allocates nothing once the floor has settled.
    std::unique_ptr<CollisionScratch> collisionScratch_;
    std::vector<std::vector<Instance*>> rangePool_;

    std::vector<RoomInfo> rooms_;
    RoomId room_ = kNoRoom;
    RoomId pendingRoom_ = kNoRoom;
    bool ended_ = false;
    std::int64_t frame_ = 0;
    double fps_ = 60;
    std::chrono::steady_clock::time_point fpsSince_ = std::chrono::steady_clock::now();
    int fpsFrames_ = 0;
    void measureFps();

    View view_;
    int windowW_ = 1280, windowH_ = 720;
    double overlayW_ = 1280, overlayH_ = 720;
    std::vector<Instance*> drawOrder_;
    // Kept from frame to frame: the instances to draw with their place in creation order, and the particle
    // depths.
    struct DrawKey {
        int depth;
        std::uint32_t created;
        Instance* inst;
    };
    std::vector<DrawKey> drawKeys_;
    std::vector<int> particleDepths_;
};

}  // namespace eng
