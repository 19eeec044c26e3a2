/*
 * Keeps the coin balance in the "coins" stat total and lists purchases in the settings file's
 * stash section. The balance is read afresh through balance(), so no copy here can go stale.
 */
#include "items/Coins.hpp"

#include <algorithm>
#include <cmath>

#include "core/Game.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Value.hpp"
#include "items/Items.hpp"

namespace {

const NamedSound kSoundPurchase{"snd_purchase"};

constexpr const char* kCoins = "coins";
constexpr double kPurchaseGain = 0.5;

double balance() {
    return StatTotal(kCoins).number();
}

}  // namespace

void CoinsChange(double amount) {
    // Floored before it is limited: with 5 coins, -7.5 becomes -8 and is then raised to -5, which
    // leaves 0.
    const double change = std::max(std::floor(amount), -balance());
    StatTotalChange(kCoins, change, true);
    StatUpdateStrings();
}

int GlobalShopBuyItem(const Item& item) {
    const double price = item.itemPrice;
    if (price > balance()) return 0;
    // Lowered before the settings are written, because balance() is read again for the "coins"
    // entry and for coinStr.
    StatTotalChange(kCoins, -price);
    eng::Ini& ini = SettingsIni();
    ini.writeReal("stats", kCoins, balance());
    ini.writeReal(kStashSection, item.itemId, 1);
    SettingsIniSave(ini);
    PlaySoundAtGain(kSoundPurchase, kPurchaseGain);
    if (Game* game = Singleton<Game>()) game->coinStr = Value(balance()).text();
    return 1;
}

int GlobalShopItemInStash(std::string_view itemId) {
    const eng::Ini& ini = SettingsIni();
    return ini.hasKey(kStashSection, itemId) && ini.readReal(kStashSection, itemId, 0) == 1.0 ? 1 : 0;
}

int GlobalShopItemInStash(const Item& item) {
    return GlobalShopItemInStash(item.itemId);
}
