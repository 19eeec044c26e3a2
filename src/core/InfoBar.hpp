#pragma once

#include <string>

#include "engine/Instance.hpp"

// A dark strip that slides up from the bottom of the view with one line of text (and maybe an icon), stays
// its frames, then fades and slides back down.
class InfoBar : public eng::Object<InfoBar> {
  public:
    eng::InstanceId caller = eng::kNoone;
    std::string text;
    int time = 0;  // frames left before it starts hiding; 0 stays until another bar is shown
    eng::SpriteId icon = eng::kNoSprite;
    double iconScale = 1;
    double padd = 20;
    double textScale = 0.7;
    double width = 0.5;  // share of the view's width the text column is centred in
    eng::Color bgColor = eng::kBlack;
    eng::Color txtColor = eng::kWhite;
    int hide = 0;
    double offset = 128;  // how far the strip's bottom lies below the view's bottom

    void onEndStep() override;
    void onDrawEnd() override;

  private:
    double stripHeight() const;
    void move(double stripHeight);
    void drawStrip(double stripHeight) const;
};

// Shows the text for the given frames; the caller's own bar with the same text keeps its countdown. Every
// other bar starts hiding.
void InfoBarShow(const std::string& text, int frames, const eng::Instance* caller = nullptr);
// The same with an icon left of the text; an existing matching bar gets its frames again, so a prompt shown
// every step stays while it is shown.
void InfoBarShowWithIcon(const std::string& text, eng::SpriteId icon, double angle, int frames,
                         const eng::Instance* caller = nullptr);
// Starts hiding the bars in creation order up to the caller's own bar with this text, which is returned
// untouched; nullptr (and every bar hiding) when there is none.
InfoBar* InfoBarHideAll(const std::string& text, const eng::Instance* caller = nullptr);
