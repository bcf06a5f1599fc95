/*
 * Tracks the points that reach furthest left, right, up and down, with larger y counting as up.
 * The centre is worked out again after each added point, so it can be read at any stage.
 */
#include "foundation/BoundingExtents.h"

BoundingExtents::BoundingExtents(bool trackZ) : trackZ(trackZ)
{
    Reset();
}

void BoundingExtents::Reset()
{
    firstPoint = true;
    leftMost = rightMost = topMost = bottomMost = VECTOR3();
    minZ = maxZ = 0.0f;
}

void BoundingExtents::AddPoint(const VECTOR3& p)
{
    // The first point seeds every extreme; otherwise the zero vectors from Reset would count as a
    // point at the origin.
    if (firstPoint)
    {
        firstPoint = false;
        leftMost = rightMost = topMost = bottomMost = p;
        if (trackZ)
            minZ = maxZ = p.v[2];
    }
    else
    {
        // Strict comparisons keep the earlier point on a tie.
        if (p.v[0] < leftMost.v[0])
            leftMost = p;
        else if (p.v[0] > rightMost.v[0])
            rightMost = p;
        if (p.v[1] > topMost.v[1])
            topMost = p;
        // Among points on the bottom line the left-most one wins.
        if (p.v[1] < bottomMost.v[1] || (p.v[1] == bottomMost.v[1] && p.v[0] < bottomMost.v[0]))
            bottomMost = p;
        if (trackZ)
        {
            if (p.v[2] < minZ)
                minZ = p.v[2];
            if (p.v[2] > maxZ)
                maxZ = p.v[2];
        }
    }
    // With x from -2 to 6, the centre's x is 2.
    centre.v[0] = (leftMost.v[0] + rightMost.v[0]) / 2.0f;
    centre.v[1] = (topMost.v[1] + bottomMost.v[1]) / 2.0f;
    if (trackZ)
        centre.v[2] = (minZ + maxZ) / 2.0f;
}
