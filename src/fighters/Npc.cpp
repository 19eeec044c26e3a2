/*
 * Runs the camp characters from spawning to the end of a talk. A table of kinds supplies looks and
 * lines, and placeKind turns a row into a character with a filled action queue. Each step the
 * character faces the nearest hero and may offer a prompt; a tap then leads to NpcEngage, which
 * holds the heroes and starts the queue. NpcInteraction takes one action per call, a chat line or
 * a panel, and calls NpcDone once the queue is used up. The engaged, waiting and actIndex fields
 * carry the state of the talk between calls.
 */
#include "fighters/Npc.hpp"

#include <cmath>
#include <optional>

#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/InfoBar.hpp"
#include "core/LevelData.hpp"
#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Runtime.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Effects.hpp"
#include "fighters/Player.hpp"
#include "fighters/Rig.hpp"
#include "fighters/TrackBall.hpp"
#include "fighters/Weapon.hpp"

namespace {

const NamedSprite kSpriteCircle128{"sprite_circle_128"};
const NamedSprite kSpriteActionArrow{"sprite_action_arrow"};
const NamedSprite kSpriteNpcIcons{"sprite_npc_icons"};
const NamedSprite kSpriteNpcTriangle{"sprite_npc_triangle"};

const NamedSound kSoundReload{"snd_reload"};

constexpr double kStandBack = 30;
constexpr double kChickenStandBack = 20;
constexpr double kDepthBehind = 6;
constexpr double kSlowest = 0.8;
constexpr int kSlowHold = 10;
constexpr int kPromptFrames = 15;
constexpr double kPromptTapReach = 64;
// Negative, so an inactive character leaves towards the left; walkOff turns its body to match.
constexpr double kWalkOffSpeed = -6.5;
constexpr double kViewMargin = 64;
constexpr double kPromptRise = 128;
constexpr double kIconRise = 154;
constexpr double kTriangleDrop = 56;
constexpr int kChatNextAct = 10;
constexpr int kHeroPause = 30;
constexpr int kHeroControlDelay = 20;
constexpr int kTrackConversation = 3;
const eng::Color kPromptColour = kPaletteLeaf;

// One step of a kind's queue: a line picked among `lines`, or the panel when `panel` is set. `firstCamp`
// steps are queued only in the camp of the first floor.
struct QueueStep {
    // Must hold at least one line when panel is 0, since queueLines picks an index into it. It is
    // ignored when a panel is set.
    std::vector<const char*> lines;
    int panel = 0;
    bool firstCamp = false;
};

struct NpcKind {
    int id = 0;
    // Frame of the icon sheet; -1 means no icon is drawn over the head.
    int icon = -1;
    const char* info = "";
    std::vector<QueueStep> queue;
    const char* hat = nullptr;
    const char* pants = nullptr;
    const char* neck = nullptr;
    const char* glasses = nullptr;
    bool hatBehindEyes = false;
};

const std::vector<NpcKind>& npcKinds() {
    // Built once, on the first call, and never changed, so the pointers kindOf returns into it
    // stay valid.
    static const std::vector<NpcKind> kinds{
        {kNpcPilot,
         1,
         "to chat with pilot pig!",
         {{{"Need a lift?"}}, {{}, kPanelRide}},
         "sprite_npc_pilot_hat",
         "sprite_npc_pilot_pants",
         "sprite_npc_pilot_neck"},
        {kNpcWeaponSeller,
         0,
         "to talk to this shady pig!",
         {{{"Check out these guns!", "Weapons! Old and new!", "Need a gun?", "Want a better weapon?",
            "I have guns for you!"}},
          {{}, kPanelWeapons},
          {{"Unlock weapons#by killing enemies!", "Don't forget to HOLD for ranged attacks!",
            "Move around fast with SWIPES!", "Swipe down to roll and dodge!",
            "Send weapon ideas to @kestrune!"},
           0,
           true},
          {{"More weapons soon!", "Kill them all!", "Cheers!", "Oink oink"}}},
         "sprite_npc_shady_hat",
         nullptr,
         "sprite_npc_shady_neck",
         "sprite_npc_shady_glasses"},
        {kNpcClothingSeller,
         3,
         "to get dressed!",
         {{{"Your outfit is so#LAST level!", "This outfit makes#you look fat!"}}, {{}, kPanelClothing}},
         "sprite_npc_tailor_hat",
         "sprite_npc_tailor_pants",
         "sprite_npc_tailor_neck",
         nullptr,
         true},
        {kNpcMedic,
         2,
         "to get healing!",
         {{{"Say 'AAAAAA!'", "Diet and exercise!"}}, {{}, kPanelMedic}},
         "sprite_npc_medic_hat"},
        {kNpcChicken, -1, "to poke this chicken!", {{{"Ba-gawk?"}}, {{}, kPanelChicken}, {{"Gawk.."}}}},
    };
    return kinds;
}

const NpcKind* kindOf(int id) {
    for (const NpcKind& kind : npcKinds())
        if (kind.id == id) return &kind;
    return nullptr;
}

const char* const kSellerWeapons[] = {"weaponUzi", "weaponPistol", "weaponBazooka", "weaponGrinder"};

void setTracking(int type) {
    if (TrackBall* ball = eng::Runtime::current().first<TrackBall>()) ball->type = type;
}

// Keeps taps to one conversation at a time: onMouseReleased refuses while another character is
// engaged.
bool anotherEngaged(const Npc& self) {
    for (const Npc& npc : self.rt().each<Npc>())
        if (npc.id != self.id && npc.engaged) return true;
    return false;
}

// The lines are chosen now, once: a character says the same things each time it is engaged.
void queueLines(Npc& npc, const NpcKind& kind, int floorIndex) {
    eng::Random& random = npc.rt().random();
    for (const QueueStep& step : kind.queue) {
        // A first-camp step is dropped from level 2 on, so the weapon seller queues four actions
        // at level 1 but three at level 2.
        if (step.firstCamp && floorIndex >= 2) continue;
        if (step.panel != 0) {
            NpcAddAction(npc, kActionButtons, npc.id, step.panel);
            continue;
        }
        // The upper bound is the last valid index: five lines give a pick from 0 to 4.
        const int pick = random.range(0, static_cast<int>(step.lines.size()) - 1);
        NpcAddAction(npc, kActionChat, npc.id, std::string(step.lines[pick]));
    }
}

Npc* placeKind(const NpcKind& kind, LevelData& record, double spot, double standBack) {
    Npc* npc = SpawnObjectAtLevel<Npc>(record, spot);
    npc->ID = kind.id;
    // Smaller values lie higher on the screen, so the character stands a little behind the heroes'
    // line.
    npc->ground -= standBack;
    npc->depth += kDepthBehind;
    npc->icon = kind.icon;
    npc->npcInfoString = kind.info;
    npc->trigger = TriggerKind::Input;
    // Comes after the spawn because each queued action stores the character's own id as its
    // speaker.
    queueLines(*npc, kind, record.level);
    return npc;
}

}  // namespace

