/*
 * Takes the run from floor to floor: decides what a survival floor holds, places its characters,
 * door and heroes, and carries the run over a room restart. Within a room, passing the marker
 * raises the controller's level, makes sure the record exists and then enters the floor. Changing
 * biome or jumping to a floor instead writes the run's keys, saves and restarts the room. Carried
 * runes wait in the game's `runeBag` between the two rooms, filled from the first hero and emptied
 * once every player has its copies.
 */
#include "world/Floors.hpp"

#include <algorithm>
#include <functional>

#include "core/Camera.hpp"
#include "core/Game.hpp"
#include "core/Misc.hpp"
#include "core/Mods.hpp"
#include "core/Named.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Transition.hpp"
#include "fighters/Buffs.hpp"
#include "fighters/Follower.hpp"
#include "fighters/Npc.hpp"
#include "fighters/Player.hpp"
#include "fighters/PlayerFighter.hpp"
#include "fighters/Runes.hpp"
#include "fighters/TrackBall.hpp"
#include "fighters/Vehicle.hpp"
#include "items/Unlocks.hpp"
#include "world/LevelControl.hpp"
#include "world/LevelObjectKinds.hpp"
#include "world/Spawner.hpp"
#include "world/Tutorial.hpp"

namespace {

const NamedSound kSoundReload{"snd_reload"};

constexpr int kFirstWaveCheck = 30;
constexpr double kSurvivalStartSpot = 2;
constexpr double kPlateSpot = 1;

// The camera gets the same walls as the controller, which keeps its own even when there is no
// camera. The left wall is never below 0.
void followBounds(LevelControl& control, const LevelData& record) {
    control.leftBound = std::max(0.0, record.startx);
    control.rightBound = record.startx + record.dist;
    control.ground = record.floor;
    Camera* camera = Singleton<Camera>(control.rt());
    if (!camera) return;
    camera->leftBound = control.leftBound;
    camera->rightBound = control.rightBound;
    camera->boundlerp = 1;
}

// The input tutorial stands in for the first camp of a lone player who has never finished it.
bool tutorialInsteadOfCamp(int floorNumber) {
    return floorNumber == 1 && FeatureIsLocked("featTutorial") && GamePlayerCount() == 1;
}

void spawnCampCharacter(LevelData& record, const CampPlace& place) {
    if (place.chicken)
        NpcSpawnChicken(record, place.spot);
    else
        NpcSpawn(place.kind, record, place.spot);
}

void startTutorial() {
    eng::Runtime::current().create<Tutorial>(0, 0);
}

void placeCamp(LevelData& record, int floorNumber) {
    if (tutorialInsteadOfCamp(floorNumber)) {
        startTutorial();
        return;
    }
    const auto cast = CampCast(floorNumber, GamePlayerCount() == 1, Mod("mNpcTransfer").truthy(),
                               Mod("mNpcHealer").truthy());
    for (const CampPlace& place : cast)
        spawnCampCharacter(record, place);
    // Spot `spawns` is the floor's right edge, so the sign stands one and a half spots short of
    // it, leaving ground to run on behind it.
    SpawnObjectAtLevel<Sign>(record, record.spawns - 1.5);
}

void placeDoor(LevelControl& control, LevelData& record) {
    Door* door = SpawnObjectAtLevel<Door>(record, record.spawns - 2);
    const bool inForest = control.biome != Biome::Dungeon;
    // `ID` chooses the door's picture and `value` the biome behind it. Both are set after
    // creation, and the door reads them in its first alarm.
    door->ID = inForest ? 0 : 1;
    door->value = inForest ? Biome::Dungeon : Biome::Forest;
}

void dressSurvivalFloor(LevelControl& control, LevelData& record) {
    SpawnObjectAtLevel<LevelMarker>(record, kPlateSpot);
    // Records count from 0 and the schedule from 1: index 4 is floor 5, which gets a door.
    const int floorNumber = record.level + 1;
    const FloorPlan plan = FloorSchedule(floorNumber);
    if (plan.content == FloorContent::Camp) placeCamp(record, floorNumber);
    if (plan.content == FloorContent::Door) placeDoor(control, record);
}

void forEachHero(const std::function<void(Player&)>& fn) {
    for (Player& hero : eng::Runtime::current().each<Player>())
        fn(hero);
}

void saveAndRestartRoom() {
    GameSave(1);
    TransitionToRoom(RoomGame, 0);
}

// Only the first hero's runes travel. The bag is emptied before the hero is looked up, so without
// one nothing from an earlier room is carried on.
void packFirstHeroRunes() {
    Game* game = Singleton<Game>();
    if (!game) return;
    game->runeBag.clear();
    const Player* hero = eng::Runtime::current().find<Player>(game->player[0]);
    if (!hero) return;
    for (const auto& [runeId, rune] : hero->runes)
        game->runeBag.insert_or_assign(runeId, Value(rune.itemUses));
}

}  // namespace

