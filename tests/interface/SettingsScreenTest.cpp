// The settings panel of the main screen and the custom-training panel, driven by pointer presses on the
// real widgets: what each change applies to the running game and what it writes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/Enemies.hpp"
#include "core/Game.hpp"
#include "core/InfoBar.hpp"
#include "core/Mods.hpp"
#include "core/Particles.hpp"
#include "core/Rooms.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "engine/Files.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "engine/Platform.hpp"
#include "engine/TtfMetrics.hpp"
#include "interface/Button.hpp"
#include "interface/MenuSettings.hpp"
#include "interface/Widgets.hpp"
#include "support/MenuPointer.hpp"
#include "support/TestWorld.hpp"

namespace {

// Boots a world, presses widgets at their own coordinates and compares three places: the live
// game, the widget and the file on disk. The fixtures build on each other: the base one opens
// panels and finds widgets by ID, the custom-training one adds the live mods and their file, and
// the last plants a torn file before the game boots. Positions are read from the widgets at the
// moment of the press, so a panel must have finished sliding in first. A slider arrow that was
// just pressed needs a pause of some frames before the next press.
constexpr int kSlideFrames = 60;

template <class Panel>
Panel* shownPanel(eng::Runtime& rt) {
    // A closing panel stays an instance while it slides out, so existence alone does not mean
    // shown; the hide flag decides.
    for (Panel& panel : rt.each<Panel>()) {
        if (!panel.hide) return &panel;
    }
    return nullptr;
}

class SettingsScreen : public ::testing::Test {
  protected:
    explicit SettingsScreen(TestWorld::Options options = {}) : world(options) {}
    void SetUp() override { world.step(TestWorld::kBootFrames); }
    eng::Runtime& rt() { return world.rt(); }

    // The scan does not stop at a hit, so with several matches the last one in iteration order
    // wins. No match throws, which fails the test at once instead of pressing a null button.
    Button& buttonWhere(const std::function<bool(const Button&)>& match) {
        Button* found = nullptr;
        for (Button& b : rt().each<Button>())
            found = match(b) ? &b : found;
        if (!found) throw std::runtime_error("no such button");
        return *found;
    }
    // The default settle time lets a panel come to rest before its widgets are pressed. Tests pass
    // a small value to look at a panel in mid-slide.
    void click(Button& button, int settle = kSlideFrames) {
        pointer.press(button.x, button.y);
        world.step(settle);
    }
    void clickId(const std::string& id, int settle = kSlideFrames) {
        click(buttonWhere([&](const Button& b) { return b.ID == id; }), settle);
    }
    void clickCaption(const std::string& text, int settle = kSlideFrames) {
        click(buttonWhere([&](const Button& b) { return b.text == text; }), settle);
    }
    MenuSettings& openSettings() {
        clickId("btnSettings");
        MenuSettings* panel = shownPanel<MenuSettings>(rt());
        if (!panel) throw std::runtime_error("no settings panel");
        return *panel;
    }
    // The order is fixed: each caption is looked up after the click before it has settled, and a
    // caption that is not there throws.
    MenuCustomTraining& openCustom() {
        clickCaption("START GAME");
        clickCaption("TRAINING");
        clickCaption("CUSTOM");
        MenuCustomTraining* panel = shownPanel<MenuCustomTraining>(rt());
        if (!panel) throw std::runtime_error("no custom-training panel");
        return *panel;
    }
    // Looks through this panel's own items, so an equal ID in another panel cannot match. An item
    // that is not a W is skipped even if its ID fits. IDs are Values because some are numbers,
    // such as 7, and others are text, such as "mPlayerCount".
    template <class W = Widget>
    W& widget(const Menu& panel, const Value& id) {
        for (eng::InstanceId item : panel.items) {
            W* w = rt().find<W>(item);
            if (w && w->ID == id) return *w;
        }
        throw std::runtime_error("no widget " + id.text());
    }
    // Keeps the panel's item order, which the tests compare as well as the set of IDs. Items that
    // are not widgets are left out.
    std::vector<Value> ids(const Menu& panel) {
        std::vector<Value> out;
        for (eng::InstanceId item : panel.items) {
            if (const Widget* w = rt().find<Widget>(item)) out.push_back(w->ID);
        }
        return out;
    }
    void tick(const Widget& box) { pointer.press(box.x + 30, box.y + 30); }
    // Aims 10 px inside the left end of the slider, just below its label. Holding for more frames
    // makes the arrow repeat, which is how tests run a slider down to its end.
    void pressMinus(const WidgetSlider& s, int frames = 1) {
        pointer.hold(s.x + 10, s.y + s.labelHeight, frames);
    }
    void pressPlus(const WidgetSlider& s, int frames = 1) {
        pointer.hold(s.x + s.width - 10, s.y + s.labelHeight, frames);
    }
    // Opens the settings file anew for each read, so it sees what was written and not the value in
    // memory. The fallback of -1 keeps a missing key from passing as a saved 0.
    double saved(const char* key) { return eng::Ini(rt().files(), kSettingsFile).readReal("cfg", key, -1); }