void Npc::onCreate() {
    Target::onCreate();
    targetType = "targetNpc";
    actionString = OnPhone() ? "SWIPE UP" : "PRESS UP";
    hitable = 0;
    mouseEvents = true;
    RigInit(*this);
    heightFix = kStandingHeight;
}

void Npc::onStep() {
    Target::onStep();
    // The base step may have ended this character, in which case nothing below should run.
    if (!alive()) return;
    // Reset first, so that the early returns below do not leave a distance from an earlier frame.
    distToTarget = kNoTargetDist;
    if (!active) {
        showIcon = 0;
        walkOff();
        return;
    }
    // During a talk the target stays the hero set by NpcEngage, even if another hero is now
    // nearer.
    if (!engaged) faceNearestHero();
    const Character* hero = rt().find<Character>(target);
    if (!hero) {
        showIcon = 0;
        return;
    }
    bdir = dirToTarget = hero->x >= x ? 1 : -1;
    distToTarget = std::fabs(hero->x - x);
    if (trigger != TriggerKind::Input) return;
    // The prompt needs a hero inside the trigger range who has no target yet, so it disappears as
    // soon as that hero is engaged with someone.
    showIcon = distToTarget < triggerRange && !engaged && hero->target == eng::kNoone ? 1 : 0;
    if (showIcon) offerPrompt();
}

void Npc::faceNearestHero() {
    const Player* hero = rt().nearest<Player>(x, y);
    target = hero ? hero->id : eng::kNoone;
}

void Npc::offerPrompt() {
    // Shown again every frame the hero stands by: the text goes into kept storage, not a new string.
    prompt_.assign(actionString);
    prompt_ += ' ';
    prompt_ += npcInfoString;
    InfoBarShowWithIcon(prompt_, kSpriteActionArrow.id(), 90, kPromptFrames, this);
    slowTime();
    takePromptTap();
}

// Time slows a little while a prompt shows; the hero's controls bring it back once the hold runs out.
void Npc::slowTime() {
    Misc* misc = Singleton<Misc>(rt());
    if (!misc) return;
    // Speed drops by one spdChange a frame until it is no longer above 0.8. The hold is refilled
    // on each prompt frame, so its 10 starts to run down only after the prompt is gone.
    if (misc->spd > kSlowest) misc->spd -= misc->spdChange;
    misc->spdStay = kSlowHold;
}

