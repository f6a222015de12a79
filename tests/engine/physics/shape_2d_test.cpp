#include "engine/physics/shape_2d.h"

#include <gtest/gtest.h>

using Engine::Shape2D;
using Engine::Vector2;

namespace
{

struct OverlapCase
{
    const char* name;
    Shape2D a;
    Shape2D b;
    bool overlap;
};

class ShapeOverlapTest : public testing::TestWithParam<OverlapCase>
{
};

TEST_P(ShapeOverlapTest, OverlapIsExactAndSymmetric)
{
    const OverlapCase& shapes = GetParam();
    EXPECT_EQ(Shape2D::Overlap(shapes.a, shapes.b), shapes.overlap);
    EXPECT_EQ(Shape2D::Overlap(shapes.b, shapes.a), shapes.overlap);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlapTest,
    testing::Values(
        OverlapCase{"CirclesApart", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2.01f, 0}, 1), false},
        OverlapCase{"CirclesTouching", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2, 0}, 1), true},
        OverlapCase{"CircleNearBoxCorner", Shape2D::Circle({1.6f, 1.6f}, 0.8f),
                    Shape2D::Box({0, 0}, {1, 1}, 0), false},
        OverlapCase{"CircleOnBoxCorner", Shape2D::Circle({1.5f, 1.5f}, 0.8f), Shape2D::Box({0, 0}, {1, 1}, 0),
                    true},
        OverlapCase{"CircleInsideBox", Shape2D::Circle({0.1f, 0}, 0.1f), Shape2D::Box({0, 0}, {1, 1}, 0),
                    true},
        OverlapCase{"CircleBesideTurnedBox", Shape2D::Circle({1.3f, 0}, 0.2f),
                    Shape2D::Box({0, 0}, {1, 1}, 45), true},
        OverlapCase{"BoxesApart", Shape2D::Box({0, 0}, {1, 1}, 0), Shape2D::Box({2.1f, 0}, {1, 1}, 0), false},
        OverlapCase{"BoxesEdgeToEdge", Shape2D::Box({0, 0}, {1, 1}, 0), Shape2D::Box({2, 0}, {1, 1}, 0),
                    true},
        OverlapCase{"TurnedBoxCornerReaches", Shape2D::Box({0, 0}, {1, 1}, 45),
                    Shape2D::Box({2.3f, 0}, {1, 1}, 0), true},
        OverlapCase{"TurnedBoxCornerShort", Shape2D::Box({0, 0}, {1, 1}, 45),
                    Shape2D::Box({2.5f, 0}, {1, 1}, 0), false},
        OverlapCase{"TurnedBoxesDiagonalGap", Shape2D::Box({0, 0}, {1, 0.2f}, 45),
                    Shape2D::Box({1, -1}, {1, 0.2f}, 45), false}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

TEST(ShapeTest, BoundsOfATurnedBoxHoldItsCorners)
{
    const Engine::Bounds2D bounds = Shape2D::Box({1, 1}, {1, 0.5f}, 90).Bounds();

    EXPECT_NEAR(bounds.min.x, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.max.y, 2.0f, 1e-5f);
}

TEST(ShapeTest, RayCastGivesFractionAndNormal)
{
    const Shape2D box = Shape2D::Box({0, 0}, {1, 1}, 0);
    const Shape2D circle = Shape2D::Circle({0, 0}, 1);

    const auto boxHit = box.RayCast({0, 5}, {0, -5});
    const auto circleHit = circle.RayCast({-3, 0}, {1, 0});

    ASSERT_TRUE(boxHit && circleHit);
    EXPECT_NEAR(boxHit->fraction, 0.4f, 1e-6f);
    EXPECT_NEAR(boxHit->normal.y, 1.0f, 1e-6f);
    EXPECT_NEAR(circleHit->fraction, 0.5f, 1e-6f);
    EXPECT_NEAR(circleHit->normal.x, -1.0f, 1e-6f);
    EXPECT_FALSE(box.RayCast({0, 5}, {0, 1.5f}));
    EXPECT_FALSE(circle.RayCast({-3, 0}, {-3, 5}));
    EXPECT_EQ(circle.RayCast({0.5f, 0}, {3, 0})->fraction, 0.0f);
}

TEST(ShapeTest, PlacementTurnsThenMoves)
{
    const Shape2D placed = Shape2D::Box({1, 0}, {0.5f, 0.25f}, 0).Placed({2, 3}, 90.0f);

    EXPECT_NEAR(placed.center.x, 2.0f, 1e-6f);
    EXPECT_NEAR(placed.center.y, 4.0f, 1e-6f);
    EXPECT_TRUE(placed.Contains({2.2f, 4.4f}));
    EXPECT_FALSE(placed.Contains({2.4f, 4.2f}));
}

} // namespace
