#include "forms/WidgetExpand.h"

#include "platform/NotBuiltYet.h"

WidgetExpand::WidgetExpand() = default;

WidgetExpand::~WidgetExpand() = default;

WidgetExpand& WidgetExpand::operator=(const WidgetExpand& other)
{
    first = other.first;
    second = other.second;
    return *this;
}

void WidgetExpand::SetFirstCorner(float x, float y)
{
    first.Set(x, y);
}

void WidgetExpand::SetFirstCornerPoint(const VECTOR3& point)
{
    first.Set(point.v[0], point.v[1]);
}

void WidgetExpand::SetSecondCorner(float x, float y)
{
    second.Set(x, y);
}

void WidgetExpand::SetSecondCornerPoint(const VECTOR3& point)
{
    second.Set(point.v[0], point.v[1]);
}

void WidgetExpand::GetCentre(VECTOR3& out) const
{
    const VECTOR2 centre = (first + second) * 0.5f;
    out = VECTOR3(centre.v[0], centre.v[1], 0.0f);
}

void WidgetExpand::GetFirstCorner(VECTOR3& out) const
{
    out = VECTOR3(first.v[0], first.v[1], 0.0f);
}

void WidgetExpand::SaveCorners()
{
    savedFirst = first;
    savedSecond = second;
}

void WidgetExpand::Reset()
{
    first.Set(1.0f, 1.0f);
    second.Set(-1.0f, -1.0f);
    SaveCorners();
}

void WidgetExpand::MoveBy(const VECTOR3& delta)
{
    const VECTOR2 d(delta.v[0], delta.v[1]);
    first += d;
    second += d;
}

double WidgetExpand::Drag(const VECTOR3& point, int handle, std::vector<VECTOR3*>* points, bool fromSaved)
{
    // Relative places: (0, 0) at the first corner, (1, 1) at the second.
    if (points)
    {
        const float w = fromSaved ? savedFirst.v[0] - savedSecond.v[0] : first.v[0] - second.v[0];
        const float h = fromSaved ? savedFirst.v[1] - savedSecond.v[1] : first.v[1] - second.v[1];
        const VECTOR2 r = fromSaved ? savedFirst : first;
        for (VECTOR3* q : *points)
        {
            if (!q)
                continue;
            q->v[0] = w != 0.0f ? (r.v[0] - q->v[0]) / w : 0.0f;
            q->v[1] = h != 0.0f ? (r.v[1] - q->v[1]) / h : 0.0f;
        }
    }
    switch (handle)
    {
    case 905:
        first.Set(point.v[0], point.v[1]);
        break;
    case 906:
        first.v[0] = point.v[0];
        second.v[1] = point.v[1];
        break;
    case 907:
        second.Set(point.v[0], point.v[1]);
        break;
    case 908:
        second.v[0] = point.v[0];
        first.v[1] = point.v[1];
        break;
    default:
        break;
    }
    if (points)
    {
        const float w = first.v[0] - second.v[0];
        const float h = first.v[1] - second.v[1];
        for (VECTOR3* q : *points)
        {
            if (!q)
                continue;
            q->v[0] = first.v[0] - q->v[0] * w;
            q->v[1] = first.v[1] - q->v[1] * h;
        }
    }
    return 0.0;
}

void WidgetExpand::Draw(int)
{
    NOT_BUILT_YET_VOID("WidgetExpand::Draw");
}