    // Must stay declared before the pointer driver, which is built from it; members are
    // initialised in declaration order.
    TestWorld world;
    MenuPointerDriver pointer{world};
};

class PhoneSettingsScreen : public SettingsScreen {
  protected:
    // The mobile option has to go in through the constructor, because the world is built before
    // SetUp runs.
    PhoneSettingsScreen() : SettingsScreen(TestWorld::Options{.mobile = true}) {}
};

// ---------------------------------------------------------------- the settings panel

TEST_F(SettingsScreen, PanelSlidesInFromTheLeftWithItsWidgetsInOrder) {
    MenuSettings& panel = openSettings();
    EXPECT_NEAR(panel.x, MenuView().x, 2);
    EXPECT_EQ(ids(panel), (std::vector<Value>{7, 6, 0, 4, 5, 11, 14, 13}));
    EXPECT_EQ(widget<WidgetSlider>(panel, 7).caption(), "SOUND VOLUME 70%");
    EXPECT_EQ(widget<WidgetSlider>(panel, 11).caption(), "CAMERA POSITION (VERTICAL) 10px");
    EXPECT_EQ(widget<WidgetCheckbox>(panel, 0).checked, 1);
    EXPECT_EQ(widget<WidgetCheckbox>(panel, 5).checked, 0);
    // Stacked 30 px apart from the top, inside the panel's margins.
    const Widget& first = widget(panel, 7);
    const Widget& second = widget(panel, 6);
    EXPECT_DOUBLE_EQ(first.y, MenuView().y + 128);
    EXPECT_DOUBLE_EQ(second.y, first.y + first.height + 30);
    EXPECT_DOUBLE_EQ(first.width, 512 - 64);
    EXPECT_TRUE(panel.bottomStr.empty());
}

TEST_F(PhoneSettingsScreen, PhonesHaveNoFullScreenOrVerticalSync) {
    MenuSettings& panel = openSettings();
    // The desktop list without its last two entries, 14 and 13, which are the full-screen and
    // vertical-sync boxes.
    EXPECT_EQ(ids(panel), (std::vector<Value>{7, 6, 0, 4, 5, 11}));
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the changing number after it open.
    EXPECT_EQ(panel.bottomStr.rfind("HEAP FREE: ", 0), 0u);
}

TEST_F(SettingsScreen, ToggleClosesThePanelAndWhileItSlidesOutBringsTheSameOneBack) {
    const eng::InstanceId first = openSettings().id;
    // Two frames are too few for the slide to finish, so the panel still exists with its hide flag
    // set.
    clickId("btnSettings", 2);
    MenuSettings* hiding = rt().first<MenuSettings>();
    ASSERT_NE(hiding, nullptr);
    EXPECT_EQ(hiding->hide, 1);
    clickId("btnSettings", 2);
    ASSERT_NE(shownPanel<MenuSettings>(rt()), nullptr);
    // The same instance ID shows that the second click turned the closing panel round and did not
    // create another.
    EXPECT_EQ(shownPanel<MenuSettings>(rt())->id, first);
    // Here the slide-out gets 120 frames to finish, after which the instance itself must be gone.
    clickId("btnSettings", 120);
    EXPECT_EQ(rt().count<MenuSettings>(), 0);
}

TEST_F(SettingsScreen, TickBoxesApplyAndSaveAtOnce) {
    MenuSettings& panel = openSettings();
    // The headless platform keeps the full-screen and vertical-sync state, so the test can ask for
    // it without a real window.
    auto* platform = dynamic_cast<eng::HeadlessPlatform*>(rt().platform());
    ASSERT_NE(platform, nullptr);
    Config& config = *Singleton<Config>();
    const eng::SpriteId star = rt().sprites().find("sprite_part_star");
    const eng::SpriteId drop = rt().sprites().find("sprite_part_blood");

    // This box starts ticked, so one press turns it off and the saved value is 0. Boxes 5, 14 and
    // 13 go the other way and save 1.
    tick(widget(panel, 0));
    EXPECT_DOUBLE_EQ(saved("cfgScreenShake"), 0);
    EXPECT_FALSE(CameraShake(10));

    tick(widget(panel, 4));
    EXPECT_DOUBLE_EQ(saved("cfgShowBlood"), 0);
    // Turning blood off keeps the particle type and swaps its picture for the star; the next tick
    // must bring the drop back.
    EXPECT_EQ(GameParticles().type(blood).sprite, star);
    tick(widget(panel, 4));
    EXPECT_EQ(GameParticles().type(blood).sprite, drop);

    tick(widget(panel, 5));
    EXPECT_DOUBLE_EQ(saved("cfgPerformance"), 1);
    EXPECT_EQ(config.performance, 1);
    // The performance switch takes the shadows with it, though they have no box of their own in
    // this panel.
    EXPECT_EQ(config.showShadows, 0);

    tick(widget(panel, 14));
    EXPECT_DOUBLE_EQ(saved("cfgFullscreen"), 1);
    EXPECT_TRUE(platform->fullscreen());

    tick(widget(panel, 13));
    EXPECT_DOUBLE_EQ(saved("cfgVsync"), 1);
    EXPECT_TRUE(platform->vsync());
}

TEST_F(SettingsScreen, SoundSliderClicksAtTheNewLevelAndTheSwitchesFollow) {
    MenuSettings& panel = openSettings();
    auto& sound = widget<WidgetSlider>(panel, 7);
    const eng::SoundId click = rt().audio().findSound("snd_click");
    pressMinus(sound);
    // The slider counts in percent and the file holds a fraction: one step down from 70 is 60,
    // saved as 0.6.
    EXPECT_DOUBLE_EQ(saved("cfgSoundLevel"), 0.6);
    EXPECT_TRUE(rt().audio().isSoundPlaying(click));
    EXPECT_NEAR(rt().audio().soundGain(click), 0.6, 1e-9);
    pressMinus(sound, 120);  // held down to the bottom
    EXPECT_DOUBLE_EQ(Cfg("cfgSoundLevel").number(), 0);
    EXPECT_EQ(buttonWhere([](const Button& b) { return b.ID == "btnSound"; }).on, 0);

    auto& music = widget<WidgetSlider>(panel, 6);
    pressMinus(music, 120);
    EXPECT_DOUBLE_EQ(saved("cfgMusicLevel"), 0);
    EXPECT_FALSE(rt().audio().isSoundPlaying(rt().audio().findSound("snd_background")));
    EXPECT_EQ(buttonWhere([](const Button& b) { return b.ID == "btnMusic"; }).on, 0);

    // The top-bar switches and their keys move the sliders.
    world.tapKey(eng::Key::N);
    world.step();
    // The key brings the sound back to 70, the level the panel opened with, and not to the last
    // low step passed on the way down to 0.
    EXPECT_DOUBLE_EQ(sound.value, 70);
    clickId("btnMusic", 2);
    EXPECT_NEAR(music.value, 30, 1e-9);
}

TEST_F(SettingsScreen, CameraSliderSnapsToItsStepsAndSaves) {
    MenuSettings& panel = openSettings();
    auto& camera = widget<WidgetSlider>(panel, 11);
    pressPlus(camera);
    EXPECT_DOUBLE_EQ(saved("cfgCameraVertOffset"), 20);  // 10 + 20 cut to a whole step
    world.step(16);                                      // the arrow's repeat pause
    // What is left for the track once both arrow buttons and 48 px are taken off, so that 0.25 of
    // it is a quarter of the slider's travel.
    const double trackWidth = camera.width - 2 * camera.btnWidth - 48;
    pointer.press(camera.x + camera.btnWidth + 0.25 * trackWidth, camera.y + camera.labelHeight);
    EXPECT_DOUBLE_EQ(saved("cfgCameraVertOffset"), -60);  // a quarter of the way from -100
}

// The running game takes the performance switch: a jump and its landing raise no dust.
TEST(SettingsInTheRun, BoostPerformanceStopsTheLandingDust) {
    // The pass without the boost is the control: the same jump must raise dust there, or a count
    // of zero in the boosted pass would prove nothing.
    for (const bool boost : {false, true}) {
        TestWorld world;
        world.step(TestWorld::kBootFrames);
        if (boost) {
            Button* toggle = nullptr;
            for (Button& b : world.rt().each<Button>())
                toggle = b.ID == "btnSettings" ? &b : toggle;
            MenuPointerDriver pointer(world);
            pointer.press(toggle->x, toggle->y);
            world.step(kSlideFrames);
            MenuSettings* panel = shownPanel<MenuSettings>(world.rt());
            ASSERT_NE(panel, nullptr);
            // This is an index into the items and not an ID: the panel's order is 7, 6, 0, 4, 5,
            // so index 4 is the box with ID 5, the performance switch.
            const Widget* box = world.rt().find<Widget>(panel->items[4]);
            pointer.press(box->x + 30, box->y + 30);
        }
        world.runScript("0 start gsw_survival", TestWorld::kChangeFrames);
        world.step(60);
        // Drops particles left from the start of the run, so that the count below covers just the
        // jump and its landing.
        GameParticles().clearAll();
        world.tapKey(eng::Key::Up);
        world.step(50);
        if (boost)
            EXPECT_EQ(GameParticles().count(psMid), 0);
        else
            EXPECT_GT(GameParticles().count(psMid), 0);
    }
}

// ---------------------------------------------------------------- the custom-training panel

class CustomTraining : public SettingsScreen {
  protected:
    using SettingsScreen::SettingsScreen;
    // A reference to the mods the game itself holds, so each read sees the sliders' latest change.
    Mods& custom() { return Singleton<Game>()->custom; }
    // Reads the first line alone, as the whole JSON text stands on it. Without a file it returns a
    // null value, which fails the comparisons that follow; text that does not parse throws.
    nlohmann::json file() {
        const auto line = rt().files().readFirstLine(CustomModsFile(custom()));
        if (!line) return {};
        return nlohmann::json::parse(*line);
    }
    bool infoBarSays(const std::string& text) {
        // Several bars can exist at once, so all are searched and not just the first.
        for (InfoBar& bar : rt().each<InfoBar>()) {
            if (bar.text == text) return true;
        }
        return false;
    }
};

TEST_F(CustomTraining, PanelHoldsItsSlidersAndTheNonBossEnemiesAndScrolls) {
    MenuCustomTraining& panel = openCustom();
    EXPECT_EQ(ids(panel),
              (std::vector<Value>{"mPlayerCount", 15, "mPlayerMaxHp", "mPlayerDmgMod", "mEnemyDmgMod",
                                  "mSpawnCountBase", "mSpawnValueBase", "mPlayerSpeedMax"}));
    EXPECT_EQ(widget<WidgetSlider>(panel, "mPlayerCount").caption(), " 1PLAYER(S)");
    EXPECT_EQ(widget<WidgetSlider>(panel, "mPlayerDmgMod").caption(), "PLAYER DAMAGE 100%");
    EXPECT_EQ(widget<WidgetSlider>(panel, "mPlayerSpeedMax").caption(), "MAX PLAYER SPEED 5.50");
    // Built from the enemy table, so a new enemy needs no change here. Comparing vectors checks
    // the order of the cells too.
    std::vector<std::string> expected;
    for (const EnemyRecord* enemy : enemyList()) {
        if (enemy->at("enemyType").text() != "enemyTypeBoss") expected.push_back(enemy->at("enemyID").text());
    }
    std::vector<std::string> cells;
    for (const GridItem& item : widget<WidgetGrid>(panel, 15).items)
        cells.push_back(item.itemId);
    EXPECT_EQ(cells, expected);

    const double top = widget(panel, "mPlayerCount").y;
    world.input().wheel(-1);
    world.step(40);
    // One wheel notch moves the content up by 64 px; the 40 frames give the scroll time to settle
    // to within a pixel.
    EXPECT_NEAR(widget(panel, "mPlayerCount").y, top - 64, 1);
    EXPECT_GE(panel.maxOff, 128);
}

TEST_F(CustomTraining, EnemiesInWaveAtItsMaximumIsUnlimitedAndAtZeroWarns) {
    MenuCustomTraining& panel = openCustom();
    auto& wave = widget<WidgetSlider>(panel, "mSpawnCountBase");
    pressPlus(wave, 140);
    EXPECT_EQ(wave.caption(), "ENEMIES IN WAVE UNLIMITED");
    EXPECT_DOUBLE_EQ(Mod(custom(), "mSpawnCountUnlimited").number(), 1);
    EXPECT_EQ(file()["mSpawnCountUnlimited"], 1);
    // The stored number stays at 105 and the separate flag carries the meaning "unlimited". One
    // step down must therefore clear the flag as well as lower the number.
    EXPECT_EQ(file()["mSpawnCountBase"], 105);
    pressMinus(wave);
    EXPECT_EQ(file()["mSpawnCountUnlimited"], 0);
    pressMinus(wave, 140);
    EXPECT_EQ(file()["mSpawnCountBase"], 0);
    EXPECT_TRUE(infoBarSays("Enemies won't spawn"));
}

// The game starts with a custom file that was torn while being written.
class DamagedCustomFile : public CustomTraining {
  protected:
    // Cut off in the middle of a key, so it cannot be parsed, yet it holds a health of 150 that
    // would show if any of it were taken over.
    static constexpr const char* kTorn = R"({"mPlayerMaxHp": 150, "mPlayerDmgMod)";
    // Keeps the world from booting by itself, which leaves room to plant the file first.
    DamagedCustomFile() : CustomTraining({.boot = false}) {}
    // The order matters: the torn file must be on disk before the boot, and the boot must come
    // before the base class steps its frames.
    void SetUp() override {
        ASSERT_TRUE(rt().files().writeText(kFile, kTorn));
        GameBoot(rt());
        CustomTraining::SetUp();
    }
    static constexpr const char* kFile = "mods_gsw_custom.ini";
};

