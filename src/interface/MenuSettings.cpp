/*
 * Builds the settings panel and the custom-training screen, lays out their widgets and applies
 * what the player changes. Building code reads the stored values, converts them to shown units and
 * gives the widgets a callback; that callback, WidgetValueChanged or ModWidgetValueChanged,
 * converts back and stores. Widgets sit in their panel's items, so the panel stacks them in its
 * end step and destroys them with itself. The two opening functions work as toggles: called while
 * their panel is shown, they hide it and return to the previous screen.
 */
#include "interface/MenuSettings.hpp"

#include <algorithm>
#include <vector>

#include "core/Config.hpp"
#include "core/Enemies.hpp"
#include "core/Game.hpp"
#include "core/InfoBar.hpp"
#include "core/Misc.hpp"
#include "core/Mods.hpp"
#include "core/Named.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"
#include "interface/Button.hpp"
#include "interface/ItemSelectUI.hpp"
#include "interface/MainScreenUI.hpp"
#include "interface/MenuModes.hpp"
#include "interface/Widgets.hpp"

namespace {

const NamedSound kSoundClick{"snd_click"};
const NamedSound kSoundPanel{"snd_panel"};

constexpr double kOffView = 512;
constexpr double kSettingsWidth = 512;
constexpr double kCustomWidth = 664;
constexpr double kRowsTop = 128;
constexpr double kRowGap = 30;
constexpr double kInset = 32;
constexpr int kWarningFrames = 60;

// The settings widgets' ids.
constexpr int kShake = 0;
// WidgetValueChanged switches on these numbers, so two settings must not share one.
constexpr int kBlood = 4;
constexpr int kPerformance = 5;
constexpr int kMusic = 6;
constexpr int kSound = 7;
constexpr int kCamera = 11;
constexpr int kVsync = 13;
constexpr int kFullscreen = 14;
constexpr int kEnemySet = 15;

// A panel still sliding out doesn't count as shown, which lets the opening functions tell closing
// an open panel from reopening one that is leaving.
template <class Panel>
Panel* shownPanel() {
    for (Panel& panel : eng::Runtime::current().each<Panel>()) {
        if (!panel.hide) return &panel;
    }
    return nullptr;
}

void hideAllButStatistics() {
    eng::Runtime::current().with<Menu>([](Menu& menu) {
        // The visit covers the derived panels too, so statistics have to be left out by kind.
        if (!menu.rt().isA<MenuStats>(menu)) menu.hide = 1;
    });
}

void sidePanel(Menu& panel, double width, int animation) {
    panel.width = width;
    // With no padding a left panel rests flush against the edge of the view.
    panel.padd = 0;
    panel.valign = 0;
    panel.animation = animation;
    panel.hideWithBack = 1;
}

// ---- building widgets

// How a slider steps and shows its value: `mod` turns a shown value into the stored one.
struct SliderLook {
    // Steps are in shown units: with a mod of 0.01, a step of 10 changes the stored value by 0.1.
    double step;
    const char* unit;
    const char* titleMax = "";
    int addMin = 0;
    int dots = 11;
    double mod = 1;
};

struct SliderRange {
    // Both ends are in shown units, like the slider's value.
    double lo, hi;
    SliderLook look;
};

template <class W>
W* addWidget(Menu& panel, const Value& id, const std::string& label, WidgetCallback callback) {
    W* widget = panel.rt().create<W>(panel.x, panel.y);
    widget->ID = id;
    widget->label = label;
    widget->callback = callback;
    widget->menu = panel.id;
    // Being in items is what gets the widget stacked, scrolled and destroyed with the panel.
    panel.items.push_back(widget->id);
    return widget;
}

WidgetSlider* addSlider(Menu& panel, const Value& id, const std::string& label, double value,
                        const SliderRange& range, WidgetCallback callback) {
    auto* slider = addWidget<WidgetSlider>(panel, id, label, callback);
    slider->valueMin = range.lo;
    slider->valueMax = range.hi;
    slider->valueStep = range.look.step;
    slider->valueUnit = range.look.unit;
    slider->titleMax = range.look.titleMax;
    slider->addMin = range.look.addMin;
    slider->dots = range.look.dots;
    slider->valueMod = range.look.mod;
    slider->value = value;
    // Fired last, when range, step, unit and value are all in place; earlier, the event would find
    // the slider's defaults.
    slider->eventUser(0);
    return slider;
}

void addCheckbox(Menu& panel, int id, const std::string& label, bool ticked) {
    auto* box = addWidget<WidgetCheckbox>(panel, id, label, WidgetValueChanged);
    box->checked = ticked ? 1 : 0;
    box->value = box->checked;
}

bool ticked(const char* key) {
    return RealEqual(Cfg(key).number(), 1);
}

// Asks the window itself rather than the configuration, so the box shows the real state. Without a
// platform it reads as windowed.
bool windowFullscreen() {
    const eng::Platform* platform = eng::Runtime::current().platform();
    return platform && platform->fullscreen();
}

std::string freeMemoryText() {
    if (PlatformString() != "android") return "";
    return "HEAP FREE: " + std::to_string(eng::freeMemoryMb()) + "MB";
}

void buildSettingsPanel() {
    const eng::View view = MenuView();
    // The panel is 512 wide and starts 512 left of the view, so its right edge begins just at the
    // screen's edge.
    MenuSettings* panel = eng::Runtime::current().create<MenuSettings>(view.x - kOffView, view.y);
    sidePanel(*panel, kSettingsWidth, 2);
    panel->prevMenuCall = ScriptOf(MenuShowMainMenu);
    const SliderRange volume{0, 100, {10, "%"}};
    // Levels are stored as fractions and shown as percentages: 0.7 becomes 70 here, and
    // WidgetValueChanged divides by 100 again.
    addSlider(*panel, kSound, "SOUND VOLUME", Cfg("cfgSoundLevel").number() * 100, volume,
              WidgetValueChanged);
    addSlider(*panel, kMusic, "MUSIC VOLUME", Cfg("cfgMusicLevel").number() * 100, volume,
              WidgetValueChanged);
    addCheckbox(*panel, kShake, "SCREEN SHAKE", ticked("cfgScreenShake"));
    addCheckbox(*panel, kBlood, "SHOW BLOOD", ticked("cfgShowBlood"));
    addCheckbox(*panel, kPerformance, "BOOST PERFORMANCE", ticked("cfgPerformance"));
    addSlider(*panel, kCamera, "CAMERA POSITION (VERTICAL)", Cfg("cfgCameraVertOffset").number(),
              {.lo = -100, .hi = 100, .look = {.step = 20, .unit = "px", .addMin = 1}}, WidgetValueChanged);
    // Phones get neither of the window settings below.
    if (OnPhone()) return;
    addCheckbox(*panel, kFullscreen, "FULLSCREEN", windowFullscreen());
    addCheckbox(*panel, kVsync, "VSYNC", ticked("cfgVsync"));
}

// The custom-training sliders: what each edits and how it shows the preset's value. Each spans the range
// the custom-mode file holds its key to, so the screen offers exactly what the loader keeps.
struct CustomSlider {
    const char* key;
    const char* label;
    SliderLook look;
};

// Built once, on first use. The order matters: buildCustomTraining puts the first entry above the
// enemy grid and the others below it. A key doubles as its slider's ID, by which
// ModWidgetValueChanged knows what to store.
const std::vector<CustomSlider>& customSliders() {
    static const std::vector<CustomSlider> table = {
        {"mPlayerCount", "", {.step = 1, .unit = "PLAYER(S)", .addMin = 1, .dots = 3}},
        {"mPlayerMaxHp", "MAX PLAYER HEALTH", {.step = 10, .unit = "HP", .titleMax = "UNLIMITED"}},
        {"mPlayerDmgMod", "PLAYER DAMAGE", {.step = 10, .unit = "%", .mod = 0.01}},
        {"mEnemyDmgMod", "ENEMY DAMAGE", {.step = 10, .unit = "%", .mod = 0.01}},
        {"mSpawnCountBase", "ENEMIES IN WAVE", {.step = 5, .unit = "", .titleMax = "UNLIMITED"}},
        {"mSpawnValueBase", "WAVE POWER LIMIT", {.step = 5, .unit = ""}},
        {"mPlayerSpeedMax", "MAX PLAYER SPEED", {.step = 0.5, .unit = ""}},
    };
    return table;
}

// The key's range in shown units; every key of the table has one.
SliderRange shownRange(const CustomSlider& row) {
    // The range is dereferenced unchecked, so a row may be added to the table only if its key has
    // one. A held range of 0 to 2 with a mod of 0.01 is shown as 0 to 200.
    const ModRange& held = *ModKeyRange(row.key);
    return {held.lo / row.look.mod, held.hi / row.look.mod, row.look};
}

bool isCustomKey(const Value& id) {
    const auto& table = customSliders();
    // The settings widgets have integer ids, so the kind is checked before the text is compared.
    return id.isString() && std::any_of(table.begin(), table.end(),
                                        [&](const CustomSlider& row) { return id.text() == row.key; });
}

void addCustomSlider(Menu& panel, const Mods& custom, const CustomSlider& row) {
    // Undoes the mod for showing: a stored 1.5 with a mod of 0.01 appears as 150.
    const double shown = Mod(custom, row.key).number() / row.look.mod;
    addSlider(panel, row.key, row.label, shown, shownRange(row), ModWidgetValueChanged);
}

// A preset without an enemy set has nothing selected in the grid.
bool inEnemySet(const Mods& custom, const std::string& id) {
    return custom.enemySet &&
           std::find(custom.enemySet->begin(), custom.enemySet->end(), id) != custom.enemySet->end();
}

// A record without the key gives an empty Value instead of failing.
Value field(const EnemyRecord& record, const char* key) {
    const auto it = record.find(key);
    return it == record.end() ? Value() : it->second;
}

void addEnemyGrid(Menu& panel, const Mods& custom) {
    auto* grid = addWidget<WidgetGrid>(panel, kEnemySet, "ENEMY SET", ModWidgetValueChanged);
    grid->width = kCustomWidth;
    const eng::SpriteId portraits = SpriteNamed("sprite_enemy_portraits");
    for (const EnemyRecord* enemy : enemyList()) {
        // Bosses can't be picked for the set.
        if (EnemyIsBoss(*enemy)) continue;
        const std::string id = field(*enemy, "enemyID").text();
        WidgetGridAddItem(*grid, id, field(*enemy, "enemyName").text(), portraits,
                          field(*enemy, "enemyKeyPortrait").integer(), inEnemySet(custom, id) ? 1 : 0);
    }
}

// The screen is made of two menus, a bottom row with START and BACK and the scrolling panel on the
// right. Both name the boss menu as their previous screen, so going back from either leads to the
// same place.
void buildCustomTraining() {
    Menu* row = MenuCreateBottom();
    row->hideWithBack = 1;
    row->prevMenuCall = ScriptOf(MenuShowBossMenu);
    MenuAddButton(*row, "START", 0)->callback = ScriptOf(GameStartCustom);
    MenuAddButton(*row, "BACK", 2)->callback = ScriptOf(MenuShowBossMenu);
    const eng::View view = MenuView();
    MenuCustomTraining* panel =
        eng::Runtime::current().create<MenuCustomTraining>(view.x + view.w + kOffView, view.y);
    sidePanel(*panel, kCustomWidth, 1);
    panel->scrollable = 1;
    panel->prevMenuCall = ScriptOf(MenuShowBossMenu);
    Game* game = Singleton<Game>();
    // Without a game there is no preset to show; the panel then stays empty, but the bottom row
    // already works.
    if (!game) return;
    const std::vector<CustomSlider>& sliders = customSliders();
    addCustomSlider(*panel, game->custom, sliders.front());
    addEnemyGrid(*panel, game->custom);
    for (std::size_t i = 1; i < sliders.size(); ++i)
        addCustomSlider(*panel, game->custom, sliders[i]);
}

// ---- layout and drawing of the panels

// Stacks the widgets 30 px apart from `first`; returns the room they take, gaps included.
double stackWidgets(Menu& panel, double first) {
    double top = first, used = 0;
    for (std::size_t i = 0; i < panel.items.size(); ++i) {
        auto* widget = panel.rt().find<Widget>(panel.items[i]);
        if (!widget) continue;
        widget->x = panel.x + kInset;
        widget->y = top;
        widget->width = panel.width - 2 * kInset;
        // Later widgets get a smaller depth, which puts them in front of the earlier ones.
        widget->depth = kButtonDepth - static_cast<int>(i);
        widget->menu = panel.id;
        top += widget->height + kRowGap;
        used += widget->height + kRowGap;
    }
    return used;
}

const NamedSprite kPanelBackground{"sprite_panel_bg"};
const NamedSprite kPanelEdge{"sprite_panel_edge"};

double edgeWidth() {
    return kPanelEdge.info().width;
}

// The edge is drawn outside the panel's own width, so the caller says where: right of a left-hand
// panel, left of a right-hand one. Background and edge are stretched to the height of the view.
void drawPanel(const Menu& panel, int edgeFrame, double edgeX) {
    MenuPen pen;
    const eng::View view = MenuView();
    pen.stretched(kPanelBackground.id(), 0, panel.x, panel.y, panel.width, view.h);
    pen.stretched(kPanelEdge.id(), edgeFrame, edgeX, panel.y, edgeWidth(), view.h);
}

// ---- applying the settings

eng::Platform* platform() {
    return eng::Runtime::current().platform();
}

void switchVsync(bool on) {
    if (eng::Platform* p = platform()) p->setVsync(on);
    if (Config* config = Singleton<Config>()) {
        config->centered = 0;
        config->alarm[0] = 1;
    }
}

// Looks for the slider inside a settings panel, shown or sliding out, and gives null when there is
// none, which callers must expect.
WidgetSlider* settingsSlider(int id) {
    for (WidgetSlider& slider : eng::Runtime::current().each<WidgetSlider>()) {
        if (slider.ID == Value(id) && eng::Runtime::current().find<MenuSettings>(slider.menu)) return &slider;
    }
    return nullptr;
}

void warnNoSpawns(double value) {
    if (RealEqual(value, 0)) InfoBarShow("Enemies won't spawn", kWarningFrames);
}

}  // namespace

