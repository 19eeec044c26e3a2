#pragma once

#include <string>
#include <vector>

#include "core/Value.hpp"
#include "fighters/Character.hpp"
#include "fighters/Triggers.hpp"

struct LevelData;

// Kinds of camp characters as the camps number them.
inline constexpr int kNpcPilot = 0;
inline constexpr int kNpcWeaponSeller = 1;
inline constexpr int kNpcClothingSeller = 2;
inline constexpr int kNpcMedic = 3;
inline constexpr int kNpcChicken = 8;

// Panel kinds a conversation can open.
inline constexpr int kPanelWeapons = 1;
inline constexpr int kPanelRide = 2;
inline constexpr int kPanelClothing = 3;
inline constexpr int kPanelChicken = 4;
inline constexpr int kPanelMedic = 5;

inline constexpr const char* kActionChat = "actionChat";
inline constexpr const char* kActionButtons = "actionButtons";

// One step of a conversation: a line said by the speaker, or the panel it opens.
struct NpcAction {
    std::string keyAction;
    eng::InstanceId keyTarget = eng::kNoone;
    Value keyValue;
    Value arg1 = -1;
    Value arg2 = -1;
};

// A friendly character of a camp: it faces the nearest hero, offers a prompt when one comes close, and once
// engaged plays its queue of lines and one panel. While it is active the waves and the rune clock wait.
class Npc : public eng::Object<Npc, Target> {
  public:
    int icon = -1;  // frame of "sprite_npc_icons" over its head; -1 none
    int spawnHold = 1;
    TriggerKind trigger = TriggerKind::None;  // Input: engaged by a hero's up input while the prompt shows
    double triggerRange = kTriggerRange;
    std::string actionString;
    std::string npcInfoString;
    std::vector<NpcAction> actions;
    int actIndex = 0;
    int waiting = 0;    // 1 while its button panel is open
    int usedFlag1 = 0;  // the medic has sold its potion
    int testValue = 0;  // times its panel's video cell has made its offer
    int selected = 0;   // `index` of the panel button last selected by a hold
    int showIcon = 0;   // the prompt shows this frame
    double iconScale = 0.1;
    double iconIndex = 0;
    double iconOffset = 0;
    double icony = 0;
    double iconAngle = 0;

    void onCreate() override;
    void onStep() override;
    void onEndStep() override;
    void onMouseReleased() override;
    void onDraw() override;

  private:
    std::string prompt_;  // the prompt's text, kept for its storage
    void faceNearestHero();
    void offerPrompt();
    void slowTime();
    void takePromptTap();
    void walkOff();
    void easePrompt();
    void easeKindIcon();
    void drawPrompt() const;
    void drawKindIcon() const;
};

// Places a camp character of kind 0 to 3 at the spot of the floor, dressed, with its lines chosen.
Npc* NpcSpawn(int kind, LevelData& record, double spot);
// Places the chicken for hire at the spot of the floor.
Npc* NpcSpawnChicken(LevelData& record, double spot);
// Appends an action to the character's queue.
void NpcAddAction(Npc& npc, const std::string& action, eng::InstanceId speaker, Value value, Value arg1 = -1,
                  Value arg2 = -1);
// Starts a conversation of the hero with the character.
void NpcEngage(Character& hero, Npc& npc);
// Runs the character's next action; 0 while it waits on its panel or is inactive.
int NpcInteraction(Npc& npc);
// Hides every bubble, opens the panel of that kind and makes the character wait until it closes.
void NpcShowButtons(Npc& npc, int panel);
// Ends the character's conversation: the heroes get their controls back after a short pause.
void NpcDone(Npc& npc);
// The character the hero is talking to (the hero waits on it and it is engaged with the hero), or nullptr.
Npc* NpcTalkingWith(const Character& hero);
// The engaged character whose button panel is open, or nullptr.
Npc* NpcWaitingOnPanel(eng::Runtime& rt);
// The character some hero is talking to (engaged, its panel open or not), or nullptr.
Npc* NpcInConversation(eng::Runtime& rt);

// What the camp's panels do for its characters and the hero, registered at boot: open a character's panel
// (kPanelWeapons ...), tell whether the open panel's close button may be used yet, and close the panel at the
// hero's down input. Without them a character opens no panel.
struct CampPanelHooks {
    void (*open)(Npc& npc, int panel) = nullptr;
    bool (*closeReady)() = nullptr;
    void (*closeSwipe)(Npc& npc) = nullptr;
};
void NpcRegisterPanels(eng::Runtime& rt, const CampPanelHooks& hooks);
const CampPanelHooks& NpcPanelsOf(eng::Runtime& rt);