TEST_F(DamagedCustomFile, IsKeptAsideByTheFirstSliderMoveOnly) {
    MenuCustomTraining& panel = openCustom();
    pressPlus(widget<WidgetSlider>(panel, "mPlayerMaxHp"));
    EXPECT_EQ(rt().files().readText(std::string(kFile) + ".damaged"), kTorn);
    // 110 is one step up from 100, so the 150 in the torn text was not used.
    EXPECT_EQ(file()["mPlayerMaxHp"], 110);
    // Waits out the arrow's repeat pause, so that the second slider's press counts as a move of
    // its own.
    world.step(16);
    pressPlus(widget<WidgetSlider>(panel, "mPlayerDmgMod"));
    // The second write must neither overwrite the copy set aside nor add another one, since by now
    // the file holds valid JSON.
    EXPECT_EQ(rt().files().readText(std::string(kFile) + ".damaged"), kTorn);
    EXPECT_FALSE(rt().files().exists(std::string(kFile) + ".damaged.1")) << "the repaired file is no damage";
}

TEST_F(CustomTraining, FullHealthMakesThePlayersInvulnerableUntilItStepsDown) {
    MenuCustomTraining& panel = openCustom();
    auto& health = widget<WidgetSlider>(panel, "mPlayerMaxHp");
    pressPlus(health, 140);
    EXPECT_EQ(health.caption(), "MAX PLAYER HEALTH UNLIMITED");
    EXPECT_EQ(file()["mPlayerInvulnerable"], 1);
    EXPECT_TRUE(infoBarSays("Player will now be invulnerable"));
    pressMinus(health);
    // The unlimited position lies one step above 200, so a single step down gives a plain 200 and
    // clears the invulnerable flag.
    EXPECT_EQ(file()["mPlayerMaxHp"], 200);
    EXPECT_EQ(file()["mPlayerInvulnerable"], 0);
}

