#pragma once

#include <functional>
#include <string>
#include <vector>

#include "art/Registry.hpp"

// What the item pictures share: a pen that draws shapes given in a picture's own coordinates (its joint or
// grip at 0,0, the wearer facing right) through a placement, so one painter serves the worn or held
// picture at scale 1 and its icon fitted into a button; and the lists of those painters.
namespace art {

// Tones the item pictures share. "Black" cloth and frames are a dark violet grey, so their outlines
// still read.
inline constexpr Rgba kInk = rgb(58, 54, 66);
inline constexpr Rgba kCloth = rgb(248, 246, 240);
inline constexpr Rgba kGold = rgb(255, 200, 40);

struct Extent {
    double left = 1e18, top = 1e18, right = -1e18, bottom = -1e18;
    bool empty() const { return right < left; }
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

class Pen {
  public:
    // Draws onto a canvas; `k` is the placement's scale, which shading depths and line widths follow.
    // Outlines stay 3 px at every scale, so an icon keeps the house look.
    Pen(Canvas& canvas, const Xform& place, double k) : canvas_(&canvas), place_(place), k_(k) {}
    // Draws nothing and only measures what would be covered.
    explicit Pen(const Xform& place = {}) : place_(place) {}

    void body(const Shape& shape, Rgba fill, double depth = 0);
    void flat(const Shape& shape, Rgba fill);
    void clipped(const Shape& shape, const Shape& clip, Rgba fill);
    void line(const std::vector<Contour>& paths, double width, Rgba fill);
    // The bright cutting edge of a dangerous blade: a light strip along `path`, kept inside the blade.
    void edge(const Contour& path, const Shape& blade, Rgba colour = rgb(255, 252, 230), double width = 4);
    const Extent& extent() const { return extent_; }

  private:
    Shape place(const Shape& shape, double margin);
    void grow(const Contour& placed, double margin);
    Canvas* canvas_ = nullptr;
    Xform place_;
    double k_ = 1;
    Extent extent_;
};

using ItemPainter = std::function<void(Pen& pen, int frame)>;

// One picture of the item family: a sprite whose origin is the picture's joint.
struct Picture {
    std::string name;
    int frames = 1;
    ItemPainter paint;
};

// Shape helpers the item painters share.
Contour bend(Vec a, Vec control, Vec b, int steps = 16);  // a quadratic curve
// A band along a path whose width runs from w0 to w1: horns, blades, spikes, tails.
Shape taper(const Contour& spine, double w0, double w1);
// The upper half of an ellipse closed by a shallow curve: caps and helmets.
Shape dome(Vec centre, double rx, double ry);
Shape ring(Vec centre, double outer, double inner);
// A lumpy ball of circles: hair, beards, smoke.
Shape puffs(const std::vector<Vec>& centres, double r);

const std::vector<Picture>& wearPictures();
const std::vector<Picture>& weaponPictures();
const Picture* findPicture(const std::string& name);

// Registers a picture on a canvas that just holds it, origin at its joint.
void addPicture(SpriteSink& sink, const Picture& picture);
// Paints frame 0 of a painter centred in a square canvas, turned and scaled to fill `side` pixels.
void paintFitted(Canvas& canvas, const ItemPainter& paint, double turnDeg, double side);

}  // namespace art
