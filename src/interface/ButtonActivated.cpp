/*
 * Decides what a press does once the button has accepted it. Select-before handling comes first,
 * then a stored callback, and only then selection groups and the table of actions by button id.
 * The actions call the game, settings, advertisement and platform code, and some answer on the
 * button itself through its fields or a chat bubble. Outside addresses come from ServiceLink,
 * which checks what the file holds before openLink hands it to the platform.
 */
#include "interface/ButtonActivated.hpp"

#include <string_view>
#include <unordered_map>

#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Mods.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Player.hpp"
#include "interface/Ads.hpp"
#include "interface/Button.hpp"
#include "interface/ItemSelectUI.hpp"
#include "interface/MenuSettings.hpp"
#include "interface/NPCButton.hpp"
#include "interface/NpcPanels.hpp"

namespace {

constexpr const char* kLinksSection = "links";
constexpr const char* kNoVideo = "NO REWARDED VIDEO#AVAILABLE..";
constexpr const char* kCannotRevive = "PLAYER CAN'T BE REVIVED..";
constexpr const char* kFeedbackSubject = "GrimsowFeedback";
constexpr int kIntentRevive = 1;
constexpr int kIntentCoins = 3;
constexpr double kVideoCoins = 50;

// Placeholders until the release's services.ini names the real pages.
const std::unordered_map<std::string, std::string>& linkDefaults() {
    static const std::unordered_map<std::string, std::string> defaults = {
        {"social", "https://example.com/grimsow/social"},
        {"feedbackPage", "https://example.com/grimsow/feedback"},
        {"feedbackMail", "feedback@example.com"},
        {"storeIos", "https://example.com/grimsow/ios"},
        {"storeAndroid", "https://example.com/grimsow/android"},
    };
    return defaults;
}

bool linkUsable(const std::string& link) {
    const bool web = link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0;
    return web && eng::urlAllowed(link);
}

void openLink(const std::string& url) {
    eng::Runtime& rt = eng::Runtime::current();
    eng::Platform* platform = rt.platform();
    // The tests run left to right: an empty address or an absent platform is logged without
    // openUrl being called.
    if (url.empty() || !platform || !platform->openUrl(url)) rt.debug().write("Link not opened: " + url);
}

// ---- select-before buttons and selection groups

void selectBeforeSelect(Button& button) {
    eng::Runtime& rt = button.rt();
    // Every other button is cleared whatever its group, unlike in selectInGroup. onSelect runs
    // last, so the script finds the new selection already in place.
    rt.with<Button>([&](Button& other) {
        if (&other == &button) return;
        other.selected = 0;
        other.bounce = 0;
    });
    button.selected = 1;
    button.bounce = 1;
    button.iconRotate = 360;
    ScriptRun(button.onSelect, button.value);
}

void selectInGroup(Button& button) {
    button.rt().with<Button>([&](Button& other) {
        if (other.group == button.group) other.selected = 0;
    });
    button.selected = 1;
}

// ---- the id table

bool settingsPanelShown() {
    for (MenuSettings& panel : eng::Runtime::current().each<MenuSettings>()) {
        if (!panel.hide) return true;
    }
    return false;
}

void settings(Button& button) {
    MenuShowSettingsMenu();
    // The state is read back from the panels instead of being flipped, so the button shows what
    // the call really did.
    button.on = settingsPanelShown() ? 1 : 0;
}

void sound(Button& button) {
    SoundToggle();
    button.on = SoundOn() ? 1 : 0;
}

void music(Button& button) {
    SoundMusicToggle();
    button.on = SoundMusicOn() ? 1 : 0;
}

void outfits(Button&) {
    MenuShowOutfitMenu();
}

void social(Button&) {
    openLink(ServiceLink("social"));
}

void feedback(Button&) {
    if (OnPhone())
        openLink("mailto:" + ServiceLink("feedbackMail") + "?subject=" + kFeedbackSubject);
    else
        openLink(ServiceLink("feedbackPage"));
}

void rate(Button&) {
    CfgSet("cfgRateButtonClicked", 1, 1);
    const std::string platform = PlatformString();
    if (platform == "ios") openLink(ServiceLink("storeIos"));
    if (platform == "android") openLink(ServiceLink("storeAndroid"));
}

void bossFight(Button& button) {
    Mods mods = GameMods("gsw_custom");
    // The button's value carries the enemy list as text; it replaces the enemy set of the custom
    // preset, whose id the fight keeps.
    ModSetEnemySet(mods, ListFromArgs(button.value.text()));
    GameStart(mods);
}

void rewardVideoFor(const eng::Instance& speaker) {
    if (AdsHasRewardedVideo())
        AdsShowRewarded(kIntentCoins, kVideoCoins);
    else
        Chat(speaker, kNoVideo);
}

void rewardVideo(Button& button) {
    rewardVideoFor(button);
}

void resume(Button&) {
    GamePause();
}

void back(Button&) {
    GameEscPressed();
}

// A boss fight runs under the custom preset's id; its restart is the same fight, not the custom game.
bool runningBossFight() {
    if (Mod("mId").text() != "gsw_custom") return false;
    const auto& set = ModsRunning().enemySet;
    const auto& custom = Singleton<Game>()->custom.enemySet;
    // A single enemy equal to the stored custom game's set counts as the custom game; with no
    // stored set, any single enemy counts as a boss fight.
    return set && set->size() == 1 && (!custom || *set != *custom);
}

void restart(Button& button) {
    StatInc("statPlays");
    // press() ignores an inactive button, so a second press cannot count or start another restart.
    button.active = 0;
    const std::string id = Mod("mId").text();
    if (runningBossFight())
        GameStart(Mods(ModsRunning()));
    else if (id == "gsw_custom")
        GameStartCustom();
    else
        GameStart(GameMods(id));
}

void revive(Button& button) {
    // The button is switched off only once a video was requested; both refusals leave it active,
    // so the player can try again.
    if (!PlayerCanBeRevived(GameFirstHeroId(button.rt()))) {
        Chat(button, kCannotRevive);
    } else if (AdsHasRewardedVideo()) {
        AdsShowRewarded(kIntentRevive, -1);
        button.active = 0;
        button.bg = 2;
        button.bounce = 0;
    } else {
        Chat(button, kNoVideo);
    }
}

using Action = void (*)(Button&);

const std::unordered_map<std::string_view, Action>& actions() {
    // An id that is not listed here has no action of its own. The string_view keys point at
    // constant text that lives as long as the program, so the table may keep them.
    static const std::unordered_map<std::string_view, Action> table = {
        {"btnSettings", settings},
        {"btnSound", sound},
        {"btnMusic", music},
        {"btnItemSelectMenu", outfits},
        {"btnTwitter", social},
        {"btnEmail", feedback},
        {"btnRate", rate},
        {"btnBossFight", bossFight},
        {kBtnAdRewardVideo, rewardVideo},
        {"btnResume", resume},
        {"btnBack", back},
        {"btnRestart", restart},
        {"btnRevive", revive},
    };
    return table;
}

}  // namespace