TEST_F(CustomTraining, WhatTheScreenWritesTheLoaderReadsBack) {
    MenuCustomTraining& panel = openCustom();
    // Going to both ends covers the flags that are set at a maximum as well as their cleared
    // state. The downward pass comes last, and the two checks after the loop rely on that.
    for (const bool up : {true, false}) {
        for (const char* key : {"mPlayerCount", "mPlayerMaxHp", "mPlayerDmgMod", "mEnemyDmgMod",
                                "mSpawnCountBase", "mSpawnValueBase", "mPlayerSpeedMax"}) {
            auto& s = widget<WidgetSlider>(panel, key);
            up ? pressPlus(s, 200) : pressMinus(s, 200);
            world.step(16);
        }
        const Mods reloaded = GameModsCustom();
        // Compares every live value, including flags that have no slider of their own, so a key
        // that is written but not read back shows up by name.
        for (const auto& [key, value] : custom().values)
            EXPECT_EQ(Mod(reloaded, key), value) << key << (up ? " up" : " down");
    }
    EXPECT_DOUBLE_EQ(Mod(custom(), "mPlayerDmgMod").number(), 0);
    // Health stops at 1, while the damage slider goes down to 0.
    EXPECT_DOUBLE_EQ(Mod(custom(), "mPlayerMaxHp").number(), 1);
}

