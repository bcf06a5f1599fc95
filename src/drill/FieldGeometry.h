// The field as the drill model sees it: its size, its grid and snapping, and the bull pen beside
// it. The field view draws from these values and keeps its operations on them as forwards; model
// code (forms, the set list, the roster) reads them here without a window.
#pragma once

#include <memory>

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

class BullPen;

class FieldGeometry
{
public:
    // Axis indices of the per-axis values.
    static constexpr int kWidth = 0;
    static constexpr int kDepth = 1;

    FieldGeometry();
    ~FieldGeometry();
    FieldGeometry(const FieldGeometry&) = delete;
    FieldGeometry& operator=(const FieldGeometry&) = delete;

    // The field's half extents {width, depth} in field units; zero until a field is set up.
    VECTOR2 GetFieldSize() const { return fieldSize; }
    void SetFieldSize(const VECTOR2& halfExtents) { fieldSize = halfExtents; }

    // The distance between major grid lines of an axis (feet) and the minor divisions between them.
    float GetMajorGridDistance(int axis) const;
    void SetMajorGridDistance(int axis, float feet);
    int GetMinorGridDivisions(int axis) const;
    void SetMinorGridDivisions(int axis, int divisions);
    // The major distance over the minor divisions, in feet; the major distance itself when there
    // are no divisions.
    float GetMinorGridSpacing(int axis) const;

    bool GetSnapEnabled() const { return snapEnabled; }
    void SetSnapEnabled(bool enabled) { snapEnabled = enabled; }
    // The point on the nearest grid point when snapping is on, else the point itself.
    VECTOR3 SnapToGrid(const VECTOR3& point) const;

    // The bull pen; empty when the field has none.
    std::shared_ptr<BullPen> GetBullPen() const { return bullPen; }
    void SetBullPen(std::shared_ptr<BullPen> pen);

private:
    static bool prv_IsAxis(int axis) { return axis == kWidth || axis == kDepth; }

    VECTOR2 fieldSize;
    float majorDistance[2] = {0.0f, 0.0f};
    int minorDivisions[2] = {0, 0};
    bool snapEnabled = false;
    std::shared_ptr<BullPen> bullPen;
};
