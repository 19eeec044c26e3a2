#pragma once

#include <memory_resource>
#include <string>
#include <vector>

#include "core/DrawHelpers.hpp"
#include "engine/Instance.hpp"
#include "engine/Recycled.hpp"

class Character;
struct Item;

// A floating number or word: invisible for the frame its creator sets it up in, then it grows, is held (a
// number pops once more at the end), rises and goes with a spark burst. A coins text credits its coins as
// it goes.
class PopDmgText : public eng::Object<PopDmgText> {
  public:
    std::string txt = "0";
    int stroked = 0;  // 1: outlined text; 0: the digit glyphs
    eng::Color strokeColor = kPaletteGreen;
    double scale = 0.4;
    double scaleMax = 0.8;
    int delay = 15;
    int pop = 1;
    double spd = 6;
    double dropCoins = 0;
    int award = 1;
    int center = 0;  // 1: follows the view's horizontal centre
    double basex = 0;
    double offx = 0;
    std::pmr::vector<DigitSymbol> charray{eng::recycledMemory()};
    int inArray = 0;

    void onCreate() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onDraw() override;

  private:
    void grow();
    void end();
};

// The plate announcing one unlocked item: it waits its turn, drops from the top of the view, bumps its icon
// and shakes its label on arrival, stays, then rises away.
class PopupUnlock : public eng::Object<PopupUnlock> {
  public:
    const Item* data = nullptr;
    std::string title = "Item title";
    int icon = 1;
    eng::SpriteId iconSet = eng::kNoSprite;
    int delay = 0;
    int hold = 70;
    double yStart = -128, yPos = 192, yOff = -128;
    double width = 376, height = 96;
    double iconScale = 1, iconAngle = 0;
    int iconBumped = 0;
    int tShake = 0;
    double shakeX = 0, shakeY = 0;
    eng::InstanceId parts = eng::kNoone;
    int hide = 0;
    double top = 0, bott = 0, left = 0, right = 0;

    void onCreate() override;
    void onDestroy() override;
    void onStep() override;
    void onDrawEnd() override;

  private:
    void drop();
    void arrive();
    void leave();
    void place();
    void shake();
};

// A floating text at (x, y) with its phases; the scripts below fill in the rest.
PopDmgText* PopText(double x, double y, const std::string& txt, double scaleFrom, double scaleTo, int pop,
                    eng::Color colour, int depth);
// The floating number of a hit over a character; nullptr when the damage rounds to 0.
PopDmgText* PopDamage(const Character& ch, double damage, bool critical);
// The number of a blocked hit, over the character; nothing for 1 or less.
void PopBlocked(const Character& ch, double damage);
// "+" and the amount healed, over the character; the critical flag changes nothing.
void PopHeal(const Character& ch, double amount, bool critical = false);
// "+" and the amount, one layer behind the default; the coins are credited when the text ends, and only in
// the game room.
PopDmgText* PopCoins(double x, double y, double amount);
// A centred, stroked announcement ("#" breaks lines); the caller may move it.
PopDmgText* PopUnlock(const std::string& text);
// One plate per item, 90 frames apart, the first in front, with one fanfare; nothing for an empty list.
void PopUnlocks(const std::vector<const Item*>& list);
// Sends a fan of coins flying from the spot (CoinsBurst), credits the coins to the run and the totals and
// refreshes the HUD.
void DropCoins(double x, double y, double amount);
