/*
 * Selects the candidates strictly inside the rectangle between the press and the mouse. Each
 * update during the gesture builds the inside list anew from the unchanged candidates, and the
 * selection is touched only when that list differs from the last. The press point comes from the
 * performer list singleton, not from Begin, so it must be set there before the first update.
 */
#include "drill/SelectionRect.h"

#include <algorithm>
#include <utility>

#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/GlCalls.h"

SelectionRect::SelectionRect() = default;

void SelectionRect::Begin(const VECTOR2& point)
{
    Selection::Begin(point);
}

void SelectionRect::Update(const VECTOR2& point)
{
    Selection::Update(point);
    if (!_active)
        return;
    const VECTOR3 anchor = _pls->mouseDownPoint;
    VECTOR2 a(anchor.v[0], anchor.v[1]);
    // b is _point itself, so the swaps change the stored point too: a press at (4, 1) and the
    // mouse at (2, 3) give a = (2, 1) and _point = (4, 3).
    VECTOR2& b = _point;
    for (int axis = 0; axis < 2; ++axis)
        if (a.v[axis] > b.v[axis])
            std::swap(a.v[axis], b.v[axis]);

    Members inside;
    for (const auto& member : _candidates)
    {
        const std::shared_ptr<Performer> performer = Usable(member);
        if (!performer)
            continue;
        const VECTOR3& p = performer->GetPosition();
        // A performer on an edge is outside, and a rectangle without width or height holds nobody.
        if (a.v[0] < p.v[0] && p.v[0] < b.v[0] && a.v[1] < p.v[1] && p.v[1] < b.v[1])
            inside.push_back(performer);
    }
    // Most moves of the pointer leave the same performers inside: the selection stays as it is.
    const auto same = [](const std::weak_ptr<Performer>& x, const std::weak_ptr<Performer>& y)
    { return !x.owner_before(y) && !y.owner_before(x); };
    // Both lists follow the candidates' order, so comparing them place by place is enough.
    // Comparing owners needs no lock and works for expired members too.
    if (std::equal(inside.begin(), inside.end(), _picked.begin(), _picked.end(), same))
        return;
    // Those picked before leave the selection and those inside now join it, in the candidates' order.
    std::vector<PerformerRef> refs;
    for (const auto& member : _picked)
        if (std::shared_ptr<Performer> performer = member.lock())
            refs.emplace_back(performer);
    _pls->DeselectPerformers(refs);
    _picked = std::move(inside);
    refs.clear();
    for (const auto& member : _picked)
        if (std::shared_ptr<Performer> performer = member.lock())
            refs.emplace_back(performer);
    _pls->SelectPerformers(refs);
}

void SelectionRect::End()
{
    _active = false;
    _picked.clear();
}

void SelectionRect::Draw(int)
{
    if (!_active)
        return;
    GlCalls& gl = GlCalls::Current();
    // Both corners are read from the singleton, as _point may hold a sorted corner and not the
    // mouse.
    const VECTOR3 a = _pls->mouseDownPoint;
    const VECTOR3 c = _pls->lastMousePoint;
    gl.LineWidth(3.0f);
    gl.Color3f(1.0f, 0.7f, 0.7f);
    gl.LineStipple(5, 0x5555);
    gl.EnableLineStipple(true);
    gl.Begin(GlCalls::Primitive::LineLoop);
    gl.Vertex3f(a.v[0], a.v[1], a.v[2]);
    gl.Vertex3f(a.v[0], c.v[1], 0.0f);
    gl.Vertex3f(c.v[0], c.v[1], c.v[2]);
    gl.Vertex3f(c.v[0], a.v[1], 0.0f);
    gl.End();
    gl.EnableLineStipple(false);
}
