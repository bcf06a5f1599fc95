/*
 * Joins several owned motions into one. A position or angle is answered by the first path in list
 * order whose percent of the set reaches the one asked for, so the paths must be added in
 * ascending order of that percent. Length, drawing and recalculation go over all of them.
 */
#include "platform/Archive.h"

#include "ensemble/MOMulti.h"

#include "ensemble/MOBezier.h"
#include "ensemble/MORotate.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

MOMulti::MOMulti() : MotionObject(kTypeMulti) {}

MOMulti::~MOMulti() = default;

MOMulti& MOMulti::operator=(const MOMulti&)
{
    return *this;
}

MotionObject& MOMulti::operator=(const MotionObject&)
{
    return *this;
}

// Takes ownership of the path; a null one is not added.
void MOMulti::AddPath(std::unique_ptr<MotionObject> path)
{
    if (path)
        paths.push_back(std::move(path));
    EditRevision::Bump();
}

bool MOMulti::prv_HasPath(const MotionObject* path) const
{
    for (const auto& p : paths)
        if (p.get() == path)
            return true;
    return false;
}

void MOMulti::Recalculate()
{
    for (auto& path : paths)
        path->Recalculate();
}

void MOMulti::LoadJson(const zeq::json::Value& value)
{
    MotionObject::LoadJson(value);
}

void MOMulti::EmitJson(zeq::json::Value& value, zeq::json::Allocator& allocator) const
{
    MotionObject::EmitJson(value, allocator);
}

void MOMulti::Draw(int renderMode, bool selected)
{
    GlCalls& gl = GlCalls::Current();
    gl.PushName(0);
    unsigned name = 0;
    for (auto& path : paths)
    {
        // Replaces the one name pushed above with the path's index, so a pick tells which path was
        // hit. LoadName needs a name already on the stack, hence the push before the loop.
        gl.LoadName(name++);
        path->Draw(renderMode, selected);
    }
    gl.PopName();
}

float MOMulti::GetAngleAt(float percent) const
{
    if (paths.empty())
    {
        ZLOG_ERROR("MOMulti::GetAngleAt", "no paths in the list");
        return 0.0f;
    }
    // The two ends skip the search, so 1 is answered even when rounding leaves the last path's
    // percent just below it.
    if (percent == 0.0f)
        return paths.front()->GetAngleAt(0.0f);
    if (percent == 1.0f)
        return paths.back()->GetAngleAt(1.0f);
    // With paths reaching 0.5 and 1.0, a percent of 0.3 or 0.5 picks the first and 0.7 the second.
    for (const auto& path : paths)
        if (path->GetPercentOfSet() >= percent)
            return path->GetAngleAt(percent);
    ZLOG_ERROR("MOMulti::GetAngleAt", "Could not find requested percent: %f", static_cast<double>(percent));
    return 0.0f;
}

void MOMulti::GetPointAt(VECTOR3& out, float percent) const
{
    for (const auto& path : paths)
    {
        if (path->GetPercentOfSet() >= percent)
        {
            path->GetPointAt(out, percent);
            return;
        }
    }
    // Reached when no path extends to the percent, an empty list included; the caller then gets
    // the origin.
    ZLOG_ERROR("MOMulti::GetPointAt", "Could not find requested percent: %f", static_cast<double>(percent));
    out.Set(0.0f, 0.0f, 0.0f);
}

std::shared_ptr<MotionObject> MOMulti::Clone() const
{
    auto copy = std::make_shared<MOMulti>();
    MotionObject& target = *copy;
    target = *this;
    return copy;
}

float MOMulti::GetLength() const
{
    float length = 0.0f;
    for (const auto& path : paths)
        length += path->GetLength();
    return length;
}

std::shared_ptr<MotionObject> MOMulti::SplitAt(float)
{
    return std::make_shared<MOMulti>();
}

void MOMulti::SaveTyped(OArchive& ar) const
{
    // Written first so that the reader knows which class to create before the object follows.
    const int code = kTypeMulti;
    ar << code;
    SaveObject(ar);
}

void MOMulti::SaveObject(OArchive& ar) const
{
    ar << *this;
}

void MOMulti::LoadObject(IArchive& ar)
{
    ar >> *this;
    // Comes after the read, so a read that throws leaves the revision where it was.
    EditRevision::Bump();
}

BOOST_CLASS_EXPORT_IMPLEMENT(MOMulti)
