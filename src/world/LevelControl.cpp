#include "world/LevelControl.hpp"

#include <algorithm>
#include <cmath>

#include "core/Camera.hpp"
#include "core/Game.hpp"
#include "core/Mods.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "fighters/Character.hpp"
#include "fighters/Npc.hpp"
#include "fighters/Runes.hpp"
#include "fighters/Vehicle.hpp"
#include "world/Floors.hpp"
#include "world/Spawner.hpp"

namespace {

constexpr int kSecond = 60;
constexpr int kGroundDepth = 998;
constexpr int kBackdropDepth = 100000;
constexpr double kPiece = 256;
constexpr double kMargin = 32;
constexpr double kGutter = 32;
constexpr double kSurfaceTop = 64;
// One less than 64 + 256, so the fill overlaps the last pixel row of the surface piece and leaves
// no gap.
constexpr double kFillTop = 319;

// A biome's pictures, by the names src/art gives them.
struct BiomeArt {
    const char* tiles;
    int variants;
    const char* backdrop;
    const char* dust;    // nullptr: the dust stays as it is
    const char* ground;  // nullptr: the camera's ground fill stays as it is
};

BiomeArt biomeArt(Biome biome) {
    if (biome == Biome::Dungeon)
        return {"sprite_tiles_dungeon", 1, "sprite_backdrop_dungeon", "sprite_part_dust_dungeon",
                "sprite_ground_dungeon"};
    if (biome == Biome::Forest)
        return {"sprite_tiles_forest", 2, "sprite_backdrop_forest", "sprite_part_dust_forest",
                "sprite_ground_forest"};
    return {"sprite_tiles_forest", 2, "sprite_backdrop_forest", nullptr, nullptr};
}

// The spawn hold or a single active Npc is enough to stop the runes from running down.
bool runesHeld(LevelControl& control) {
    if (control.spawnHold) return true;
    for (const Npc& npc : control.rt().each<Npc>()) {
        if (npc.active) return true;
    }
    return false;
}

GroundTiles& groundTiles(eng::Runtime& rt) {
    if (GroundTiles* tiles = rt.first<GroundTiles>()) return *tiles;
    return *rt.create<GroundTiles>(0, 0);
}

}  // namespace

// ---------------------------------------------------------------- LevelControl

void LevelControl::onCreate() {
    biomeWord = Mod("mBiome").text();
    biome = BiomeNamed(biomeWord).value_or(Biome::Other);
    spawnCheckSteps = Mod("mSpawnCheckFreq").integer();
    maxSpawnedBase = Mod("mSpawnValueBase").number();
    maxSpawnedPerStage = Mod("mSpawnValuePerStage").number();
    enemyCountBase = Mod("mSpawnCountBase").number();
    enemyCountPerStage = Mod("mSpawnCountPerStage").number();
    unlimitedWaveSpawns = Mod("mSpawnCountUnlimited").integer();
    maxSpawned = maxSpawnedBase;
    stageEnemyCount = enemyCountBase;
    alarm[0] = 1;
    alarm[1] = kSecond;
}

void LevelControl::onAlarm(int n) {
    if (n == 0) levelStart();
    if (n == 1) secondTick();
    if (n == 2) LevelControlWaveCheck(*this);
}

void LevelControl::levelStart() {
    active = 1;
    level = startLevel;
    prepareStartFloors();
    LevelSetBiomeBackground(biome);
    PopulateLevel(*this, *current);
    if (level + 1 < maxLevels) {
        LevelGenerate(*this, level + 1, biome);
        generate = generated + 1;
    }
    LevelControlSpawnUpdate(*this);
    LevelControlUpdate(*this);
    writeRunKeys();
    Character* hero = GameFirstHero(rt());
    if (hero) PlayerSetLevel(*hero, level);
    seatBoughtRide(hero);
}

// A ride bought at a camp lands the first hero on the new floor in a plane of its own.
void LevelControl::seatBoughtRide(Character* hero) {
    Game* game = Singleton<Game>(rt());
    if (!game || !game->equipVehicle) return;
    game->equipVehicle = 0;
    Vehicle* plane = SpawnObjectAtLevel<Vehicle>(*current, 1);
    if (hero) VehicleEnter(*hero, *plane);
}

