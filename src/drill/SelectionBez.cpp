/*
 * Grows an outline from the mouse's points and selects the candidates inside it. The outline is
 * stored open; Update and Draw close it for their own work and open it again, so that the next
 * point continues the drawn line. Performers move between the candidates and the picked list as
 * the outline takes them in or drops them.
 */
#include "drill/SelectionBez.h"

#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/GlCalls.h"

SelectionBez::SelectionBez()
{
    _lasso.SetColour(VECTOR4(1.0f, 0.7f, 0.7f, 1.0f));
    _lasso.SetLineWidth(3.0f);
}

// With crossings at 1, 4, 6 and 9, y = 7 lies in the third gap (k = 2, even) and is inside, while
// y = 5 lies in the second (k = 1) and is outside. The crossings must be in ascending order for
// this.
bool SelectionBez::IsInside(const Bezier& lasso, float x, float y)
{
    const std::shared_ptr<std::vector<float>> crossings = lasso.GetAxisCrossings(0, x, 0.005f);
    if (!crossings || crossings->size() < 2)
        return false;
    const std::vector<float>& c = *crossings;
    for (size_t k = 0; k + 1 < c.size(); ++k)
        if (c[k] <= y && y <= c[k + 1])
            return k % 2 == 0;
    return false;
}

void SelectionBez::Begin(const VECTOR2& point)
{
    Selection::Begin(point);
    _lasso.BuildFromPoints(1, {new VECTOR3(point.v[0], point.v[1], 0.0f)});
}

void SelectionBez::prv_Close()
{
    // Repeats the first node at the end. One or two nodes enclose nothing and get no extra node,
    // so prv_Open may follow only when there were more.
    if (_lasso.GetNodeCount() > 2)
        _lasso.AddNode(_lasso.GetNode(0)->position, _lasso.GetNodeCount() - 1);
}

void SelectionBez::prv_Open()
{
    _lasso.DeleteSegment(_lasso.GetNodeCount() - 1);
}

bool SelectionBez::prv_Inside(const std::shared_ptr<Performer>& performer) const
{
    const VECTOR3& p = performer->GetPosition();
    return IsInside(_lasso, p.v[0], p.v[1]);
}

void SelectionBez::Update(const VECTOR2& point)
{
    Selection::Update(point);
    if (!_active)
        return;
    const VECTOR3 p(point.v[0], point.v[1], 0.0f);
    const int last = _lasso.GetNodeCount() - 1;
    // A mouse event at the same point adds no second node there.
    if (last < 0 || !(_lasso.GetNode(last)->position == p))
        _lasso.AddNode(p, last);
    const bool closed = _lasso.GetNodeCount() > 2;
    prv_Close();
    // The performers that left and entered the lasso change the selection at once, so that the
    // handles are fitted once a move.
    std::vector<PerformerRef> left;
    // Walking backwards, an erase shifts only entries already visited. A performer that is hidden
    // or gone is skipped and stays in its list.
    for (int i = static_cast<int>(_picked.size()) - 1; i >= 0; --i)
    {
        const std::shared_ptr<Performer> performer = Usable(_picked[static_cast<size_t>(i)]);
        if (!performer || prv_Inside(performer))
            continue;
        left.emplace_back(performer);
        _picked.erase(_picked.begin() + i);
        _candidates.push_back(performer);
    }
    std::vector<PerformerRef> entered;
    for (int i = static_cast<int>(_candidates.size()) - 1; i >= 0; --i)
    {
        const std::shared_ptr<Performer> performer = Usable(_candidates[static_cast<size_t>(i)]);
        if (!performer || !prv_Inside(performer))
            continue;
        entered.emplace_back(performer);
        _picked.push_back(performer);
        _candidates.erase(_candidates.begin() + i);
    }
    _pls->DeselectPerformers(left);
    _pls->SelectPerformers(entered);
    if (closed)
        prv_Open();
}

void SelectionBez::End()
{
    _active = false;
    // Only the gesture's own list is emptied; the performers stay selected.
    _picked.clear();
}

void SelectionBez::Draw(int renderMode)
{
    if (!_active)
        return;
    const bool closed = _lasso.GetNodeCount() > 2;
    prv_Close();
    GlCalls& gl = GlCalls::Current();
    gl.LineStipple(5, 0x5555);
    gl.EnableLineStipple(true);
    Bezier::DrawWithHandles(0, _lasso, false, renderMode);
    gl.EnableLineStipple(false);
    if (closed)
        prv_Open();
}