// A tap on the prompt engages as a tap on the body does, and is used up so nothing behind it sees it.
void Npc::takePromptTap() {
    eng::Runtime& runtime = rt();
    const eng::Pointer p = runtime.pointer();
    if (!p.released) return;
    const double dx = p.room.x - x;
    const double dy = p.room.y - icony;
    // Squared distances spare a square root. A tap 40 across and 40 down gives 3200, below 4096,
    // and counts; one exactly 64 away does not.
    if (dx * dx + dy * dy >= kPromptTapReach * kPromptTapReach) return;
    // Goes through the same checks as a tap on the body, so it may still be refused; the input is
    // used up either way.
    onMouseReleased();
    runtime.input().clear();
}

void Npc::walkOff() {
    thSpeed = kWalkOffSpeed;
    bdir = -1;
    const eng::View& view = rt().view();
    // The character is removed only once it is more than 64 beyond either edge of the view: with
    // the left edge at 1000, when x falls below 936.
    if (x < view.x - kViewMargin || x > view.x + view.w + kViewMargin) destroy();
}

// The release that engages a character is its own: used up, so the sign or a door behind it does not fire.
void Npc::onMouseReleased() {
    if (!active || engaged || anotherEngaged(*this)) return;
    // A tap engages the first hero, whichever hero stands nearest.
    Character* hero = GameFirstHero(rt());
    if (!hero) return;
    NpcEngage(*hero, *this);
    rt().input().clear();
}

// The held weapon follows the hand and the icon over the head eases, while the character shows.
void Npc::onEndStep() {
    Character::onEndStep();
    if (!alive() || !visible) return;
    if (rt().exists(weapon)) WeaponAlign(*this);
    if (showIcon)
        easePrompt();
    else
        easeKindIcon();
}

void Npc::easePrompt() {
    // Grows from 0.1 to about 0.6 in some ten frames, then stops.
    if (iconScale < 0.6) iconScale += 0.05;
    iconIndex += 0.1;
    iconOffset = reach_tween(iconOffset, kPromptRise, 5);
    icony = y - iconOffset;
}

void Npc::easeKindIcon() {
    // Both easings share iconOffset, so the icon glides between the heights 128 and 154 instead of
    // jumping when the prompt comes or goes.
    iconOffset = reach_tween(iconOffset, kIconRise, 5);
    icony = y - iconOffset;
    // Puts the size back to its start, so that the next prompt grows in again.
    iconScale = 0.1;
    if (icon >= 0 && !engaged) iconAngle = 10 * MiscSin01();
}

void Npc::onDraw() {
    RigDraw(*this);
    if (showIcon)
        drawPrompt();
    else
        drawKindIcon();
}

void Npc::drawPrompt() const {
    eng::Renderer& renderer = rt().renderer();
    renderer.drawSprite(kSpriteCircle128.id(), 0, x, icony, iconScale, iconScale, 0, kPromptColour, 1);
    // The absolute value only ever adds to the size, so the pulsing arrow never gets smaller than
    // the circle's scale.
    const double arrowScale = iconScale + std::fabs(0.1 * MiscSin01());
    renderer.drawSprite(kSpriteActionArrow.id(), iconIndex, x, icony, arrowScale, arrowScale,
                        90 + 2 * MiscSin01(), eng::kWhite, 1);
}

void Npc::drawKindIcon() const {
    if (icon < 0 || engaged) return;
    eng::Renderer& renderer = rt().renderer();
    const double s = 0.9 + std::fabs(0.1 * MiscSin01());
    renderer.drawSprite(kSpriteNpcIcons.id(), icon, x, icony, s, s, iconAngle, eng::kWhite, 1);
    renderer.drawSprite(kSpriteNpcTriangle.id(), 0, x, icony + kTriangleDrop, 1, 1, 0, eng::kWhite, 1);
}

Npc* NpcSpawn(int kind, LevelData& record, double spot) {
    const NpcKind* look = kindOf(kind);
    // The chicken has a row in the table but is refused here, because its different body is set up
    // by NpcSpawnChicken.
    if (!look || kind == kNpcChicken) return nullptr;
    Npc* npc = placeKind(*look, record, spot, kStandBack);
    RigDressUp(*npc, SpriteNamed(look->hat), SpriteNamed(look->pants), SpriteNamed(look->neck),
               SpriteNamed(look->glasses));
    if (look->hatBehindEyes) npc->hatDepth = 0;
    if (kind == kNpcWeaponSeller) {
        // The bounds 0 to 3 match the four entries of kSellerWeapons and must change with that
        // list.
        WeaponEquip(*npc, kSellerWeapons[npc->rt().random().range(0, 3)]);
        npc->weaponDrawOnChar = 1;
    }
    return npc;
}

