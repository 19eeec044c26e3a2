/*
 * Builds the button panels that an Npc opens during a conversation and carries out what their
 * buttons sell. NpcOpenPanel picks a builder, which creates the buttons with the Npc as their
 * owner and adds a close button. An activated button comes back through NpcButtonActivated, which
 * chooses the action by its ID. Each purchase tests the balance again before it pays, since locks
 * are worked out when the panel opens. Closing deactivates the buttons and resumes the
 * conversation through closePanelOf; the potion alone leaves its panel open.
 */
#include "interface/NpcPanels.hpp"

#include <string>
#include <vector>

#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/InfoBar.hpp"
#include "core/LevelData.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Transition.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Effects.hpp"
#include "fighters/Follower.hpp"
#include "fighters/Inventory.hpp"
#include "fighters/Npc.hpp"
#include "fighters/Player.hpp"
#include "fighters/Popups.hpp"
#include "fighters/Runes.hpp"
#include "interface/ItemSelectUI.hpp"
#include "interface/NPCButton.hpp"
#include "items/Items.hpp"
#include "world/Floors.hpp"
#include "world/LevelControl.hpp"

namespace {

const NamedSound kSoundChat1{"snd_chat1"};
const NamedSound kSoundChat2{"snd_chat2"};
const NamedSound kSoundChat3{"snd_chat3"};
const NamedSound kSoundPurchase{"snd_purchase"};

constexpr int kInfoFrames = 300;
constexpr double kBeside = 128;
constexpr double kCloseDrop = kButtonRing * 0.8;
constexpr int kCloseIgnore = 20;
constexpr double kPop = 0.8;
constexpr double kPurchaseGain = 0.5;
constexpr double kVoiceGain = 0.8;
constexpr int kHealEffect = 3;
const eng::Color kCloseColour = kPaletteRedLight;

// The degrees become the cell's hookAngle, where 90 is straight above the hooked character and 270
// straight below. Both tables are symmetrical about 90: the weapons stand 50 degrees to either
// side, the clothes 80 and 25.
struct SlotPlace {
    const char* slot;
    double degrees;
};

const SlotPlace kWeaponSlots[] = {{kSlotWeapon, 140}, {kSlotWeaponAlt, 40}};
const SlotPlace kClothingSlots[] = {
    {"slotPants", 170}, {"slotHead", 115}, {"slotGlasses", 65}, {"slotNeck", 10}};

// The fixed part of a priced button. The id must match a branch of NpcButtonActivated, and the
// price serves the display, the lock and the payment alike.
struct PanelButton {
    const char* id;
    const char* title;
    std::vector<std::string> lines;
    int icon;
    int price;
};

// The level and the healing amount in these texts are only words. The number acted on is the
// button's value, set where the panel is built, so the two must be changed together.
const PanelButton kRideFive{"btnTypeRide", "LEVEL 5", {"Travel to", "level 5!"}, 23, 25};
const PanelButton kRideTen{"btnTypeRide", "LEVEL 10", {"Travel to", "level 10!"}, 23, 50};
const PanelButton kHealing{"btnTypeHealing", "+25 HP", {"Heal 25 points!"}, 25, 100};
const PanelButton kPotion{"btnTypePotion", "Risky Potion", {"Test the potion!"}, 30, 100};
const PanelButton kHire{"btnTypeHire", "", {"Feed this", "chicken!"}, 24, 10};

const char* const kPotionLocks[] = {"You've had enough for now!", "Addicted already?"};
const char* const kPotionLines[] = {"O-oh!", "Not the whole bottle!", "Bye bye medical license!"};
const char* const kHealedLines[] = {"What a healthy pig!", "Apple a day!", "Avoid stress!",
                                    "Eat your veggies!"};

struct PotionRune {
    const char* rune;
    const char* announcement;
};
const PotionRune kPotionRunes[] = {{"runeDamage", "DAMAGE BOOST! (2MIN)"},
                                   {"runeCritical", "CRITICAL CHANCE BOOST! (2MIN)"}};

// The array's size comes from its type, so lines can be added to a table freely. The range
// includes both ends: three lines give an index from 0 to 2.
template <std::size_t N>
const char* pick(const char* const (&lines)[N]) {
    return lines[eng::Runtime::current().random().range(0, static_cast<int>(N) - 1)];
}

double totalCoins() {
    return StatTotal("coins").number();
}

void hideFloatingTexts() {
    eng::Runtime::current().with<PopDmgText>([](PopDmgText& text) { text.destroy(); });
}

// Shows what the hero wears in the slot at this moment. The Npc owns the cell, but the cell hangs
// on the hero, so it is placed around the hero.
void slotCell(Npc& npc, Character& hero, const SlotPlace& place, double scale) {
    ItemSelectButton* cell = npc.rt().create<ItemSelectButton>(hero.x, hero.y);
    cell->ID = place.slot;
    cell->slot = place.slot;
    cell->item = ItemGetById(ItemIdInSlotOfChar(hero, place.slot));
    cell->available = 1;
    cell->owner = npc.id;
    cell->hookTo = hero.id;
    cell->hookAngle = place.degrees;
    cell->hookDist = kButtonRing;
    cell->scale = scale;
}

// Sets up a button that fires on release and shows its bubble without being selected. The value,
// and any lock, are left to the caller.
NPCButton* panelButton(Npc& npc, const PanelButton& kind, double x, double y) {
    NPCButton* button = npc.rt().create<NPCButton>(x, y);
    button->ID = kind.id;
    button->title = kind.title;
    button->strings = kind.lines;
    button->icon = kind.icon;
    button->price = kind.price;
    button->owner = npc.id;
    button->holdMax = 1;
    button->responsive = 0;
    button->popup = 1;
    button->showInfo = 1;
    button->scale = 1;
    return button;
}

// The side is -1 or 1. For an Npc at (500, 300), -1 puts the button at (372, 172).
NPCButton* besideNpc(Npc& npc, const PanelButton& kind, int side) {
    return panelButton(npc, kind, npc.x + side * kBeside, npc.y - kBeside);
}

// The hook is passed apart from the Npc because the weapon and clothing panels hang this button
// below the hero. The starting position agrees with the hook's angle and distance.
void closeButton(Npc& npc, const eng::Instance& hook) {
    NPCButton* button = npc.rt().create<NPCButton>(hook.x, hook.y + kCloseDrop);
    button->ID = "btnClose";
    button->owner = npc.id;
    button->holdMax = 1;
    // No price means no bubble and no number, and keeps the button out of NPCButtonPanelTop.
    button->price = 0;
    button->scale = 0.1;
    button->scaleBase = 0.6;
    button->trigger = TriggerKind::CloseButton;
    // NpcCloseButtonReady does not count the button until this has run down to 0.
    button->ignore = kCloseIgnore;
    button->responsive = 0;
    button->sprite = SpriteNamed("sprite_circle_128");
    button->angle = 270;
    button->blend = kCloseColour;
    button->iconSheet = SpriteNamed("sprite_npc_close_arrow");
    button->icon = 0;
    button->animated = 1;
    button->hookTo = hook.id;
    button->hookAngle = 270;
    button->hookDist = kCloseDrop;
}

Character* heroOf(const Npc& npc) {
    return npc.rt().find<Character>(npc.target);
}

Npc* ownerOf(const NPCButton& button) {
    return button.rt().find<Npc>(button.owner);
}

// Either too few coins or a potion already drunk locks the button, but only the second gives it a
// message. It runs when the panel opens and again after a drink.
void lockPotion(NPCButton& button, const Npc& medic) {
    button.locked = totalCoins() < button.price || medic.usedFlag1 ? 1 : 0;
    if (medic.usedFlag1) button.lockedMsg = pick(kPotionLocks);
}

// The panel goes and the conversation continues; the buttons shrink away on their own.
void closePanelOf(eng::Runtime& rt, Npc* npc) {
    // Buttons are switched off whoever owns them. Without an Npc they still go, and no
    // conversation is resumed.
    rt.with<ItemSelectButton>([](ItemSelectButton& button) { button.active = 0; });
    rt.with<ItemSelectPager>([](ItemSelectPager& pager) { pager.destroy(); });
    if (!npc) return;
    npc->waiting = 0;
    NpcInteraction(*npc);
}

bool canPay(const NPCButton& button) {
    return button.price <= totalCoins();
}

// The lowered balance reaches the settings file at once unless a save right after writes it anyway.
void pay(const NPCButton& button, bool write = true) {
    PlaySoundAtGain(kSoundPurchase, kPurchaseGain);
    StatTotalChange("coins", -button.price, write);
}

void drinkPotion(NPCButton& button) {
    Npc* medic = ownerOf(button);
    if (!canPay(button) || !medic) return;
    pay(button);
    // The range covers exactly the two entries of kPotionRunes; a third would need it widened.
    const PotionRune& rune = kPotionRunes[button.rt().random().range(0, 1)];
    RuneActivate(rune.rune);
    PopUnlock(rune.announcement);
    // Set before lockPotion runs, so the button locks and gets its message even if the coins would
    // buy another.
    medic->usedFlag1 = 1;
    Chat(*medic, pick(kPotionLines));
    lockPotion(button, *medic);
    StatUpdateStrings();
}

void heal(NPCButton& button) {
    Npc* medic = ownerOf(button);
    Player* hero = medic ? button.rt().find<Player>(medic->target) : nullptr;
    // A hero is looked up only through an existing medic, so this test also covers a missing
    // medic.
    if (!canPay(button) || !hero) return;
    pay(button);
    const double amount = button.value.number();
    StatHpChange(*hero, amount);
    PopHeal(*hero, amount);
    PlaySound(*button.rt().random().choose({&kSoundChat1, &kSoundChat2, &kSoundChat3}), kVoiceGain);
    EffectAdd(*hero, kHealEffect, 1, 0);
    // Closing resumes the conversation, so the medic is made inactive and given the closing line
    // only after that.
    NpcShopClose(button);
    medic->active = 0;
    Chat(*medic, pick(kHealedLines));
    StatUpdateStrings();
}

// The chicken's conversation ends before it changes type, so nothing of the conversation acts on it later.
void hire(NPCButton& button) {
    // The value holds the chicken's instance id, not an amount. This button is never shown locked,
    // so too few coins simply end the action here.
    Npc* chicken = button.rt().find<Npc>(button.value.integer());
    if (!canPay(button) || !chicken) return;
    NpcShopClose(button);
    NpcDone(*chicken);
    pay(button);
    StatInc("followersHired");
    // From here on the code works with the follower, which may be null; it is entered in the
    // level's record only when both exist.
    Follower* follower = FollowerFromNpc(*chicken);
    if (LevelData* record = LevelDataCurrent(); follower && record) LevelDataInject(*follower, *record);
    StatUpdateStrings();
}

// The ride is paid only once the floor change is sure; the run's save right after writes the new balance.
void ride(NPCButton& button) {
    // A transition already running stops a second activation from charging again.
    if (!canPay(button) || TransitionRunning()) return;
    pay(button, false);
    // The value is the level named on the button, and one less is passed on: 5 becomes 4.
    LevelTransitionToLevel(button.value.integer() - 1);
    if (Game* game = Singleton<Game>(button.rt())) game->equipVehicle = 1;
    NpcShopClose(button);
    StatUpdateStrings();
}

}  // namespace

