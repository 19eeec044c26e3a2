/*
 * Builds the main screen and steers its menu by keyboard. An alarm runs setUp once; it lays out
 * the logo and the ground, loads the inventory before dressing the hero, adds the top bar and ends
 * in MenuShowMainMenu. That function also serves later returns to the menu: it closes the outfit
 * screen, brings the logo and the camera back and builds a new bottom menu, but keeps a statistics
 * panel or an experience bar that is still there. In each step the arrows move the selection along
 * the front bottom menu, and Enter activates what is selected.
 */
#include "interface/MainScreenUI.hpp"

#include <vector>

#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Runtime.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/PlayerFighter.hpp"
#include "fighters/Rig.hpp"
#include "interface/Button.hpp"
#include "interface/ButtonActivated.hpp"
#include "interface/ItemSelectUI.hpp"
#include "interface/Menu.hpp"
#include "interface/MenuModes.hpp"
#include "interface/Widgets.hpp"
#include "world/LevelControl.hpp"

namespace {

const NamedSound kSoundClick{"snd_click"};

constexpr const char* kMainStats = "MAIN_STATS";
constexpr double kTopBarY = 64;
constexpr double kBelowView = 128;
constexpr double kRightOfView = 512;
constexpr double kStatsWidth = 424;
constexpr double kFooterScale = 0.5;
constexpr int kEnterShake = 20;
const eng::Color kTopBarTint = eng::makeColor(160, 90, 44);

Button* topBarButton(eng::Runtime& rt, double x, const char* id, int icon, bool on) {
    const eng::View view = MenuView();
    Button* button = rt.create<Button>(view.x + x, view.y + kTopBarY);
    button->ID = id;
    button->icon = icon;
    button->on = on ? 1 : 0;
    button->bg = -1;
    button->iconBlend = kTopBarTint;
    return button;
}

// Hides every menu but a shown main statistics panel; tells whether that panel is shown.
bool hideMenusButMainStats(eng::Runtime& rt) {
    bool statsShown = false;
    rt.with<Menu>([&](Menu& menu) {
        // A panel already told to hide does not count as shown, so MenuShowMainMenu builds another
        // in its place.
        if (menu.ID == Value(kMainStats) && !menu.hide)
            statsShown = true;
        else
            menu.hide = 1;
    });
    return statsShown;
}

void showLogo(eng::Runtime& rt) {
    MainScreenLogo* logo = rt.first<MainScreenLogo>();
    if (!logo) return;
    // Also undoes the outfit screen, which hides the logo, shifts these offsets and sets a zoom of
    // its own.
    logo->visible = true;
    logo->cameraFixX = 0;
    logo->cameraFixY = 128;
    if (Camera* cam = Singleton<Camera>(rt)) {
        cam->track = logo->id;
        cam->zoomTo = 1.2;
    }
}

// The bar shows what was gained since the last bar and pays its levels once. While it owes levels the
// bar itself moves "cfgLastXp" on as it pays them; otherwise the next bar starts from here.
void showExperienceBar(eng::Runtime& rt) {
    // A second bar beside one that is still paying would count the same unpaid levels again.
    if (rt.exists<WidgetXpBar>()) return;
    const eng::View& view = rt.view();
    WidgetXpBar* bar = rt.create<WidgetXpBar>(view.x + view.w / 2, view.y - kBelowView);
    bar->a = Cfg("cfgLastXp").number();
    // Keeps the bar from running backwards: a stored 500 against a total of 300 gives a and b of
    // 500, a gain of nothing.
    bar->b = std::max(bar->a, StatTotal("statXp").number());
    bar->yoff = -64;
    bar->wait = 1;
    bar->eventUser(0);
    if (bar->levelsOwed() == 0) CfgSet("cfgLastXp", StatTotal("statXp"), 1);
}

bool offerRating(eng::Runtime& rt) {
    const Config* config = Singleton<Config>(rt);
    // Strictly more than 100 kills, so 101 is the first count that brings the button, and only
    // until the rating button has been clicked.
    return config && config->mobile && StatTotal("enemiesKilled").number() > 100 &&
           !Cfg("cfgRateButtonClicked").truthy();
}

void showMainMenu(eng::Runtime& rt) {
    Menu* menu = MenuCreateBottom();
    Button* start = MenuAddButton(*menu, "START GAME", 0);
    // This button carries a script to run, while the others in this menu are told apart by their
    // ID.
    start->callback = ScriptOf(MenuShowGameModes);
    start->selected = 1;
    start->bounce = 1;
    start->iconRotate = 360;
    Button* outfits = MenuAddButton(*menu, "OUTFITS", 16);
    outfits->ID = "btnItemSelectMenu";
    outfits->selectable = 1;
    MenuAddButton(*menu, "@KESTRUNE", 14)->ID = "btnTwitter";
    MenuAddButton(*menu, "FEEDBACK", 19)->ID = "btnEmail";
    if (!offerRating(rt)) return;
    Button* rate = MenuAddButton(*menu, "RATE!", 21);
    rate->ID = "btnRate";
    rate->bounce = 1;
    // The bubble is left out while cfgFirstRun is set; the button itself still shows.
    if (!Cfg("cfgFirstRun").truthy()) Chat(*rate, "Please, rate the game!");
}

void showMainStats(eng::Runtime& rt) {
    const eng::View view = MenuView();
    MenuStats* panel = rt.create<MenuStats>(view.x + view.w + kRightOfView, view.y);
    panel->ID = kMainStats;
    panel->width = kStatsWidth;
    panel->animation = 1;
    panel->valign = 0;
    const ValueMap& total = StatsTotalMap();
    for (const char* key : {"timePlayed", "statXp", "enemiesKilled", "dmgDealt", "coinsCollected"})
        MenuAddStatsItem(*panel, total, key);
    MenuAddStatsItem(*panel, StatsBestMap(), "combo");
    for (const char* key : {"meleeKills", "rangedKills"})
        MenuAddStatsItem(*panel, total, key);
}

void createLogo(eng::Runtime& rt, const eng::View& view) {
    MainScreenLogo* logo = rt.create<MainScreenLogo>(view.w / 2, 512);
    logo->sprite = SpriteNamed("sprite_logo_banner_zombies");
    logo->hasShadow = 0;
    logo->onGround = 0;
    logo->ground = 560;
    logo->heightFix = 192;
    logo->hSpeedMax = 0;
    logo->bodyWiggleMax = 0;
    logo->cameraFixY = 128;
    RigOnGround(*logo);
}

// A strip of forest floor under the logo and the hero, cut from the floors' tile sheet: the two grass
// surfaces in turn, the earth below them.
void createGround(eng::Runtime& rt, const eng::View& view) {
    if (Camera* cam = Singleton<Camera>(rt)) cam->ground = 512;
    GroundTiles* tiles = rt.create<GroundTiles>(0, 0);
    const eng::SpriteId sheet = SpriteNamed("sprite_tiles_forest");
    const int count = static_cast<int>(view.w / 64);
    // The step is 256 while the count is the view's width over 64, so the strip is about four
    // views long: a width of 1920 gives 30 pieces and 7680 pixels, far past the right edge.
    for (int j = 0; j < count; ++j) {
        const double x = view.x + 256 * j;
        // Picks between two grass tiles that lie 288 apart on the sheet: even pieces are cut from
        // 32 to 288, odd ones from 320 to 576.
        const double left = 32 + 288 * (j % 2);
        tiles->pieces.push_back({sheet, {left, 32, left + 256, 288}, x, 256});
        // The grass ends at 256 + 256 = 512 and the earth begins at 511; the overlap of one pixel
        // leaves no seam between the two rows.
        tiles->pieces.push_back({sheet, {32, 320, 288, 576}, x, 511});
    }
}

void dressHero(PlayerFighter& hero) {
    for (const char* slot :
         {"slotHead", "slotNeck", "slotPants", "slotGlasses", "slotWeapon", "invSlotWeaponAlt"}) {
        // A slot whose stored id finds no item is passed over, and nothing is equipped for it.
        if (const Item* item = ItemGetById(StatRun(slot).text())) ItemEquip(hero, item);
    }
}

void createHero(eng::Runtime& rt, const eng::View& view) {
    PlayerFighter* hero = rt.create<PlayerFighter>(view.x + view.w / 2 - 256, 512);
    hero->ground = 576;
    hero->dummy = 1;
    dressHero(*hero);
    if (Game* game = Singleton<Game>(rt)) game->player[0] = hero->id;
}

bool logoShown(eng::Runtime& rt) {
    const MainScreenLogo* logo = rt.first<MainScreenLogo>();
    return logo && logo->visible;
}

void drawFooter(eng::Runtime& rt) {
    const eng::View view = MenuView();
    MenuPen pen;
    eng::Draw& draw = pen.state();
    draw.setFont(0);
    draw.setColor(eng::kWhite);
    draw.setAlpha(1);
    draw.setValign(eng::VAlign::Bottom);
    if (PlatformString() != "ios") {
        draw.setHalign(eng::HAlign::Left);
        pen.text(view.x + 32, view.y + view.h - 10, "@KESTRUNE / WORK IN PROGRESS", kFooterScale);
    }
    const Config* config = Singleton<Config>(rt);
    draw.setHalign(eng::HAlign::Right);
    pen.text(view.x + view.w - 10, view.y + view.h - 10, "LAST UPDATE: " + (config ? config->lastUpdate : ""),
             kFooterScale);
    // Puts the alignment back to left and top, as later drawing shares this state.
    draw.setHalign(eng::HAlign::Left);
    draw.setValign(eng::VAlign::Top);
}

void activateSelectedButtons(eng::Runtime& rt) {
    for (Button& button : rt.each<Button>()) {
        // Looks at the buttons of the whole room, not just the front menu's: if several are
        // selected and unlocked, one press of Enter activates them all.
        if (!button.selected || button.locked) continue;
        ButtonActivated(button);
        PlaySound(kSoundClick);
        button.shake = kEnterShake;
    }
}

// The bottom menu in front: shown, not hiding.
Menu* frontBottomMenu(eng::Runtime& rt) {
    Menu* front = nullptr;
    for (Menu& menu : rt.each<Menu>()) {
        // The statistics panel has animation 1 and is passed over. If several menus qualify, the
        // last one visited wins.
        if (menu.animation == 0 && !menu.hide) front = &menu;
    }
    return front;
}

std::vector<Button*> buttonsOf(const Menu& menu) {
    std::vector<Button*> buttons;
    for (eng::InstanceId id : menu.items) {
        // Ids of buttons that no longer exist are dropped, so nextChoosable counts positions among
        // living buttons only.
        if (Button* button = menu.rt().find<Button>(id)) buttons.push_back(button);
    }
    return buttons;
}

// The next button from the selected one (from an end when none is) in the step's direction, passing over
// the locked ones: a press would refuse them, so they cannot be chosen. None when every button is locked.
Button* nextChoosable(const std::vector<Button*>& buttons, int step) {
    const int n = static_cast<int>(buttons.size());
    // The start lies just outside the row, so the first step lands on an end: with 4 buttons, step
    // 1 goes from -1 to 0 and step -1 from 4 to 3.
    int current = step > 0 ? -1 : n;
    for (int i = 0; i < n; ++i)
        current = buttons[i]->selected ? i : current;
    for (int k = 1; k <= n; ++k) {
        // The remainder of a negative number is negative in C++, hence the added n: from button 0
        // of 4, step -1 gives (-1 + 4) % 4 = 3. The last round, k = n, comes back to the starting
        // button, so a sole unlocked one is found again. An empty row never enters the loop, which
        // keeps n = 0 out of the division.
        Button* next = buttons[((current + k * step) % n + n) % n];
        if (!next->locked) return next;
    }
    return nullptr;
}

// The arrows move the selection along the front menu, so the keyboard reaches every button that Enter
// then activates; a mode button shows its panel as a first press would.
void moveSelection(eng::Runtime& rt, int step) {
    const Menu* menu = frontBottomMenu(rt);
    if (!menu) return;
    Button* next = nextChoosable(buttonsOf(*menu), step);
    if (!next) return;
    if (next->selectBefore) {
        ButtonActivated(*next);
        return;
    }
    // Clears the selection in every menu, because Enter activates each selected button and a
    // leftover one would fire too.
    rt.with<Button>([](Button& other) {
        other.selected = 0;
        other.bounce = 0;
    });
    next->selected = 1;
}

}  // namespace

