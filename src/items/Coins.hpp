#pragma once

#include <string_view>

struct Item;

// The section of the settings file that keeps every bought item id, with the value 1.
inline constexpr const char* kStashSection = "stash";

// Adds the amount, floored to a whole number, to the coin balance and writes it at once. The balance never
// goes below 0.
void CoinsChange(double amount);
// Buys the item for its "itemPrice": 1 when bought, 0 (and nothing changes) when the balance is short. The
// lowered balance and the stash entry reach the settings file in one write, so neither can land alone.
int GlobalShopBuyItem(const Item& item);
// 1 when the stash holds exactly 1 under the item's id.
int GlobalShopItemInStash(const Item& item);
int GlobalShopItemInStash(std::string_view itemId);