void NpcShowWeaponSelect(Npc& npc) {
    InfoBarShow(OnPhone() ? "TAP BUTTONS to select your weapons!" : "Use MOUSE to select your weapons!",
                kInfoFrames);
    hideFloatingTexts();
    Character* hero = heroOf(npc);
    if (!hero) return;
    for (const SlotPlace& place : kWeaponSlots)
        slotCell(npc, *hero, place, 1);
    closeButton(npc, *hero);
}

void NpcShowRideSelect(Npc& npc) {
    InfoBarShow("Choose how far you'd like to advance!", kInfoFrames);
    hideFloatingTexts();
    const double coins = totalCoins();
    NPCButton* five = besideNpc(npc, kRideFive, -1);
    five->value = 5;
    five->locked = coins < kRideFive.price ? 1 : 0;
    NPCButton* ten = besideNpc(npc, kRideTen, 1);
    ten->value = 10;
    // The longer ride needs the coins and a best of 10 completed levels: 60 coins with a best of 9
    // leave it locked.
    ten->locked = coins < kRideTen.price || StatBest("levelsCompleted").number() < 10 ? 1 : 0;
    // Rides fire by holding instead of on release. Both flags are needed, because NPCButtonHold
    // ignores a button that was never selected.
    for (NPCButton* button : {five, ten}) {
        button->responsive = 1;
        button->selectable = 1;
    }
    closeButton(npc, npc);
}