TEST_F(CustomTraining, AnEmptiedEnemySetStartsAGameThatSaysSo) {
    MenuCustomTraining& panel = openCustom();
    auto& grid = widget<WidgetGrid>(panel, 15);
    // The centre of the first cell; the rows begin 48 px below the grid's top. Adding one column
    // width gives the second cell, which is items[1].
    const double cellX = grid.x + grid.colWidth / 2, cellY = grid.y + 48 + grid.rowHeight / 2;
    pointer.press(cellX + grid.colWidth, cellY);
    EXPECT_EQ(file()["mEnemySet"], nlohmann::json::array({grid.items[1].itemId}));
    world.step(10);
    pointer.press(cellX + grid.colWidth, cellY);
    // The second press takes the enemy out again, and the empty set is saved as an empty array and
    // not left out of the file.
    EXPECT_EQ(file()["mEnemySet"], nlohmann::json::array());
    clickCaption("START", TestWorld::kChangeFrames);
    EXPECT_EQ(rt().room(), RoomGame);
    bool said = false;
    // Steps until the message appears, for at most 600 frames, so the test does not depend on the
    // exact frame and cannot miss a bar that goes away later.
    for (int i = 0; i < 600 && !said; ++i) {
        world.step();
        said = infoBarSays("Invalid enemy set");
    }
    EXPECT_TRUE(said);
}

