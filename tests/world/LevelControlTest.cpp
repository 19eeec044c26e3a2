// Floors, spots, ground and backdrop of the game room, the resume from a saved floor and the run's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/Camera.hpp"
#include "core/Particles.hpp"
#include "core/Stats.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "world/RunFixture.hpp"

namespace {

using LevelControlTest = SurvivalRun;

TEST_F(LevelControlTest, NewRunHoldsTheFirstFloorsSideBySideOnOneGroundLine) {
    LevelControl& lc = *control();
    // Checked first, because the at() calls below throw on an index that is not there.
    ASSERT_TRUE(lc.levels.contains(0) && lc.levels.contains(1) && lc.levels.contains(2));
    for (const auto& [index, record] : lc.levels) {
        EXPECT_EQ(record.level, index);
        // Each floor begins where the one before it ends: index 1 at 2816, index 2 at 5632.
        EXPECT_DOUBLE_EQ(record.startx, index * 2816.0);
        EXPECT_DOUBLE_EQ(record.dist, 2816);
        EXPECT_EQ(record.spawns, 11);
        EXPECT_DOUBLE_EQ(record.y, 320);
        EXPECT_DOUBLE_EQ(record.floor, 368);
        EXPECT_EQ(record.dir, 1);
        EXPECT_EQ(record.biome, Biome::Forest);
    }
    // Compared by address: `current` points at the record inside `levels`, not at a copy, so a
    // change through it changes the floor itself.
    EXPECT_EQ(lc.current, &lc.levels.at(0));
    // Spots lie 256 apart, so spot 2 is at 512 and a floor of 2816 spans 11 of them.
    EXPECT_DOUBLE_EQ(LevelSpotPosition(lc.levels.at(0), 2).x, 512);
    EXPECT_DOUBLE_EQ(LevelSpotFromDist(lc, 2816), 11);
    // The result is neither rounded nor clamped: -100 / 256 is -0.390625, a spot before the
    // floor's start.
    EXPECT_DOUBLE_EQ(LevelSpotFromDist(lc, -100), -0.390625);
    EXPECT_DOUBLE_EQ(lc.ground, 368);
    // Three floors are laid, yet the bound is the end of the first.
    EXPECT_DOUBLE_EQ(lc.rightBound, 2816);
}

TEST(LevelControlSeeds, FloorsDoNotDependOnTheSeed) {
    for (std::uint64_t seed : {1u, 7u, 4242u}) {
        // The seed is an option of the world's construction, so each one gets a fresh world and
        // run.
        TestWorld world(TestWorld::Options{.seed = seed});
        world.startRun("gsw_survival");
        const LevelControl* lc = world.rt().first<LevelControl>();
        ASSERT_NE(lc, nullptr) << "seed " << seed;
        EXPECT_EQ(lc->generated, 3) << "seed " << seed;
        EXPECT_DOUBLE_EQ(lc->levels.at(2).startx, 5632) << "seed " << seed;
    }
}

TEST_F(LevelControlTest, TheHeroStartsAtSpotTwoFacingBack) {
    Character* h = hero();
    ASSERT_NE(h, nullptr);
    // The start position is checked rather than x, which changes as the hero moves. Spot 2 is 2 *
    // 256 = 512.
    EXPECT_DOUBLE_EQ(h->xstart, 512);
    EXPECT_DOUBLE_EQ(h->ground, 368);
    EXPECT_EQ(h->level, 0);
    EXPECT_EQ(h->ldir, 1);
}

TEST_F(LevelControlTest, ForestGroundAlternatesItsTwoSurfacesAndReachesFourFloors) {
    const GroundTiles* tiles = world.rt().first<GroundTiles>();
    ASSERT_NE(tiles, nullptr);
    // Two pieces per tile, 44 tiles per floor, three floors laid.
    ASSERT_EQ(tiles->pieces.size(), 3u * 44 * 2);
    // Pieces go in pairs, the surface at an even index and its fill right after it, so 0, 2 and 4
    // are the surfaces of the first three tiles.
    const auto& p = tiles->pieces;
    EXPECT_DOUBLE_EQ(p[0].source.left, 32);
    EXPECT_DOUBLE_EQ(p[2].source.left, 320);
    EXPECT_DOUBLE_EQ(p[4].source.left, 32);
    EXPECT_DOUBLE_EQ(p[0].y, 64);
    // The fill begins at 319 and overlaps the bottom row of the surface above it; the drawing test
    // below probes that row at 319.5.
    EXPECT_DOUBLE_EQ(p[1].y, 319);
    EXPECT_DOUBLE_EQ(p[1].source.top, 320);
    // Piece 87 is the fill of tile 43, the last of the first floor's ground. 44 tiles of 256 make
    // 11264, four floor lengths of 2816, so a floor's ground runs on under the ground of the
    // floors after it.
    EXPECT_DOUBLE_EQ(p[87].x, 43 * 256);
    EXPECT_NE(p[0].sprite, eng::kNoSprite);
}

// A ground piece as laid or as a frame drew it: its sheet and the room's rectangle it covers.
struct GroundPiece {
    eng::SpriteId sheet;
    double x, y, w, h;
    // The edges are left out, so a point exactly on the seam of two pieces is held by neither.
    bool holds(double px, double py) const { return px > x && px < x + w && py > y && py < y + h; }
    bool operator==(const GroundPiece&) const = default;
};

// The piece that shows at a point: the last of `pieces` over it.
std::optional<GroundPiece> shownAt(const std::vector<GroundPiece>& pieces, double px, double py) {
    // The search goes on after a hit, because a later piece paints over an earlier one. It stays
    // empty when no piece holds the point.
    std::optional<GroundPiece> shown;
    for (const GroundPiece& piece : pieces)
        if (piece.holds(px, py)) shown = piece;
    return shown;
}

TEST_F(LevelControlTest, GroundPiecesCoverEachOtherAsLaidWhileEachRowOfPiecesIsDrawnTogether) {
    GroundTiles& tiles = *world.rt().first<GroundTiles>();
    // Each floor's pieces on a sheet of its own, so that what a frame draws tells the floors apart.
    const std::size_t perFloor = tiles.pieces.size() / 3;
    // With 264 pieces there are 88 to a floor, so piece 87 gets sheet 1 and piece 88 sheet 2.
    for (std::size_t i = 0; i < tiles.pieces.size(); ++i)
        tiles.pieces[i].sprite = static_cast<eng::SpriteId>(1 + i / perFloor);
    // A view past the second floor's start, where its ground lies over the first floor's.
    control()->rightBound = 100000;
    // The control and the camera each keep a right bound, and both must be raised: the control's
    // was 2816, far short of the 6000 the hero is set to.
    Singleton<Camera>(world.rt())->rightBound = 100000;
    hero()->x = hero()->basex = 6000;
    world.step(300);
    const eng::View view = world.rt().view();
    // The steps before this let the view follow the hero. Without the overlap of two floors in
    // view, the comparison below would prove nothing about their order.
    ASSERT_GT(view.x, 2816);

    auto& recorder = dynamic_cast<eng::HeadlessRenderer&>(world.rt().renderer());
    recorder.clearCalls();
    recorder.setRecording(true);
    // Exactly one frame is recorded. A second would repeat surfaces and fills and raise the count
    // of row changes from 1 to 3.
    world.step();
    recorder.setRecording(false);
    std::vector<GroundPiece> laid, drawn;
    for (const GroundTiles::Piece& p : tiles.pieces)
        laid.push_back({p.sprite, p.x, p.y, p.source.width(), p.source.height()});
    for (const eng::DrawCall& call : recorder.calls()) {
        const GroundPiece piece{call.sprite, call.x, call.y, call.x2, call.y2};
        // Keeps just the draws that match a laid piece exactly, in sheet, place and size, so the
        // other sprites of the frame drop out while the draw order stays.
        if (call.kind == eng::DrawCall::Kind::SpritePart && std::ranges::count(laid, piece))
            drawn.push_back(piece);
    }
    ASSERT_FALSE(drawn.empty());
    // Across the view, above, on and below the row where the surfaces and the fills overlap.
    for (double px = view.x + 3; px < view.x + view.w; px += 32) {
        for (const double py : {100.0, 319.5, 400.0}) {
            const auto shown = shownAt(drawn, px, py);
            ASSERT_TRUE(shown.has_value()) << px << "," << py;
            // The draw order may differ from the laid order, but the piece on top at each point
            // may not.
            EXPECT_EQ(*shown, *shownAt(laid, px, py)) << px << "," << py;
        }
    }
    int rowChanges = 0;
    // Counts the places where neighbours in draw order lie on different rows: surface, surface,
    // fill, fill gives 1, while surface, fill, surface, fill gives 3.
    for (std::size_t i = 1; i < drawn.size(); ++i)
        rowChanges += drawn[i].y != drawn[i - 1].y;
    EXPECT_EQ(rowChanges, 1) << "the surfaces, then the fills";
}

TEST_F(LevelControlTest, BackdropAndGroundFillFollowTheBiome) {
    eng::Runtime& rt = world.rt();
    Camera* camera = Singleton<Camera>();
    struct Case {
        Biome biome;
        const char* backdrop;
        const char* ground;
    };
    // The dungeon comes first because a new run is already in the forest: a call that changed
    // nothing would fail on the first case.
    const Case cases[] = {{Biome::Dungeon, "sprite_backdrop_dungeon", "sprite_ground_dungeon"},
                          {Biome::Forest, "sprite_backdrop_forest", "sprite_ground_forest"}};
    for (const Case& c : cases) {
        LevelSetBiomeBackground(c.biome);
        const Backdrop* backdrop = rt.first<Backdrop>();
        ASSERT_NE(backdrop, nullptr);
        EXPECT_TRUE(backdrop->visible);
        EXPECT_EQ(backdrop->sprite, rt.sprites().find(c.backdrop)) << BiomeName(c.biome);
        EXPECT_EQ(camera->groundSprite, rt.sprites().find(c.ground)) << BiomeName(c.biome);
    }
}

// A saved run whose biome is a word no biome has (an altered file) keeps that word for its next save, and its
// floors get the forest's ground and backdrop while the dust and the ground fill stay as the last room left
// them.
TEST(UnknownBiome, ASavedRunOfNoBiomeKeepsItsWordAndLooksLikeTheForest) {
    // Not booted yet, so that the save can be written before GameBoot runs.
    TestWorld world({.boot = false});
    eng::Runtime& rt = world.rt();
    rt.files().writeText("save_gsw_survival.ini", "[saved]\ncurrentLevel = 2\ncurrentLevelBiome = lava\n");
    GameBoot(rt);
    world.step(TestWorld::kBootFrames);
    const eng::SpriteId dungeonDust = rt.sprites().find("sprite_part_dust_dungeon");
    const eng::SpriteId dungeonFill = rt.sprites().find("sprite_ground_dungeon");
    // The dungeon's dust and fill are put in on purpose: if the start set the forest's instead of
    // leaving them alone, the last checks would see it.
    ParticleDustSprite(dungeonDust);
    Singleton<Camera>()->groundSprite = dungeonFill;
    world.runScript("0 start gsw_survival", TestWorld::kChangeFrames);
    ASSERT_EQ(rt.room(), RoomGame);

    EXPECT_TRUE(rt.debug().contains("START ROOM GAME MODE: modeZombieSurvival BIOME: lava"));
    const auto run = world.report()["run"];
    for (const char* key : {"currentLevelBiome", "previousBiome", "nextBiome"})
        EXPECT_EQ(run[key], "lava") << key;
    const LevelControl* lc = rt.first<LevelControl>();
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(lc->level, 2);
    // The floors hold only Biome::Other; the word itself is kept in the run's stats, checked
    // above.
    for (const auto& [index, record] : lc->levels)
        EXPECT_EQ(record.biome, Biome::Other) << index;

    const GroundTiles* tiles = rt.first<GroundTiles>();
    ASSERT_NE(tiles, nullptr);
    ASSERT_GE(tiles->pieces.size(), 6u);
    EXPECT_EQ(tiles->pieces[0].sprite, rt.sprites().find("sprite_tiles_forest"));
    EXPECT_DOUBLE_EQ(tiles->pieces[2].source.left, 320) << "the forest's second surface";
    EXPECT_EQ(rt.first<Backdrop>()->sprite, rt.sprites().find("sprite_backdrop_forest"));
    EXPECT_EQ(GameParticles().type(dustParticle).sprite, dungeonDust);
    EXPECT_EQ(GameParticles().type(dustParticle2).sprite, dungeonDust);
    EXPECT_EQ(Singleton<Camera>()->groundSprite, dungeonFill);
}

TEST_F(LevelControlTest, AResumedRunStartsOnItsSavedFloorWithTheOneBeforeIt) {
    StatRunSet("currentLevel", 7);
    // The restarted room resumes from the run's saved floor, so the new index is set and saved
    // before the restart.
    GameSave(1);
    world.rt().restartRoom();
    world.step(3);
    // Looked up after the restart, since the room then has a control of its own.
    LevelControl& lc = *control();
    EXPECT_EQ(lc.level, 7);
    EXPECT_TRUE(lc.levels.contains(6) && lc.levels.contains(8) && lc.levels.contains(9));
    EXPECT_FALSE(lc.levels.contains(5));
    // Places come from the index, not from the first floor laid: 7 * 2816 is 19712, the bound is 8
    // * 2816, and the ground begins with floor 6 at 16896.
    EXPECT_DOUBLE_EQ(lc.current->startx, 19712);
    EXPECT_DOUBLE_EQ(lc.rightBound, 22528);
    const GroundTiles* tiles = world.rt().first<GroundTiles>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_DOUBLE_EQ(tiles->pieces.front().x, 16896);
    EXPECT_EQ(StatRun("previousBiome").text(), "forest");
}

TEST_F(LevelControlTest, TimePlayedCountsRunningSecondsOnly) {
    const double before = StatRun("timePlayed").number();
    world.step(120);
    const double running = StatRun("timePlayed").number();
    // 120 steps must add at least two seconds, which holds at 60 steps a second.
    EXPECT_GE(running - before, 2);
    // The pause has to take hold, or the 180 steps after it would go on counting.
    ASSERT_TRUE(GamePause());
    world.step(180);
    EXPECT_DOUBLE_EQ(StatRun("timePlayed").number(), running);
}

}  // namespace
