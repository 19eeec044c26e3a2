// The settings and custom-training panels' pictures: the tick box, the slider's arrow, handle and marks,
// the panel's background and edge; and the soft swish of a panel sliding in.
#include "art/Families.hpp"
#include "art/Synth.hpp"

namespace art {

namespace {

// The tick box sets a tick row's height; at 44 the settings panel's rows end above the footer texts
// at the bottom of the screen.
constexpr int kBox = 44;
constexpr int kArrow = 80;
constexpr int kGridTile = 128;
// Where the lit ring of a chosen cell's tile ends inside: the tile's box, in which the cell's name is set.
constexpr int kGridRing = 11;
constexpr int kGridTick = 36;
constexpr int kEdgeHeight = 128;

// The panels are a dark warm brown, so the light captions (245, 217, 169) read on them.
constexpr Rgba kPanelDark = rgb(86, 62, 54);
constexpr Rgba kPanelTitle = rgb(203, 116, 94);
constexpr Rgba kCaption = rgb(245, 217, 169);

// Frame 0 ticked, frame 1 empty.
void paintCheckbox(Canvas& c, int frame) {
    c.body(roundBox(4, 4, kBox - 4, kBox - 4, 7), kCaption, 3);
    if (frame != 0) return;
    const double b = kBox;
    c.inkLine({{{b * 0.27, b * 0.52}, {b * 0.44, b * 0.69}, {b * 0.75, b * 0.31}}}, 6, kGreenLight);
}

// A chosen cell of a picture grid stands on a lit tile with a tick badge in its corner, so chosen and
// unchosen cells differ by more than brightness.
void paintGridTile(Canvas& c, int) {
    c.body(roundBox(5, 5, kGridTile - 5, kGridTile - 5, 18), kGreenLight);
    c.fill(roundBox(kGridRing, kGridRing, kGridTile - kGridRing, kGridTile - kGridRing, 13),
           lightOf(kPanelDark));
}

void paintGridTick(Canvas& c, int) {
    const double b = kGridTick;
    c.body(circle({b / 2, b / 2}, b / 2 - 3), kGreenLight, 3);
    c.inkLine({{{b * 0.28, b * 0.52}, {b * 0.44, b * 0.68}, {b * 0.73, b * 0.34}}}, 5, kWhiteTone);
}

// Pointing right; the minus end draws it mirrored.
void paintArrow(Canvas& c, int) {
    c.body(polygon({{22, 14}, {66, 40}, {22, 66}}), kPanelTitle, 4);
}

void paintHandle(Canvas& c, int) {
    c.body(roundBox(8, 6, 32, 58, 10), kYellow, 4);
}

void paintMark(Canvas& c, int) {
    c.fill(circle({7, 7}, 5), withAlpha(kCaption, 0.8f));
}

void paintPanel(Canvas& c, int) {
    // Opaque: the main screen's footer under the settings panel would otherwise show through its own
    // bottom line.
    c.fill(roundBox(-4, -4, c.width() + 4, c.height() + 4, 0), kPanelDark);
}

// Frame 0 edges a panel on its right, frame 1 on its left: the light band faces the panel.
void paintEdge(Canvas& c, int frame) {
    const double w = c.width(), h = c.height();
    c.fill(roundBox(0, -4, w, h + 4, 0), kPanelTitle);
    const double lit = frame == 0 ? 0 : w - 6;
    c.fill(roundBox(lit, -4, lit + 6, h + 4, 0), lightOf(kPanelTitle));
}

}  // namespace

void addWidgetSprites(SpriteSink& sink) {
    sink.add(centredDef("sprite_widget_checkbox", kBox, kBox, 2, paintCheckbox));
    sink.add(centredDef("sprite_widget_arrow", kArrow, kArrow, 1, paintArrow));
    sink.add(centredDef("sprite_widget_handle", 40, 64, 1, paintHandle));
    sink.add(centredDef("sprite_widget_mark", 14, 14, 1, paintMark));
    sink.add(centredDef("sprite_widget_grid_tile", kGridTile, kGridTile, 1, paintGridTile, kGridRing));
    sink.add(centredDef("sprite_widget_grid_tick", kGridTick, kGridTick, 1, paintGridTick));
    sink.add(spriteDef("sprite_panel_bg", 32, 32, 0, 0, 1, paintPanel));
    sink.add(spriteDef("sprite_panel_edge", 24, kEdgeHeight, 0, 0, 2, paintEdge));
}

void addWidgetSounds(SoundSink& sink) {
    sink.add({"snd_panel", 0.22, 0.4, [](std::vector<float>& out) {
                  addTone(out, {.wave = Wave::Noise,
                                .length = 0.22,
                                .pitch = 6000,
                                .pitchEnd = 1500,
                                .gain = 0.5,
                                .attack = 0.04,
                                .decay = 0.08});
                  lowPass(out, 2500);
              }});
}

}  // namespace art
