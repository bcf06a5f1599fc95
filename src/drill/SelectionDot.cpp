/*
 * Paints performers into the selection one at a time as the mouse passes over them. Begin and
 * Update run the same test around the stored point, and moving on deselects nobody. Draw marks the
 * point in black during the gesture and in white outside it.
 */
#include "drill/SelectionDot.h"

#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/WindowServices.h"
#include "platform/GlCalls.h"

namespace selection_dot
{
// One pace, squared.
constexpr float kReachSquared = 0.1875f * 0.1875f;
} // namespace selection_dot

SelectionDot::SelectionDot() = default;

void SelectionDot::Begin(const VECTOR2& point)
{
    Selection::Begin(point);
    prv_PaintAt();
}

void SelectionDot::Update(const VECTOR2& point)
{
    Selection::Update(point);
    prv_PaintAt();
}

void SelectionDot::prv_PaintAt()
{
    if (!_active)
        return;
    for (auto it = _candidates.begin(); it != _candidates.end(); ++it)
    {
        const std::shared_ptr<Performer> performer = Usable(*it);
        if (!performer)
            continue;
        const VECTOR3& p = performer->GetPosition();
        const float dx = p.v[0] - _point.v[0];
        const float dy = p.v[1] - _point.v[1];
        // Offsets of 0.1 and 0.1 give 0.02, within the limit of about 0.035; 0.15 and 0.15 give
        // 0.045, too far.
        if (dx * dx + dy * dy > selection_dot::kReachSquared)
            continue;
        _pls->AddToSelection(performer->GetName(), false);
        // The erase invalidates the iterator, so the loop must end here. A call takes the first
        // performer within reach, not the nearest.
        _candidates.erase(it);
        return;
    }
}

void SelectionDot::End()
{
    _active = false;
}

void SelectionDot::Draw(int)
{
    GlCalls& gl = GlCalls::Current();
    gl.PushMatrix();
    gl.Translatef(_point.v[0], _point.v[1], 0.0f);
    if (_active)
        gl.Color3f(0.0f, 0.0f, 0.0f);
    else
        gl.Color3f(1.0f, 1.0f, 1.0f);
    GetWindowServices().DrawSelectionHighlight();
    gl.PopMatrix();
}
