#pragma once

// The outfit screen. For now it is its bottom menu alone (BACK and GET COINS!); the dressed hero's slots
// and the item grids come with the outfit screen itself.
void MenuShowOutfitMenu();
// Removes the outfit screen.
void ItemSelectHideAll();