// Keeps every text drawn with the box it takes on the screen, alignment included.
class TextBoxRecorder : public eng::HeadlessRenderer {
  public:
    using eng::HeadlessRenderer::HeadlessRenderer;
    void drawText(eng::FontId font, double x, double y, std::string_view text,
                  const eng::TextStyle& style) override {
        // The text is measured unscaled and the style's scale is applied afterwards. A centred
        // text 100 wide at x = 300 then spans 250 to 350; right-aligned it would span 200 to 300.
        const eng::TextExtent size = eng::measureText(metrics(), font, text, style.lineSep);
        const double w = size.width * style.xscale, h = size.height * style.yscale;
        const double left = style.halign == eng::HAlign::Left     ? x
                            : style.halign == eng::HAlign::Center ? x - w / 2
                                                                  : x - w;
        const double top = style.valign == eng::VAlign::Top      ? y
                           : style.valign == eng::VAlign::Middle ? y - h / 2
                                                                 : y - h;
        boxes[std::string(text)] = {left, top, left + w, top + h};
        // The call is passed on, so the headless renderer does its own work as before.
        eng::HeadlessRenderer::drawText(font, x, y, text, style);
    }
    // Keyed by the text itself, so a text drawn more than once keeps just its latest box.
    std::map<std::string, eng::Rect> boxes;
};

