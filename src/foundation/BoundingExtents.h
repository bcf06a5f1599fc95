// Accumulates the extreme points of a set of points and the centre of the box they span. A plain
// value made on the stack for one computation: construct, add points, read. Never stored.
#pragma once

#include "foundation/VECTOR3.h"

class BoundingExtents
{
public:
    explicit BoundingExtents(bool trackZ);

    // Forgets every point; the centre keeps its value until the next point.
    void Reset();
    void AddPoint(const VECTOR3& p);

    VECTOR3 GetCentre() const { return centre; }
    VECTOR3 GetLeftMost() const { return leftMost; }
    VECTOR3 GetRightMost() const { return rightMost; }
    VECTOR3 GetTopMost() const { return topMost; }
    VECTOR3 GetBottomMost() const { return bottomMost; }
    float GetMinZ() const { return minZ; }
    float GetMaxZ() const { return maxZ; }

private:
    bool firstPoint = true;
    bool trackZ = false;
    VECTOR3 leftMost;
    VECTOR3 rightMost;
    VECTOR3 topMost;
    VECTOR3 bottomMost;
    VECTOR3 centre;
    float minZ = 0.0f;
    float maxZ = 0.0f;
};