Npc* NpcSpawnChicken(LevelData& record, double spot) {
    // The lookup is dereferenced unchecked, which relies on the chicken's row staying in the
    // table.
    Npc* npc = placeKind(*kindOf(kNpcChicken), record, spot, kChickenStandBack);
    npc->sprite = SpriteNamed("sprite_chicken");
    npc->legSprite = SpriteNamed("sprite_chicken_leg");
    npc->eyeSprite = npc->snoutSprite = npc->earSprite = eng::kNoSprite;
    WeaponEquip(*npc, "weaponChickenHead");
    npc->weaponDrawOnChar = 1;
    npc->wpnOffLen = 16;
    npc->wpnOffAngle = -45;
    return npc;
}

void NpcAddAction(Npc& npc, const std::string& action, eng::InstanceId speaker, Value value, Value arg1,
                  Value arg2) {
    npc.actions.push_back({action, speaker, std::move(value), std::move(arg1), std::move(arg2)});
}

void NpcEngage(Character& hero, Npc& npc) {
    eng::Runtime& rt = npc.rt();
    setTracking(kTrackConversation);
    hero.state = CharacterState::Wait;
    // Hero and character point at each other by id; NpcTalkingWith checks both links, so a hero
    // who is merely held is not taken for the one talking.
    hero.target = npc.id;
    hero.dirToTarget = npc.x >= hero.x ? 1 : -1;
    const double fullAmmo = Default("defaultMaxAmmo").number();
    StatRunSet("propAmmo", fullAmmo);
    hero.ammo = fullAmmo;
    PlaySoundAtGain(kSoundReload, 0.5);
    StatUpdateStrings();
    // Every hero is held, not just the one who engaged, so nobody walks on during the talk.
    for (Player& each : rt.each<Player>()) {
        each.state = CharacterState::Wait;
        each.thSpeed = 0;
    }
    npc.target = hero.id;
    // Must be set before the first action runs: with an empty queue NpcInteraction goes straight
    // to NpcDone, which clears it again.
    npc.engaged = 1;
    NpcInteraction(npc);
}

int NpcInteraction(Npc& npc) {
    if (npc.waiting || !npc.active) return 0;
    // For the pilot, the first call says a line, the second opens the ride panel, and a third call
    // after the panel ends the talk.
    if (npc.actIndex >= static_cast<int>(npc.actions.size())) {
        NpcDone(npc);
        return 1;
    }
    // The action is copied and the index moved on before it runs, so an action that adds to the
    // queue or starts the next one cannot disturb this one.
    const NpcAction action = npc.actions[npc.actIndex++];
    if (action.keyAction == kActionChat) {
        if (const eng::Instance* speaker = npc.rt().find(action.keyTarget)) {
            if (ChatBubble* bubble = Chat(*speaker, action.keyValue.text())) bubble->nextAct = kChatNextAct;
        }
    } else if (action.keyAction == kActionButtons) {
        NpcShowButtons(npc, action.keyValue.integer());
    }
    return 1;
}

void NpcShowButtons(Npc& npc, int panel) {
    ChatHide(npc.rt());
    if (const auto open = NpcPanelsOf(npc.rt()).open) open(npc, panel);
    // From here NpcInteraction returns 0 and the queue stands still until this is cleared.
    npc.waiting = 1;
}

void NpcDone(Npc& npc) {
    npc.engaged = 0;
    // Rewinds the queue without emptying it, so the next talk plays the same actions from the
    // start.
    npc.actIndex = 0;
    for (Player& hero : npc.rt().each<Player>()) {
        hero.state = CharacterState::Idle;
        hero.delay = kHeroPause;
        hero.target = eng::kNoone;
        hero.controlDelay = kHeroControlDelay;
        // Steps the hero back from what it faced: with the character on the right, dirToTarget is
        // 1 and the speed becomes -1.
        hero.thSpeed = -hero.dirToTarget;
        hero.upToNpc = 0;
    }
    setTracking(GamePlayerCount() > 1 ? 1 : 0);
    ChatHide(npc.rt());
}

Npc* NpcTalkingWith(const Character& hero) {
    if (hero.state != CharacterState::Wait) return nullptr;
    Npc* npc = hero.rt().find<Npc>(hero.target);
    return npc && npc->engaged && npc->target == hero.id ? npc : nullptr;
}

Npc* NpcWaitingOnPanel(eng::Runtime& rt) {
    for (Npc& npc : rt.each<Npc>()) {
        if (npc.engaged && npc.waiting) return &npc;
    }
    return nullptr;
}

Npc* NpcInConversation(eng::Runtime& rt) {
    for (Npc& npc : rt.each<Npc>()) {
        if (npc.engaged) return &npc;
    }
    return nullptr;
}

void NpcRegisterPanels(eng::Runtime& rt, const CampPanelHooks& hooks) {
    // The hooks are copied into the runtime's data, so the caller's struct need not live on;
    // registering again replaces the earlier set.
    rt.gameData<CampPanelHooks>() = hooks;
}

const CampPanelHooks& NpcPanelsOf(eng::Runtime& rt) {
    return rt.gameData<CampPanelHooks>();
}
