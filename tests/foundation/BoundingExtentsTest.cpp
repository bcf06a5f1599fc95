/*
 * Feeds points to a BoundingExtents and checks that it keeps whole extreme points, not just
 * coordinates, and derives the centre from their ranges, with z included only when tracking is
 * requested.
 */
#include <gtest/gtest.h>

#include "foundation/BoundingExtents.h"

TEST(BoundingExtents, KeepsWholeExtremePointsAndTheirCentre)
{
    BoundingExtents extents(false);
    EXPECT_EQ(extents.GetCentre(), VECTOR3());
    for (const VECTOR3& p : {VECTOR3(1, 2, 7), VECTOR3(1, 5, 0), VECTOR3(0, 5, 0), VECTOR3(3, 2, 0)})
        extents.AddPoint(p);
    EXPECT_EQ(extents.GetLeftMost(), VECTOR3(0, 5, 0));
    EXPECT_EQ(extents.GetRightMost(), VECTOR3(3, 2, 0));
    EXPECT_EQ(extents.GetTopMost(), VECTOR3(1, 5, 0)); // the first of the two at the top stays
    EXPECT_EQ(extents.GetBottomMost(), VECTOR3(1, 2, 7)); // (3, 2) is on the bottom line but further right
    // The middle of the ranges, not the mean of the points: (0 + 3) / 2 and (2 + 5) / 2.
    EXPECT_EQ(extents.GetCentre(), VECTOR3(1.5f, 3.5f, 0));

    extents.AddPoint(VECTOR3(-1, 2, 0));
    EXPECT_EQ(extents.GetLeftMost(), VECTOR3(-1, 2, 0));
    // On equal y the point further left wins at the bottom, so this one replaces (1, 2, 7).
    EXPECT_EQ(extents.GetBottomMost(), VECTOR3(-1, 2, 0));
    EXPECT_EQ(extents.GetCentre(), VECTOR3(1, 3.5f, 0)); // z stays 0 without tracking
}

TEST(BoundingExtents, OnePointTrackedZAndReset)
{
    BoundingExtents extents(true);
    extents.AddPoint(VECTOR3(2, 3, 4));
    for (const VECTOR3& p : {extents.GetLeftMost(), extents.GetRightMost(), extents.GetTopMost(), extents.GetBottomMost()})
        EXPECT_EQ(p, VECTOR3(2, 3, 4));
    EXPECT_EQ(extents.GetCentre(), VECTOR3(2, 3, 4));
    extents.AddPoint(VECTOR3(2, 3, -2));
    EXPECT_EQ(extents.GetMinZ(), -2.0f);
    EXPECT_EQ(extents.GetMaxZ(), 4.0f);
    // The tracked z range gives (-2 + 4) / 2 = 1.
    EXPECT_EQ(extents.GetCentre(), VECTOR3(2, 3, 1));

    extents.Reset();
    EXPECT_EQ(extents.GetLeftMost(), VECTOR3());
    EXPECT_EQ(extents.GetCentre(), VECTOR3(2, 3, 1)); // kept until the next point
    extents.AddPoint(VECTOR3(9, 9, 9));
    // The old extremes no longer count after Reset; otherwise the centre would lie between 2 and
    // 9.
    EXPECT_EQ(extents.GetCentre(), VECTOR3(9, 9, 9));
}