std::string ServiceLink(const std::string& key) {
    const auto fallback = linkDefaults().find(key);
    const std::string def = fallback == linkDefaults().end() ? "" : fallback->second;
    const eng::Ini ini(eng::Runtime::current().files(), kServicesFile);
    const std::string link = ini.readString(kLinksSection, key, def);
    // The file is outside input: the address becomes a mailto link, anything else is opened as it stands.
    const bool usable = key == "feedbackMail" ? eng::plainEmailAddress(link) : linkUsable(link);
    // An unknown key has an empty default; with no entry in the file either, the empty text equals
    // the default and is returned without a log line.
    if (usable || link == def) return link;
    eng::Runtime::current().debug().write(std::string("Links: ") + kServicesFile + ": [" + kLinksSection +
                                          "] " + key + " \"" + link + "\" is not " +
                                          (key == "feedbackMail" ? "a plain e-mail address" : "a web link") +
                                          " of at most 2048 characters; using " + def);
    return def;
}

// Buttons are drawn from the largest depth down and, among equal depths, in creation order: the last one
// that holds the point is the one on top.
Button* ButtonOnTop(double x, double y) {
    Button* top = nullptr;
    for (Button& button : eng::Runtime::current().each<Button>()) {
        // Active and locked play no part, so a disabled button still covers the ones beneath it.
        if (!button.visible || !button.contains(x, y)) continue;
        // The <= lets the later of two equal depths win: with two buttons at -9999, the one
        // created second is returned.
        if (!top || button.depth <= top->depth) top = &button;
    }
    return top;
}

void ButtonActivated(Button& button) {
    // The first press on a select-before button only selects it; the next one, with selected set,
    // goes on to the callback or the id.
    if (button.selectBefore && !button.selected) {
        selectBeforeSelect(button);
        return;
    }
    // A callback replaces the rest: such a button neither takes part in group selection nor runs a
    // table action, even if its ID is listed.
    if (button.callback) {
        ScriptRun(button.callback, button.value);
        return;
    }
    if (button.selectable) selectInGroup(button);
    const auto found = actions().find(button.ID);
    if (found != actions().end()) found->second(button);
}

// Panel buttons form one group of their own, apart from the menus' buttons.
void ButtonActivated(NPCButton& button) {
    eng::Runtime& rt = button.rt();
    if (button.selectBefore && !button.selected) {
        rt.with<NPCButton>([](NPCButton& other) { other.selected = 0; });
        button.selected = 1;
        ScriptRun(button.onSelect, button.value);
        return;
    }
    if (button.callback) {
        ScriptRun(button.callback, button.value);
        return;
    }
    if (button.selectable) {
        rt.with<NPCButton>([](NPCButton& other) { other.selected = 0; });
        button.selected = 1;
    }
    // These two tests are independent: a button of type Npc that also carries the reward id does
    // both.
    if (button.type == CellType::Npc) NpcButtonActivated(button);
    if (button.ID == kBtnAdRewardVideo) rewardVideoFor(button);
}
