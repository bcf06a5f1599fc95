// The motion a benchmark performer makes through one set: the mix of kinds a drill holds (a
// straight move, a curved move, a rotation and a hold over subsets 0, 1 and 2), starting at the
// given place. The playback benchmarks and their floor build their performers' moves from it, so
// both evaluate the same kinds of motion.
#pragma once

#include <memory>

#include "ensemble/MOBezier.h"
#include "ensemble/MORotate.h"
#include "ensemble/MotionControl.h"

namespace bench
{
// The four objects over counts in the shares 4 : 4 : 6 : 2 of 16 (scale 1 gives 16 counts, a
// scale of 0.5 gives 8: 2, 2, 3 and 1).
inline MotionControl::MotionList MixedMotion(float x, float y, float scale = 1.0f)
{
    const auto counts = [scale](int n) { return n * scale < 1.0f ? 1 : static_cast<int>(n * scale); };
    MotionControl::MotionList list;

    auto straight = std::make_shared<MOBezier>();
    straight->SetStartPoint(VECTOR3(x, y, 0));
    straight->SetEndPoint(VECTOR3(x + 2, y, 0));
    straight->SetCounts(counts(4));
    list.push_back(straight);

    auto curved = std::make_shared<MOBezier>();
    curved->SetStartPoint(VECTOR3(x + 2, y, 0));
    curved->SetEndPoint(VECTOR3(x + 4, y + 1, 0));
    curved->GetBezier()->AddNode(VECTOR3(x + 6, y + 3, 0));
    curved->GetBezier()->SetAllSegmentTypes(3);
    curved->SetCounts(counts(4));
    curved->SetSubset(1);
    list.push_back(curved);

    auto rotate = std::make_shared<MORotate>();
    rotate->SetAngle(120.0f);
    rotate->SetStartPoint(VECTOR3(x + 6, y + 3, 0));
    rotate->SetCenters(VECTOR3(x + 5, y + 3, 0), VECTOR3(x + 5, y + 4, 0));
    rotate->SetCounts(counts(6));
    rotate->SetSubset(2);
    list.push_back(rotate);

    VECTOR3 end;
    rotate->GetPointAt(end, 1.0f);
    auto hold = std::make_shared<MOBezier>();
    hold->SetStartPoint(end);
    hold->SetEndPoint(end);
    hold->SetCounts(counts(2));
    hold->SetSubset(2);
    hold->SetSubhold(true);
    list.push_back(hold);
    return list;
}
} // namespace bench
