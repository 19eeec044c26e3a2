// The swing ribbon as the trail renderer draws it: a curve through the few recorded tip positions, and an
// outline band with a soft outer edge on both sides of the fill.
#include "fighters/WeaponTrail.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const TrailPoints kArc = {{100, 0}, {70.7, 70.7}, {0, 100}, {-70.7, 70.7}};

TEST(WeaponTrailRibbon, TheCurvePassesThroughEveryRecordedPointWithMoreSegments) {
    const TrailPoints smooth = RibbonSmooth(kArc, 4);
    ASSERT_EQ(smooth.size(), (kArc.size() - 1) * 4 + 1);
    for (std::size_t i = 0; i < kArc.size(); ++i) {
        EXPECT_NEAR(smooth[i * 4].x, kArc[i].x, 1e-9);
        EXPECT_NEAR(smooth[i * 4].y, kArc[i].y, 1e-9);
    }
    // Between two recorded points the curve bulges outward like the swing, not along the chord.
    EXPECT_GT(std::hypot(smooth[2].x, smooth[2].y),
              std::hypot((kArc[0].x + kArc[1].x) / 2, (kArc[0].y + kArc[1].y) / 2));
}

TEST(WeaponTrailRibbon, BandsLieOutsideTheFillOnEitherSideAndFadeOut) {
    const double width = 20;
    const auto fill = RibbonStrip(kArc, width, 0, eng::kWhite, 1);
    struct Case {
        double from, to, outerAlpha;
    };
    for (const Case& c : {Case{0, 3, 1}, Case{0, -3, 1}, Case{3, 4.5, 0}, Case{-3, -4.5, 0}}) {
        SCOPED_TRACE(c.to);
        const auto band = RibbonBand(kArc, width, 0, c.from, c.to, eng::kWhite, 1, c.outerAlpha);
        ASSERT_EQ(band.size(), fill.size());
        for (std::size_t i = 0; i < band.size(); i += 2) {
            const eng::Vec2& p = kArc[i / 2];
            const double inner = std::hypot(band[i].x - p.x, band[i].y - p.y);
            const double outer = std::hypot(band[i + 1].x - p.x, band[i + 1].y - p.y);
            EXPECT_NEAR(inner, width / 2 + std::fabs(c.from), 1e-9);
            EXPECT_NEAR(outer, width / 2 + std::fabs(c.to), 1e-9);
            EXPECT_DOUBLE_EQ(band[i + 1].alpha, c.outerAlpha);
        }
    }
}

}  // namespace