// ---------------------------------------------------------------- panels

void MenuSettings::onCreate() {
    Menu::onCreate();
    // Read once when the panel is created, so the figure doesn't change while the panel stays
    // open.
    bottomStr = freeMemoryText();
}

void MenuSettings::onEndStep() {
    stackWidgets(*this, MenuView().y + kRowsTop);
}

void MenuSettings::onDrawOverlay() {
    drawPanel(*this, 0, x + width);
    MenuPen pen;
    eng::Draw& draw = pen.state();
    draw.setFont(0);
    draw.setColor(eng::kWhite);
    draw.setHalign(eng::HAlign::Left);
    draw.setValign(eng::VAlign::Bottom);
    pen.text(x + kInset, y + MenuView().h - 10, bottomStr, 0.6);
    draw.setValign(eng::VAlign::Top);
}

void MenuCustomTraining::onEndStep() {
    const eng::View view = MenuView();
    // The offset moves the rows but isn't part of the returned height, so scrolling doesn't change
    // its own limit.
    const double used = stackWidgets(*this, view.y + kRowsTop + listOffset);
    // In a view 1080 high, rows taking 1200 allow 1024 + 1200 - 1080 = 1144 of scrolling. Short
    // lists still get 128, and since the limit is never 0, Menu::scroll doesn't switch itself off.
    maxOff = std::max(128.0, 1024 + used - view.h);
}