// The start floor, and on a resumed run the floor before it, so the ground continues to the left.
void LevelControl::prepareStartFloors() {
    current = &LevelGenerate(*this, level, biome);
    if (level <= 0) return;
    LevelGenerate(*this, level - 1, biome);
    // Ground laying starts at the previous floor: a run resumed at index 4 lays 3 first and skips
    // 0 to 2, which have no records.
    tiled = level - 1;
}

void LevelControl::writeRunKeys() {
    StatRunSet("currentLevel", level);
    StatRunSet("currentLevelDirection", current->dir);
    StatRunSet("currentLevelBiome", LevelBiomeWord(*this, current->biome));
    if (level > 0) StatRunSet("previousBiome", LevelBiomeWord(*this, levels.at(level - 1).biome));
    const auto next = levels.find(level + 1);
    if (level + 1 < maxLevels && next != levels.end())
        StatRunSet("nextBiome", LevelBiomeWord(*this, next->second.biome));
}

void LevelControl::secondTick() {
    // Rearmed before the state test, so the clock goes on ticking through a pause without counting
    // it as played time.
    alarm[1] = kSecond;
    if (!GameState(GameStateId::Running)) return;
    StatInc("timePlayed");
    if (!runesHeld(*this)) PlayerRunesCountdown();
}

void LevelControl::onBeginStep() {
    if (!active) return;
    // New records come first, so their ground is laid in the same step. An index without a record
    // is passed over for good, as `tiled` moves on regardless.
    GenerateLevelBlocks(*this);
    for (; tiled < generated; ++tiled) {
        const auto record = levels.find(tiled);
        if (record != levels.end()) layGround(record->second);
    }
}

// One floor's ground reaches four floor lengths, so the ground under a floor never ends at its edge.
void LevelControl::layGround(const LevelData& record) {
    const BiomeArt art = biomeArt(record.biome);
    const eng::SpriteId sheet = SpriteNamed(art.tiles);
    GroundTiles& tiles = groundTiles(rt());
    // The count is taken in tiles but the pieces below stand a full piece width apart, which is
    // why the ground runs on past the floor's end.
    const int count = static_cast<int>(record.dist / tileSize);
    for (int j = 0; j < count; ++j) {
        const double x = record.startx + kPiece * j;
        // With two variants the pieces alternate, cut from the sheet at x 32 and 320. The fill
        // below always uses the first column, from y 320.
        const int variant = j % art.variants;
        const double left = kMargin + (kPiece + kGutter) * variant;
        tiles.pieces.push_back({sheet, {left, kMargin, left + kPiece, kMargin + kPiece}, x, kSurfaceTop});
        const double fillTop = kMargin + kPiece + kGutter;
        tiles.pieces.push_back({sheet, {kMargin, fillTop, kMargin + kPiece, fillTop + kPiece}, x, kFillTop});
    }
}

// ---------------------------------------------------------------- ground and backdrop

void GroundTiles::onCreate() {
    depth = kGroundDepth;
}

namespace {

// Rounding down keeps columns even left of zero: x = -10 falls in column -1, where a bare cast
// would give 0.
std::int64_t groundColumn(double x) {
    return static_cast<std::int64_t>(std::floor(x / kPiece));
}

}  // namespace

bool GroundTiles::indexPieces() {
    if (pieces.size() == indexed_) return false;
    if (pieces.size() < indexed_) {
        columns_.clear();
        indexed_ = 0;
    }
    for (; indexed_ < pieces.size(); ++indexed_)
        columns_[groundColumn(pieces[indexed_].x)].push_back(indexed_);
    return true;
}

void GroundTiles::onDraw() {
    const bool added = indexPieces();
    const eng::View& view = rt().view();
    // A piece reaches one piece width to the right of where it stands.
    const std::int64_t first = groundColumn(view.x - kPiece), last = groundColumn(view.x + view.w);
    // The view mostly stays within the same columns from one frame to the next.
    if (added || first != shownFirst_ || last != shownLast_) gatherInView(first, last);
    eng::Renderer& renderer = rt().renderer();
    for (const std::size_t i : inView_) {
        const Piece& piece = pieces[i];
        if (piece.sprite == eng::kNoSprite) continue;
        if (piece.x + kPiece < view.x || piece.x > view.x + view.w) continue;
        renderer.drawSpritePart(piece.sprite, 0, piece.source, piece.x, piece.y, 1, 1, eng::kWhite, 1);
    }
}