// ---------------------------------------------------------------- MainScreenUI

void MainScreenUI::onCreate() {
    // Sets the current zoom along with its goal, so the screen opens at 1.7; showLogo later
    // changes only the goal, to 1.2.
    if (Camera* cam = Singleton<Camera>(rt())) cam->zoom = cam->zoomTo = 1.7;
    alarm[0] = 5;
    ScaleScreen(*this);
}

void MainScreenUI::onAlarm(int n) {
    // Once tiled is set, a further alarm cannot build the logo, the ground and the hero a second
    // time.
    if (n == 0 && !tiled) setUp();
}

void MainScreenUI::setUp() {
    const eng::View view = rt().view();
    createLogo(rt(), view);
    LevelSetBiomeBackground(Biome::Forest);
    createGround(rt(), view);
    tiled = 1;
    InventoryLoad();
    createHero(rt(), view);
    topBarButton(rt(), 84, "btnSettings", 22, false);
    topBarButton(rt(), 184, "btnSound", 6, SoundOn());
    topBarButton(rt(), 276, "btnMusic", 5, SoundMusicOn());
    MenuShowMainMenu();
}

void MainScreenUI::onStep() {
    const eng::View view = MenuView();
    x = view.w / 2 + 512;
    y = 464;
    const eng::Input& in = rt().input();
    // Enter is handled before the arrows, so when both are pressed in one frame the old selection
    // is activated.
    if (in.keyPressed(eng::Key::Return)) activateSelectedButtons(rt());
    if (in.keyPressed(eng::Key::Right)) moveSelection(rt(), 1);
    if (in.keyPressed(eng::Key::Left)) moveSelection(rt(), -1);
}

void MainScreenUI::onDrawOverlay() {
    // The footer goes with the logo, so it is absent while the outfit screen hides it.
    if (logoShown(rt())) drawFooter(rt());
}

namespace {

// The settings toggle lights while its panel is out; whatever closed the panel, it rests again.
void restSettingsToggle(eng::Runtime& rt) {
    for (Button& button : rt.each<Button>())
        if (button.ID == "btnSettings") button.on = 0;
}

}  // namespace

void MenuShowMainMenu() {
    eng::Runtime& rt = eng::Runtime::current();
    restSettingsToggle(rt);
    // Has to precede showMainMenu, whose new menu it would otherwise hide; its answer is kept
    // because the panel is decided on last.
    const bool statsShown = hideMenusButMainStats(rt);
    ItemSelectHideAll();
    showLogo(rt);
    showExperienceBar(rt);
    showMainMenu(rt);
    if (!statsShown) showMainStats(rt);
}