// The plan repeats every ten floors: 1, 3 and 7 are camps, 5 and 10 have doors, and only the tenth
// is a boss floor. Floor 23 gives 3, a camp; floor 20 gives 0, a door with a boss.
FloorPlan FloorSchedule(int floorNumber) {
    switch (floorNumber % 10) {
        case 1:
        case 3:
        case 7:
            return {FloorContent::Camp, false};
        case 5:
            return {FloorContent::Door, false};
        case 0:
            return {FloorContent::Door, true};
        default:
            return {FloorContent::Waves, false};
    }
}

// The two sellers stand at spots 2 and 4 in every camp. Floor 1 adds only the pilot, at spot 6,
// for a lone player with transfers on. Later camps add the chicken: at 6 alone, or at 8 when the
// medic takes 6.
std::vector<CampPlace> CampCast(int floorNumber, bool singlePlayer, bool transfer, bool healer) {
    std::vector<CampPlace> cast{{1, false, 2}, {2, false, 4}};
    double spot = 6;
    if (singlePlayer && transfer && floorNumber == 1) {
        cast.push_back({0, false, spot});
    } else if (floorNumber != 1) {
        if (healer) {
            cast.push_back({3, false, spot});
            spot = 8;
        }
        cast.push_back({0, true, spot});
    }
    return cast;
}

void LevelControlUpdate(LevelControl& control) {
    const auto record = control.levels.find(control.level);
    // An index without a record leaves the controller and the run's keys as they were.
    if (record == control.levels.end()) return;
    control.current = &record->second;
    StatRunSet("currentLevel", control.level);
    StatRunSet("currentLevelDirection", control.current->dir);
    StatRunSet("currentLevelBiome", LevelBiomeWord(control, control.current->biome));
    followBounds(control, *control.current);
    control.alarm[2] = kFirstWaveCheck;
    if (!GameMode(kModeGeneral))
        dressSurvivalFloor(control, *control.current);
    else if (Mod("mId").text() == "gsw_tutorial")
        startTutorial();
}

void MoveToNextLevel(LevelControl& control) {
    const int left = control.level;
    // With 10 floors, leaving index 9 gives 10 >= 10: the run is completed and the level stays at
    // 9.
    if (left + 1 >= control.maxLevels) {
        GameEnd(GameStateId::Completed);
        return;
    }
    // A hold left from the old floor would also keep the rune countdown stopped.
    control.spawnHold = 0;
    control.level = left + 1;
    // Generating replaces a stored record and would reset its fields, such as `populated`, so it
    // is done only when there is none.
    if (!control.levels.contains(control.level)) LevelGenerate(control, control.level, control.biome);
    LevelControlUpdate(control);
    LevelControlSpawnUpdate(control);
    VehicleEjectHeroes();
    ItemsCheckUnlocks();
    FeatureCheckUnlocks();
    StatInc("levelsCompleted");
    // The division is on integers, so the bonus grows in steps of five floors: completing floor 4
    // gives 5, floor 5 gives 8 and floor 10 gives 11.
    StatXpAdd(5 + ((left + 1) / 5) * 3);
    // Raises the target by one floor; the controller builds what is missing in its next begin
    // step.
    ++control.generate;
    forEachHero([](Player& hero) { PlayerReloadAmmo(hero); });
    GameSave(1);
    FollowersCountFloor();
}

