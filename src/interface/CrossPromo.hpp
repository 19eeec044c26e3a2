#pragma once

#include <functional>
#include <string>

#include "engine/Color.hpp"
#include "engine/Instance.hpp"
#include "engine/Runtime.hpp"

// The cross-promotion popup of the main screen; persistent.
class CrossPromo : public eng::Object<CrossPromo> {
  public:
    int debug = 0;
    std::function<double()> reqCheck;
    std::string game;
    std::string platform;
    eng::RoomId prRoom = eng::kNoRoom;
    eng::RoomId safeRoom = eng::kNoRoom;
    double iconScale = 1;
    int font = 0;
    double vHook = 0, hHook = 0;
    int vPos = 0, hPos = 0;
    double vPad = 0, hPad = 0, pad = 0;
    double width = 0, titleHeight = 0, blockHeight = 0;
    eng::Color bgColor = 0, titleColor = 0, textColor = 0;

    void onCreate() override { persistent = true; }
    // 3: measures the font.
    void onUser(int n) override;
};

// Whether the popup may show: more than 30 enemies killed in all.
double PromoShouldShow();