// The frame of a chosen cell is its tile; inside the tile's box lies the room a name is set in, so a name
// that keeps to it never crosses the frame, however long it is.
TEST_F(CustomTraining, EveryEnemyNameFitsInsideItsCellsFrame) {
    auto owned = std::make_unique<TextBoxRecorder>(eng::makeTextMetrics(&rt().fonts(), &rt().debug()));
    // Taken before the move below, which hands the renderer to the runtime and leaves the unique
    // pointer empty.
    TextBoxRecorder& recorder = *owned;
    rt().setRenderer(std::move(owned));
    MenuCustomTraining& panel = openCustom();
    auto& grid = widget<WidgetGrid>(panel, 15);
    for (GridItem& item : grid.items)
        item.keySelected = 1;
    // Recording covers exactly one frame; with more, each tile would be listed several times and
    // the count below would not match the cells.
    recorder.setRecording(true);
    world.step();
    recorder.setRecording(false);
    const eng::SpriteId tile = rt().sprites().find("sprite_widget_grid_tile");
    const eng::SpriteInfo& info = rt().sprites().info(tile);
    std::vector<eng::Rect> insides;
    for (const eng::DrawCall& call : recorder.calls()) {
        if (call.kind != eng::DrawCall::Kind::Sprite || call.sprite != tile) continue;
        // The sprite's box is measured from its top-left corner, but it is drawn from its origin,
        // so the origin is subtracted before scaling. With box.left 10, origin 50, scale 2 and x =
        // 300 the inner edge lies at 220.
        insides.push_back({call.x + (info.box.left - info.xorigin) * call.xscale,
                           call.y + (info.box.top - info.yorigin) * call.yscale,
                           call.x + (info.box.right - info.xorigin) * call.xscale,
                           call.y + (info.box.bottom - info.yorigin) * call.yscale});
    }
    // Tiles are paired with items by draw order, so the counts must agree before insides[i] can be
    // used.
    ASSERT_EQ(insides.size(), grid.items.size());
    for (std::size_t i = 0; i < grid.items.size(); ++i) {
        const std::string& name = grid.items[i].itemTitle;
        SCOPED_TRACE(name);
        // Checked first because the lookup below would insert an empty box for a name that was
        // never drawn.
        ASSERT_TRUE(recorder.boxes.contains(name));
        const eng::Rect& box = recorder.boxes[name];
        const eng::Rect& inside = insides[i];
        EXPECT_GE(box.left, inside.left);
        EXPECT_LE(box.right, inside.right);
        EXPECT_GE(box.top, inside.top);
        EXPECT_LE(box.bottom, inside.bottom);
    }
}

}  // namespace
