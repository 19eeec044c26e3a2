/*
 * Hides the open menus and creates the outfit screen's own two-button menu below the view's bottom
 * edge.
 */
#include "interface/Outfit.hpp"

#include "engine/Runtime.hpp"
#include "interface/Menu.hpp"

void MenuShowOutfitMenu() {
    eng::Runtime& rt = eng::Runtime::current();
    // Comes before the create, so the new menu cannot be among those hidden.
    rt.with<Menu>([](Menu& menu) { menu.hide = 1; });
    const eng::View view = MenuView();
    MenuOutfit* menu = rt.create<MenuOutfit>(view.x + view.w / 2, view.y + view.h + 128);
    MenuAddButton(*menu, "BACK", 2)->ID = "btnBack";
    MenuAddButton(*menu, "GET COINS!", 21)->ID = "btnAdRewardVideo";
}

void ItemSelectHideAll() {
    eng::Runtime::current().with<MenuOutfit>([](MenuOutfit& menu) { menu.hide = 1; });
}
