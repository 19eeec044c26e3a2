#pragma once

#include <functional>
#include <string>

#include "engine/Color.hpp"
#include "engine/Instance.hpp"
#include "engine/Runtime.hpp"

// Which edge of its area the promotion panel keeps to, and whether that area is the view or the room.
enum class PromoAnchor { Middle = 12, Top = 13, Bottom = 14, Left = 15, Right = 16 };
enum class PromoHook { Room = 17, View = 18 };
enum class PromoState { Idle = 5, SlideIn = 6, Shown = 8, SlideOut = 9, Gone = 10 };

// One message of the promotion document, its fields checked for their types; a field the document lacks is
// empty (and `id` has none).
struct PromoMessage {
    bool hasId = false;
    double id = 0;
    std::string platform, type, game, text, image, theme, url, title;
};

// The cross-promotion popup of the main screen; persistent. It fetches the maker's promotion document at
// most once an hour for players who have played a while, remembers in "promo.ini" what it has seen, and
// shows one chosen message (a text or a picture, maybe with a link) in a panel that slides in over the main
// screen, at most three times per document unless it is closed.
class CrossPromo : public eng::Object<CrossPromo> {
  public:
    // Settings, given by `Config` right after creation.
    int debug = 0;
    std::function<double()> reqCheck;
    std::string game = "none";
    std::string platform = "none";
    eng::RoomId prRoom = eng::kNoRoom;
    eng::RoomId safeRoom = eng::kNoRoom;
    PromoAnchor vPos = PromoAnchor::Top, hPos = PromoAnchor::Left;
    PromoHook vHook = PromoHook::View, hHook = PromoHook::Room;
    double vPad = 304, hPad = 64;
    double pad = 20;
    double width = 768;
    double titleHeight = 64;
    double blockHeight = 256;
    double iconScale = 1;
    int font = 0;
    eng::Color bgColor = eng::kWhite;
    eng::Color titleColor = 0x808080;
    eng::Color textColor = eng::kBlack;

    // Fixed values.
    static constexpr double minuteSpan = 60;
    static constexpr int checkAlarm = 18000;
    static constexpr int maxShowTimes = 3;
    static constexpr double iconSize = 128;

    // Run-time state.
    PromoState state = PromoState::Idle;
    int active = 0;
    int clickable = 0;
    int hasData = 0;
    int showMsg = 0;
    PromoMessage msg;
    int type = 0;   // 1 picture, 2 text
    int theme = 3;  // 3 default, 4 social
    std::string text, url, title;
    eng::TextLayout textLayout;  // `text` as drawn: wrapped and capitalised
    eng::SpriteId image = eng::kNoSprite;
    int imageLoaded = 0;
    double imageScale = 1, imageHeight = 0;
    int showTimes = 0;
    int meetsReqs = 0;
    int request = 0;
    int imageRequest = 0;
    int delay = 0;
    double px = 0;
    double lastMid = 0, lastLoad = 0, lastShow = 0;
    double fontHeight = 1, titleScale = 1, textScale = 1, lineHeight = 0;
    double left = 0, right = 0, top = 0, bottom = 0;
    double xx = 0, xy = 0, xleft = 0, xright = 0, xtop = 0, xbottom = 0, ty = 0;
    int positioned = 0;

    void onCreate() override;
    void onAlarm(int n) override;
    void onAsync(const eng::AsyncEvent& event) override;
    void onRoomStart() override;
    void onRoomEnd() override;
    void onBeginStep() override;
    void onDrawEnd() override;
    // 0 show or fetch, 2 mark shown, 3 measure the font.
    void onUser(int n) override;

  private:
    void check();
    void documentArrived(const eng::AsyncEvent& event);
    void pictureArrived(const eng::AsyncEvent& event);
    void documentFailed();
    bool isCandidate(const PromoMessage& message) const;
    void choose(const PromoMessage& chosen);
    void layOutText();
    double wrappedTextHeight() const;
    double textIndent() const;
    double textWrap() const;
    void showOrFetch();
    void markShown();
    void measureFont();
    double hiddenOffset() const;
    void takePress();
    void openLink();
    void layOut();
    void move();
    void placeCloseIcon();
    eng::SpriteId icons() const;
    void drawSocialIcons();
    void drawText();
    void loadState();
    void saveState();
};

// Whether the popup may fetch: more than 30 enemies killed in all.
double PromoShouldShow();

// The promotion server's base address from "services.ini" ([promo] base), with a "/" at its end; empty when
// it is missing or not safe to fetch from (only https, or http on this machine's loopback interface).
std::string PromoBaseAddress();
