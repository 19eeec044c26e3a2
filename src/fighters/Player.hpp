#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Instance.hpp"
#include "fighters/Character.hpp"
#include "fighters/Inventory.hpp"
#include "fighters/Weapon.hpp"

// The base of every hero: its gear, control scheme and player index, its own weapon, the camera's focus
// point for the first hero in the game room, and the end-step order body first, then weapon. Visiting
// every Player is how the rest of the game reaches every hero.
class Player : public eng::Object<Player, Character>, public HeroGear, public HeroStrikeState {
  public:
    int controls = 0;  // the control scheme (Controls.hpp)
    int device = 0;    // gamepad device of the gamepad scheme
    // The key log behind double taps, newest entry first.
    static constexpr int keysToLog = 5;
    std::array<int, keysToLog> keyIndex{};
    std::array<double, keysToLog> keyTime{};
    double keyTimeLast = 9999;
    int keySame = 0;
    int upToNpc = 0;
    // HUD copy of the experience.
    std::string hudXpPercent;
    // This hero's copies of the shared pool (the run's "hp", which the HUD shows): `hp` as a number, as text
    // and as a percent of `hpMax`. StatHpChange refreshes them only in the hero it runs in, so another hero's
    // copies lag until it runs in that one.
    double hpPercent = 100;
    std::string hpStr = "100";
    std::vector<int> runeNumber{0};
    int xpLevel = 0;
    // Size of the halo behind a hovering hero; its turn is `tmpAngle`.
    double pwscale = 0;
    eng::InstanceId tracker = eng::kNoone;

    void onCreate() override;
    void onEndStep() override;

  private:
    void focusCamera();
};

// Run in the hero whose damage emptied the shared pool: it hops, hovers and the run ends.
void PlayerDie(Character& hero);
// Brings a dead hero back with a fresh pool and full ammunition and saves the run again.
void PlayerRevive(eng::InstanceId hero);
// Whether the hero may be revived: it exists, is dead, and the run has not used its one revival.
bool PlayerCanBeRevived(eng::InstanceId hero);
// The calling hero's maximum hit points: the preset's plus the heroes' "propMaxHp" buff.
double PlayerMaxHP();
// Run in a hero: refills its ammunition and the run's.
void PlayerReloadAmmo(Character& hero);
// Run in a hero: hands an input code to the first level object in reach that waits for it.
void PlayerInput(Character& hero, InputCode code);