void NpcShowClothingSelect(Npc& npc) {
    InfoBarShow("TAP BUTTONS to select your outfit!", kInfoFrames);
    Character* hero = heroOf(npc);
    if (!hero) return;
    for (const SlotPlace& place : kClothingSlots)
        slotCell(npc, *hero, place, 0.1);
    closeButton(npc, *hero);
}

// The single button stands above the chicken and carries the chicken's id for hire to find it
// again.
void NpcShowChickenButtons(Npc& npc) {
    NPCButton* button = panelButton(npc, kHire, npc.x, npc.y - kButtonRing);
    button->value = npc.id;
    button->scale = 0.75;
    button->hookTo = npc.id;
    button->hookAngle = 90;
    button->hookDist = kButtonRing;
    closeButton(npc, npc);
}

void NpcShowMedicButtons(Npc& npc) {
    InfoBarShow("Select healing options!", kInfoFrames);
    hideFloatingTexts();
    const double coins = totalCoins();
    NPCButton* healing = besideNpc(npc, kHealing, -1);
    healing->value = 25;
    const Player* hero = npc.rt().find<Player>(npc.target);
    // Health is kept in the run's statistics and its maximum on the Player. At 100 of 100 the
    // button is locked; at 90 it is open, and heal passes on the full 25.
    healing->locked = coins < kHealing.price || !hero || StatRun("hp").number() >= hero->hpMax ? 1 : 0;
    NPCButton* potion = besideNpc(npc, kPotion, 1);
    potion->value = 1;
    lockPotion(*potion, npc);
    closeButton(npc, npc);
}