void MenuCustomTraining::onDrawOverlay() {
    drawPanel(*this, 1, x - edgeWidth());
}

// ---------------------------------------------------------------- scripts

void MenuShowSettingsMenu() {
    PlaySound(kSoundPanel);
    if (MenuSettings* shown = shownPanel<MenuSettings>()) {
        shown->hide = 1;
        MenuShowMainMenu();
        return;
    }
    ItemSelectHideAll();
    hideAllButStatistics();
    if (MenuSettings* hiding = eng::Runtime::current().first<MenuSettings>())
        hiding->hide = 0;
    else
        buildSettingsPanel();
}

void MenuShowCustomTrainingMenu() {
    PlaySound(kSoundPanel);
    if (MenuCustomTraining* shown = shownPanel<MenuCustomTraining>()) {
        shown->hide = 1;
        MenuShowBossMenu();
        return;
    }
    ItemSelectHideAll();
    // Unlike the settings panel, one that is sliding out is destroyed and built anew, so its
    // widgets start from the preset's present values. Its bottom row is hidden by the next call
    // and slides away by itself.
    eng::Runtime::current().with<MenuCustomTraining>([](MenuCustomTraining& panel) { panel.destroy(); });
    hideAllButStatistics();
    buildCustomTraining();
}

void WidgetValueChanged(Widget& widget) {
    // Meant for the checkboxes, whose value is 0 or 1; the slider cases use the number itself.
    const bool on = widget.value > 0.5;
    switch (widget.ID.integer()) {
        case kCamera:
            CfgSet("cfgCameraVertOffset", widget.value, 1);
            break;
        case kMusic:
            ChangeMusicLevel(widget.value / 100);
            break;
        case kSound:
            ChangeSoundLevel(widget.value / 100);
            // Played after the change, so that the click lets the player hear the new level.
            PlaySound(kSoundClick);
            break;
        case kShake:
            CfgSet("cfgScreenShake", on ? 1 : 0, 1);
            break;
        case kPerformance:
            CfgSet("cfgPerformance", on ? 1 : 0, 1);
            // This setting and the blood setting are applied by SettingsUpdate, so the new value
            // has to be stored before the call.
            SettingsUpdate();
            break;
        case kBlood:
            CfgSet("cfgShowBlood", on ? 1 : 0, 1);
            SettingsUpdate();
            break;
        case kFullscreen:
            CfgSet("cfgFullscreen", on ? 1 : 0, 1);
            if (eng::Platform* p = platform()) p->setFullscreen(on);
            break;
        case kVsync:
            CfgSet("cfgVsync", on ? 1 : 0, 1);
            switchVsync(on);
            break;
        default:
            break;
    }
}