void MarkerReached() {
    if (LevelControl* control = Singleton<LevelControl>()) MoveToNextLevel(*control);
    PlaySoundAtGain(kSoundReload, 0.9);
}

void LevelTransitionToBiome(Biome biome, std::optional<int> floorIndex) {
    const LevelControl* control = Singleton<LevelControl>();
    // Without a floor given, the controller's level counts, and without a controller the one in
    // the run's keys.
    const int target = floorIndex.value_or(control ? control->level : StatRun("currentLevel").integer());
    StatRunSet("currentLevel", target);
    // The runes have to be packed while this room's first hero still exists, so before the
    // restart.
    packFirstHeroRunes();
    StatRunSet("currentLevelBiome", BiomeName(biome));
    saveAndRestartRoom();
}

bool LevelTransitionToLevel(int floorIndex) {
    if (TransitionRunning()) return false;
    if (LevelControl* control = Singleton<LevelControl>()) control->level = floorIndex;
    StatRunSet("currentLevel", floorIndex);
    saveAndRestartRoom();
    return true;
}

void PopulateLevel(LevelControl& control, LevelData& record) {
    if (record.populated) return;
    // Marked before the start floor test, so other floors count as populated too, although no hero
    // is placed there.
    record.populated = 1;
    if (record.level != control.startLevel) return;
    const double spot = GameMode(kModeGeneral) ? 0 : kSurvivalStartSpot;
    PlayerFighter* hero = SpawnObjectAtLevel<PlayerFighter>(record, spot);
    Game* game = Singleton<Game>(control.rt());
    // The first hero must exist before the co-op set-up, which fills only the slots from 1 on and
    // then hands runes to every player in the room.
    if (game) game->player[0] = hero->id;
    CoopSetup(game ? game->playerCount : 1, spot);
    PlayerSetLevel(*hero, record.level);
}

namespace {

// The bag keeps each carried rune's seconds left; every player gets a record of its own that counts them.
void handOutCarriedRunes(eng::Runtime& rt, ValueMap& bag) {
    for (Player& player : rt.each<Player>()) {
        for (const auto& [runeId, seconds] : bag) {
            const Rune* rune = RuneGet(runeId);
            // An id with no rune behind it is skipped, and lost when the bag is cleared below.
            if (!rune) continue;
            Rune copy = *rune;
            copy.itemUses = seconds.number();
            player.runes.insert_or_assign(runeId, std::move(copy));
        }
        PlayerBuffsReload(player);
    }
    bag.clear();
}

}  // namespace

void CoopSetup(int playerCount, double p1Slot) {
    eng::Runtime& rt = eng::Runtime::current();
    Game* game = Singleton<Game>(rt);
    LevelData* record = LevelDataCurrent();
    // Leaves the bag full, so the carried runes are not lost when nothing can be placed yet.
    if (!game || !record) return;
    // Capped at the number of player slots. Three players with the first at spot 2 put the others
    // at spots 3 and 4.
    const int players = std::min(playerCount, static_cast<int>(game->player.size()));
    for (int i = 1; i < players; ++i) {
        PlayerFighter* hero = SpawnObjectAtLevel<PlayerFighter>(*record, p1Slot + i);
        game->player[static_cast<std::size_t>(i)] = hero->id;
        hero->index = i;
        hero->controls = game->defaultScheme[static_cast<std::size_t>(i)];
    }
    if (players > 1) {
        if (TrackBall* ball = rt.first<TrackBall>()) ball->type = 1;
    }
    handOutCarriedRunes(rt, game->runeBag);
}