// Both rides share one ID and are told apart by their value. An unknown ID does nothing.
void NpcButtonActivated(NPCButton& button) {
    if (button.ID == "btnClose") {
        NpcShopClose(button);
    } else if (button.ID == "btnTypePotion") {
        drinkPotion(button);
    } else if (button.ID == "btnTypeHealing") {
        heal(button);
    } else if (button.ID == "btnTypeHire") {
        hire(button);
    } else if (button.ID == "btnTypeRide") {
        ride(button);
    }
}

// The pressed button swells by 0.8 as it goes, and clearing the hold ends the spin that a long
// press causes.
void NpcShopClose(NPCButton& button) {
    button.scale += kPop;
    button.hold = 0;
    closePanelOf(button.rt(), ownerOf(button));
}

// No button was pressed here, so nothing swells; the rest of the closing is the same.
void NpcShopCloseSwipe(Npc& npc) {
    closePanelOf(npc.rt(), &npc);
}

// Looks at the close buttons of all owners; one that is active and past its ignore count is
// enough.
bool NpcCloseButtonReady() {
    for (const NPCButton& button : eng::Runtime::current().each<NPCButton>())
        if (button.active && button.trigger == TriggerKind::CloseButton && button.ignore == 0) return true;
    return false;
}

void NpcOpenPanel(Npc& npc, int panel) {
    switch (panel) {
        case kPanelWeapons:
            NpcShowWeaponSelect(npc);
            break;
        case kPanelRide:
            NpcShowRideSelect(npc);
            break;
        case kPanelClothing:
            NpcShowClothingSelect(npc);
            break;
        case kPanelChicken:
            NpcShowChickenButtons(npc);
            break;
        case kPanelMedic:
            NpcShowMedicButtons(npc);
            break;
        // An unknown panel number opens nothing and leaves the Npc as it was.
        default:
            break;
    }
}