// Serves the grid and the sliders alike and tells them apart by type. The grid's whole selection
// is collected again on a change, so an enemy that was deselected drops out of the set. A slider
// is accepted only if its ID is a key of the table.
void ModWidgetValueChanged(Widget& widget) {
    Game* game = Singleton<Game>();
    if (!game) return;
    Mods& custom = game->custom;
    if (auto* grid = widget.rt().as<WidgetGrid>(&widget)) {
        std::vector<std::string> picked;
        for (const GridItem& item : grid->items) {
            if (item.keySelected) picked.push_back(item.itemId);
        }
        ModSetEnemySet(custom, std::move(picked), true);
        return;
    }
    auto* slider = widget.rt().as<WidgetSlider>(&widget);
    if (!slider || !isCustomKey(widget.ID)) return;
    const std::string key = widget.ID.text();
    // A slider at 150 with a mod of 0.01 stores 1.5. The test for the top end below compares shown
    // numbers, before the mod is applied.
    const double stored = slider->value * slider->valueMod;
    const bool atMax = RealEqual(slider->value, slider->valueMax);
    ModSet(custom, key, stored);
    if (key == "mSpawnValueBase") warnNoSpawns(stored);
    if (key == "mSpawnCountBase") {
        warnNoSpawns(stored);
        // Written below the maximum too, as 0; otherwise the preset would stay unlimited after the
        // slider is moved back down. The invulnerable flag follows the same rule.
        ModSet(custom, "mSpawnCountUnlimited", atMax ? 1 : 0);
    }
    if (key == "mPlayerMaxHp") {
        ModSet(custom, "mPlayerInvulnerable", atMax ? 1 : 0);
        if (atMax) InfoBarShow("Player will now be invulnerable", kWarningFrames);
    }
    // Saving comes last so that the value and the flag derived from it go out together.
    GameModSave(custom);
}

// Sets the slider's value directly, without running its callback, so the level isn't applied a
// second time from here. With no settings panel there is nothing to update.
void SettingsShowSoundLevel(double level) {
    if (WidgetSlider* slider = settingsSlider(kSound)) slider->value = level * 100;
}

void SettingsShowMusicLevel(double level) {
    if (WidgetSlider* slider = settingsSlider(kMusic)) slider->value = level * 100;
}