// Later pieces cover earlier ones where floors' ground overlaps, so the pieces of a row keep the order they
// were laid in. The row of surfaces goes out before the row of fills: a fill meets a surface only in the
// surface's bottom row, and the opaque fill laid under each surface still comes after it and covers that
// row. The picture stays the same, and where the surfaces are translucent (the forest's grass edge) and the
// fills opaque, each row goes out in one batch instead of the blending switching at every column.
void GroundTiles::gatherInView(std::int64_t first, std::int64_t last) {
    shownFirst_ = first;
    shownLast_ = last;
    inView_.clear();
    if (last - first > static_cast<std::int64_t>(columns_.size())) {
        for (std::size_t i = 0; i < pieces.size(); ++i)
            inView_.push_back(i);
    } else {
        for (std::int64_t column = first; column <= last; ++column) {
            const auto found = columns_.find(column);
            if (found != columns_.end())
                inView_.insert(inView_.end(), found->second.begin(), found->second.end());
        }
    }
    std::sort(inView_.begin(), inView_.end(), [this](std::size_t a, std::size_t b) {
        return std::pair(pieces[a].y, a) < std::pair(pieces[b].y, b);
    });
}

void Backdrop::onCreate() {
    depth = kBackdropDepth;
    // Hidden until LevelSetBiomeBackground gives it a picture.
    visible = false;
}

void Backdrop::onDraw() {
    if (sprite == eng::kNoSprite) return;
    const eng::View& view = rt().view();
    // It is drawn at the view's own corner and size, so it does not scroll with the floor.
    rt().renderer().drawSpriteStretched(sprite, 0, view.x, view.y, view.w, view.h, eng::kWhite, 1);
}

// ---------------------------------------------------------------- scripts

void LevelControlSetup(LevelControl& control) {
    control.levelLen = kFloorIntervals * control.levelHeight;
    control.leftBound = 0;
    control.rightBound = control.levelLen;
    if (Camera* camera = Singleton<Camera>(control.rt())) camera->rightBound = control.rightBound;
}

LevelData& LevelGenerate(LevelControl& control, int index, Biome biome) {
    LevelData record;
    record.level = index;
    record.biome = biome;
    record.startx = index * control.levelLen + control.push;
    record.dist = control.levelLen;
    record.spawns = static_cast<int>(record.dist / control.spawnDist);
    record.height = control.levelHeight * record.size;
    record.y = record.height + control.tileSize;
    record.floor = record.y + 48;
    LevelData& stored = control.levels[index];
    stored = record;
    control.generated = std::max(control.generated, index + 1);
    return stored;
}

void GenerateLevelBlocks(LevelControl& control) {
    if (control.generate <= control.generated) return;
    // The cap on floors applies unless the run is endless.
    if (control.generated >= control.maxLevels && !control.endless) return;
    for (int index = control.generated; index < control.generate; ++index)
        LevelGenerate(control, index, control.biome);
}

FloorRow* LevelControlFloorRow(eng::Runtime& rt) {
    return Singleton<LevelControl>(rt);
}

// Measured in spots from the current floor's start, so a point left of it comes out negative.
// Without a current floor, the distance counts from zero.
double LevelSpotFromDist(const LevelControl& control, double x) {
    const double startx = control.current ? control.current->startx : 0;
    return (x - startx) / control.spawnDist;
}

void PlayerSetLevel(Character& player, int index) {
    LevelControl* control = Singleton<LevelControl>(player.rt());
    if (!control) return;
    const auto record = control->levels.find(index);
    if (record == control->levels.end()) return;
    player.level = index;
    player.ground = record->second.floor;
    player.ldir = record->second.dir;
}

std::string LevelBiomeWord(const LevelControl& control, Biome biome) {
    return biome == Biome::Other ? control.biomeWord : BiomeName(biome);
}

void LevelSetBiomeBackground(Biome biome) {
    eng::Runtime& rt = eng::Runtime::current();
    const BiomeArt art = biomeArt(biome);
    Backdrop* backdrop = rt.first<Backdrop>();
    if (!backdrop) backdrop = rt.create<Backdrop>(0, 0);
    backdrop->sprite = SpriteNamed(art.backdrop);
    backdrop->visible = true;
    if (art.dust) ParticleDustSprite(SpriteNamed(art.dust));
    Camera* camera = Singleton<Camera>(rt);
    if (art.ground && camera) camera->groundSprite = SpriteNamed(art.ground);
}
