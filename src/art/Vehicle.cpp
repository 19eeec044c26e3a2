// The bomber plane with its eject arrow, and the hired chicken's body and legs. The plane
// faces right around its middle; a rider sits on the flat top of the fuselage, the gun hangs under it where
// the bullets leave, and the game mirrors and tilts the whole picture for the flight.
#include <vector>

#include "art/Families.hpp"
#include "art/ItemsDraw.hpp"

namespace art {

namespace {

constexpr Rgba kHull = kRed;
constexpr Rgba kHullStripe = rgb(244, 232, 200);
constexpr Rgba kWing = rgb(176, 70, 74);
constexpr Rgba kGunMetal = rgb(92, 96, 112);
constexpr Rgba kProp = kYellow;
constexpr Rgba kFeather = rgb(250, 248, 240);
constexpr Rgba kFeatherShade = rgb(226, 220, 206);
constexpr Rgba kChickenLeg = rgb(240, 160, 40);

void planeTail(Pen& p) {
    p.body(polygon({{-96, -6}, {-78, -56}, {-58, -56}, {-62, -10}}), kHull, 4);
    p.flat(circle({-72, -34}, 9), kHullStripe);
    p.flat(circle({-72, -34}, 4.5), kYellow);
    p.body(roundBox(-104, -6, -56, 6, 5), kWing, 2);
}

void planeHull(Pen& p) {
    Shape hull =
        polygon({{-96, -8}, {-40, -20}, {70, -20}, {86, -10}, {86, 12}, {70, 22}, {-40, 20}, {-96, 6}});
    p.body(hull, kHull, 6);
    p.flat(polygon({{-50, -18}, {-36, -20}, {-36, 20}, {-50, 17}}), kHullStripe);
    for (double wx : {20.0, 40.0, 60.0})
        p.body(roundBox(wx - 6, -14, wx + 6, -4, 4), kBlueLight, 1);
}

void planeUnderside(Pen& p) {
    p.body(roundBox(-8, 18, 54, 28, 5), kGunMetal, 2);
    p.body(capsule({50, 30}, {78, 30}, 6), kGunMetal);
    p.body(lens({-36, 24}, {4, 24}, 14), kGunMetal, 2);
}

void planeNose(Pen& p) {
    p.body(roundBox(84, -14, 98, 16, 6), kGunMetal, 2);
    p.body(ellipse({104, -18}, 5, 20), kProp, 2);
    p.body(ellipse({104, 20}, 5, 20), kProp, 2);
    p.body(circle({102, 1}, 6), kGunMetal);
}

void planeWing(Pen& p) {
    p.body(ellipse({8, 4}, 46, 10), kWing, 3);
}

void plane(Pen& p, int) {
    planeTail(p);
    planeUnderside(p);
    planeHull(p);
    planeNose(p);
    planeWing(p);
}

// A chunky arrow pointing right; the game turns it to point at the ground under the plane.
void ejectArrow(Pen& p, int) {
    Shape arrow = polygon({{-20, -9}, {2, -9}, {2, -20}, {24, 0}, {2, 20}, {2, 9}, {-20, 9}});
    arrow.add(stroke({{-20, -9}, {2, -9}, {2, -20}, {24, 0}, {2, 20}, {2, 9}, {-20, 9}}, 6, true));
    p.body(arrow, kGoldLight, 3);
}

// Headless: its head is the weapon it fights with, drawn onto the body.
void chickenBody(Pen& p, int) {
    p.body(puffs({{-40, -22}, {-46, -8}, {-38, -36}}, 12), kFeatherShade, 2);
    p.body(circle({0, 0}, 40), kFeather, 7);
    p.body(ellipse({-6, 8}, 24, 15, -12), kFeatherShade, 2);
    for (double fx : {-18.0, -6.0, 6.0})
        p.line({{{fx, 12}, {fx + 6, 20}}}, 2, scaled(kFeatherShade, 0.8f));
}

void chickenLeg(Pen& p, int) {
    p.body(capsule({0, 0}, {0, 18}, 5), kChickenLeg);
    p.body(capsule({0, 20}, {10, 22}, 4), kChickenLeg);
    p.body(capsule({0, 20}, {-6, 23}, 4), kChickenLeg);
}

}  // namespace

void addVehicleSprites(SpriteSink& sink) {
    addPicture(sink, {"sprite_vehicle_plane", 1, plane});
    addPicture(sink, {"sprite_vehicle_eject_arrow", 1, ejectArrow});
    addPicture(sink, {"sprite_chicken", 1, chickenBody});
    addPicture(sink, {"sprite_chicken_leg", 1, chickenLeg});
}

}  // namespace art
