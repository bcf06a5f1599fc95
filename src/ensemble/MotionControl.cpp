/*
 * Keeps the motion of one set as a list of shared motion objects in rising order of subset, where
 * a subset may hold moves and holds, and answers where, at what angle and with what step size the
 * motion stands. Counts are the primary timing; CalculatePercentOfSet turns them into the end
 * fraction of each object, which the lookups by percent read. The hold edits save the total
 * counts, move counts between neighbours and then renew the fractions, whereas AddSubsetAtCount,
 * DeleteSubset and CopyFrom leave them for a later CalculatePercentOfSet. Indexes go stale as soon
 * as an edit inserts or erases, so editing code looks them up again.
 */
#include "platform/Archive.h"

#include "ensemble/MotionControl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <wx/debug.h>

#include "drill/DrillSetListSingleton.h"
#include "ensemble/CountControl.h"
#include "ensemble/MOBezier.h"
#include "foundation/EditRevision.h"
#include "platform/ArchiveKit.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

namespace
{
// A fraction of the set for a running count: never negative, never above 1, and 1 when the set
// has no counts to divide by.
float MotionFractionOf(int reached, int setTotal)
{
    if (setTotal <= 0)
        return 1.0f;
    // For example, 8 counts reached of 32 give 0.25, and 40 of 32 are held at 1.
    return std::clamp(static_cast<float>(reached) / static_cast<float>(setTotal), 0.0f, 1.0f);
}

// Divides the counts of a move and its hold so that the move keeps at least one count where it has
// one to keep, and neither part is ever negative.
void SplitMoveAndHold(int total, int requestedHold, int& move, int& hold)
{
    // With 8 counts, a hold of 3 leaves a move of 5. A hold of 8 or more is cut to 7 so that the
    // move keeps 1, and a total of 0 gives 0 to both.
    requestedHold = std::max(requestedHold, 0);
    if (total - requestedHold > 0)
    {
        move = total - requestedHold;
        hold = requestedHold;
        return;
    }
    move = total >= 1 ? 1 : std::max(total, 0);
    hold = std::max(total - move, 0);
}

// Steps of a motion object: its length over the whole steps taken in its counts; 0 when it does
// not move, has no counts or takes no whole step.
float MotionStepSize(const MotionObject& mo)
{
    const float length = mo.GetLength();
    const int counts = mo.GetCounts();
    if (counts == 0 || length == 0.0f)
        return 0.0f;
    // The product is cut to whole steps: 5 counts at a multiplier of 0.5 make 2 steps, so a length
    // of 10 gives a step size of 5. The check below catches a product under 1, which would
    // otherwise divide by zero.
    const int steps = static_cast<int>(static_cast<float>(counts) * mo.GetStepMultiplier());
    if (steps == 0)
        return 0.0f;
    return length / static_cast<float>(steps);
}

// The type of a move's "path" object; "" without one.
std::string PathTypeOf(const zeq::json::Value& move)
{
    const zeq::json::Value* path = zeq::json::ObjectMember(move, "path");
    std::string type;
    if (path)
        zeq::json::ReadBytes(*path, "type", type);
    return type;
}
} // namespace

// A new motion starts with one curve, so that the lookups and edits have an object to work on.
MotionControl::MotionControl() : countControl(std::make_unique<CountControl>())
{
    EditRevision::Bump();
    motionObjects.push_back(MotionObject::Create(MotionObject::kTypeBezier));
}

// Leaves the list empty, since prv_Load and ImportJsonRapid fill it themselves and add a default
// curve when the input holds no motion.
MotionControl::MotionControl(ForReading) : countControl(std::make_unique<CountControl>())
{
    EditRevision::Bump();
}

MotionControl::~MotionControl()
{
    EditRevision::Bump();
    motionObjects.clear();
    countControl.reset();
}

void MotionControl::SetMotionObjects(const MotionList& objects)
{
    EditRevision::Bump();
    // An empty list is refused and the present motions stay. Otherwise the pointers are shared,
    // not cloned, so a later change to one of these objects shows through both lists.
    if (objects.empty())
        return;
    motionObjects = objects;
}

// ---------------------------------------------------------------------------------------------
// Lookups

bool MotionControl::FindSubset(int subset, int* index) const
{
    for (int i = 0; i < static_cast<int>(motionObjects.size()); ++i)
    {
        const int s = motionObjects[i]->GetSubset();
        if (s == subset)
        {
            if (index)
                *index = i;
            return true;
        }
        if (s > subset)
            break;
    }
    if (index)
        *index = 0;
    return false;
}

// Finds the first move of the subset, passing over holds, and returns true only for an exact
// match. Otherwise it settles for the first move of the nearest lower subset, or for index 0. With
// moves in subsets 0, 1, 1 and 3, asking for 2 gives index 1 and false. Only an empty list yields
// a null object, and the index is then still 0.
bool MotionControl::FindMOForSubset(int subset, std::shared_ptr<MotionObject>* out, int* index) const
{
    int answer = -1;
    int remembered = -1;
    int rememberedSubset = 0;
    bool exact = false;
    for (int i = 0; i < static_cast<int>(motionObjects.size()); ++i)
    {
        const MotionObject& mo = *motionObjects[i];
        if (mo.IsSubhold())
            continue;
        if (mo.GetSubset() == subset)
        {
            answer = i;
            exact = true;
            break;
        }
        if (mo.GetSubset() > subset)
            break;
        // Subset 0 is not remembered here because the fallback to index 0 already stands for it.
        // The strict comparison keeps the first move of a subset instead of a later one.
        if (mo.GetSubset() > 0 && mo.GetSubset() > rememberedSubset)
        {
            remembered = i;
            rememberedSubset = mo.GetSubset();
        }
    }
    if (answer < 0)
        answer = remembered >= 0 ? remembered : 0;
    if (motionObjects.empty())
        answer = -1;
    if (index)
        *index = std::max(answer, 0);
    if (out)
        *out = answer >= 0 ? motionObjects[answer] : nullptr;
    return exact;
}

// The search runs from the back, so the index is that of the end hold where the subset has one. A
// subset not in the list gives -1.
int MotionControl::GetLastIndexOfSubset(int subset) const
{
    for (int i = static_cast<int>(motionObjects.size()) - 1; i >= 0; --i)
        if (motionObjects[i]->GetSubset() == subset)
            return i;
    return -1;
}

// An empty list gives -1 both as the result and as the index.
int MotionControl::GetLastSubset(int* index) const
{
    const int last = static_cast<int>(motionObjects.size()) - 1;
    if (index)
        *index = last;
    return last >= 0 ? motionObjects[last]->GetSubset() : -1;
}

// The index is that of the first object of the next subset. When there is none, the result is -1
// and the index is not written.
int MotionControl::GetNextSubset(int subset, int* index) const
{
    for (int i = 0; i < static_cast<int>(motionObjects.size()); ++i)
    {
        if (motionObjects[i]->GetSubset() > subset)
        {
            if (index)
                *index = i;
            return motionObjects[i]->GetSubset();
        }
    }
    return -1;
}

// Searches from the back, so the index is that of the last object of the previous subset, its end
// hold included. When there is none, the index is not written.
int MotionControl::GetPreviousSubset(int subset, int* index) const
{
    for (int i = static_cast<int>(motionObjects.size()) - 1; i >= 0; --i)
    {
        if (motionObjects[i]->GetSubset() < subset)
        {
            if (index)
                *index = i;
            return motionObjects[i]->GetSubset();
        }
    }
    return -1;
}

int MotionControl::GetSubsetCount() const
{
    int count = 0;
    int current = -1;
    for (const auto& mo : motionObjects)
    {
        // Counts each rise of the subset number, which matches the number of subsets only while
        // the list is in rising order. Negative subsets are not counted.
        if (mo->GetSubset() > current)
        {
            ++count;
            current = mo->GetSubset();
        }
    }
    return count;
}

int MotionControl::GetCountsOfSubset(int subset) const
{
    int sum = 0;
    for (const auto& mo : motionObjects)
        if (mo->GetSubset() == subset)
            sum += mo->GetCounts();
    return sum;
}

int MotionControl::GetTotalCounts() const
{
    int sum = 0;
    for (const auto& mo : motionObjects)
        sum += mo->GetCounts();
    return sum;
}

float MotionControl::GetTotalLength() const
{
    float length = 0.0f;
    for (const auto& mo : motionObjects)
        length += mo->GetLength();
    return length;
}

float MotionControl::GetLengthOfSubset(int subset) const
{
    int d = 0;
    // For a subset that is not in the list, the walk starts at the lower one that FindMOForSubset
    // falls back to. The loop condition below therefore accepts smaller subsets as well.
    FindMOForSubset(subset, nullptr, &d);
    float length = 0.0f;
    for (; d < static_cast<int>(motionObjects.size()) && motionObjects[d]->GetSubset() <= subset; ++d)
        if (!motionObjects[d]->IsSubhold())
            length += motionObjects[d]->GetLength();
    return length;
}

// A percent equal to an end belongs to the object that ends there. With ends at 0.25, 0.75 and 1,
// 0.25 gives index 0 and 0.3 gives index 1. Anything beyond the ends goes to the last object, and
// an empty list gives -1.
int MotionControl::GetIndexAtPercent(float percentOfSet) const
{
    const int size = static_cast<int>(motionObjects.size());
    for (int i = 0; i < size; ++i)
        if (motionObjects[i]->GetPercentOfSet() >= percentOfSet)
            return i;
    return size - 1;
}

// A count equal to a running total belongs to the next object, unlike in GetIndexAtPercent: with 8
// and 8 counts, count 8 gives index 1. The cumulative value includes the object found. Past the
// end the last object is returned together with the full total.
int MotionControl::GetIndexAtCount(int count, int* cumulative) const
{
    int sum = 0;
    const int size = static_cast<int>(motionObjects.size());
    for (int i = 0; i < size; ++i)
    {
        sum += motionObjects[i]->GetCounts();
        if (count < sum)
        {
            if (cumulative)
                *cumulative = sum;
            return i;
        }
    }
    if (cumulative)
        *cumulative = sum;
    return size - 1;
}

MotionControl::CountSpan MotionControl::GetSpanAtCount(int count) const
{
    // As GetIndexAtCount: the first object whose running total passes the count, else the last;
    // the highest running total before it bounds the span from below.
    CountSpan span;
    // The result holds for counts from low up to but not including high. With counts 8, 8 and 4,
    // count 10 gives index 1, low 8 and high 16. The first object has no lower bound, and the span
    // past the end has no upper one.
    span.low = std::numeric_limits<int>::min();
    int sum = 0;
    const int size = static_cast<int>(motionObjects.size());
    for (int i = 0; i < size; ++i)
    {
        sum += motionObjects[i]->GetCounts();
        if (count < sum)
        {
            span.index = i;
            span.high = sum;
            return span;
        }
        span.low = std::max(span.low, sum);
    }
    span.index = size - 1;
    span.high = std::numeric_limits<int>::max();
    return span;
}

int MotionControl::GetIndexAndFractionAtCount(int count, float* fraction) const
{
    int cumulative = 0;
    const int i = GetIndexAtCount(count, &cumulative);
    // Past the end, or in an object without counts, the fraction is not written, so the caller
    // must give it a value beforehand. With 8 and 8 counts, count 10 has a cumulative 16 and gives
    // (10 - 8) / 8 = 0.25.
    if (i >= 0 && count < cumulative && fraction)
    {
        const int counts = motionObjects[i]->GetCounts();
        if (counts > 0)
            *fraction = static_cast<float>(count - (cumulative - counts)) / static_cast<float>(counts);
    }
    return i;
}

bool MotionControl::IsMOStartAtCount(int count, short* index) const
{
    if (index)
        *index = 0;
    // Count 0 is a start even when the list is empty. The end of the last object is none: with
    // counts 8 and 4, 0 and 8 are starts and 12 is not.
    if (count == 0)
        return true;
    int sum = 0;
    for (int i = 0; i < static_cast<int>(motionObjects.size()); ++i)
    {
        if (sum == count)
        {
            if (index)
                *index = static_cast<short>(i);
            return true;
        }
        sum += motionObjects[i]->GetCounts();
    }
    return false;
}

bool MotionControl::HasSubhold(int subset) const
{
    for (const auto& mo : motionObjects)
        if (mo->GetSubset() == subset && mo->IsSubhold())
            return true;
    return false;
}

bool MotionControl::HasStartSubhold(int subset) const
{
    int i = 0;
    // The start hold is the first object of its subset and the end hold the last, so a subset made
    // of a single hold has both.
    return FindSubset(subset, &i) && motionObjects[i]->IsSubhold();
}

bool MotionControl::HasEndSubhold(int subset) const
{
    const int i = GetLastIndexOfSubset(subset);
    return i >= 0 && motionObjects[i]->IsSubhold();
}

int MotionControl::GetStartSubholdCounts(int subset) const
{
    int i = 0;
    if (FindSubset(subset, &i) && motionObjects[i]->IsSubhold())
        return motionObjects[i]->GetCounts();
    return 0;
}

int MotionControl::GetEndSubholdCounts(int subset) const
{
    const int i = GetLastIndexOfSubset(subset);
    if (i >= 0 && motionObjects[i]->IsSubhold())
        return motionObjects[i]->GetCounts();
    return 0;
}

float MotionControl::GetStepMultiplierOfSubset(int subset) const
{
    std::shared_ptr<MotionObject> mo;
    FindMOForSubset(subset, &mo, nullptr);
    return mo ? mo->GetStepMultiplier() : 1.0f;
}

void MotionControl::GetSubsetStartPosition(VECTOR3& out, int subset) const
{
    int i = 0;
    // A subset that is not found leaves the index at 0, which gives the start of the whole motion.
    // With an empty list the output is not written.
    FindSubset(subset, &i);
    if (prv_IsValidIndex(i))
        motionObjects[i]->GetPointAt(out, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Evaluation

float MotionControl::prv_LocalFraction(int i, float percentOfSet) const
{
    // An object runs from the end of the one before it to its own end: between 0.25 and 0.75, a
    // percent of 0.5 is the local fraction 0.5. An object without width gives 0 instead of a
    // division by zero. Values above 1 are cut, which holds the last object at its end; negative
    // ones pass through.
    const float p1 = motionObjects[i]->GetPercentOfSet();
    float local = 0.0f;
    if (i > 0)
    {
        const float p0 = motionObjects[i - 1]->GetPercentOfSet();
        local = p1 == p0 ? 0.0f : (percentOfSet - p0) / (p1 - p0);
    }
    else
        local = p1 == 0.0f ? 0.0f : percentOfSet / p1;
    return local > 1.0f ? 1.0f : local;
}

void MotionControl::GetPointAtPercent(VECTOR3& out, float percentOfSet) const
{
    GetPointInSpan(GetSpanAtPercent(percentOfSet), percentOfSet, out);
}

MotionControl::PercentSpan MotionControl::GetSpanAtPercent(float percentOfSet) const
{
    // The objects before the one found all end below the percent: the highest of their ends
    // bounds the span from below.
    PercentSpan span;
    // The span covers percents above low and up to and including high, the same choice as in
    // GetIndexAtPercent. It holds a bare pointer into the list and copies of the end fractions, so
    // it may not be used after the motions or their timing have changed.
    span.low = -std::numeric_limits<float>::infinity();
    const int size = static_cast<int>(motionObjects.size());
    for (int i = 0; i < size; ++i)
    {
        const float end = motionObjects[i]->GetPercentOfSet();
        if (end >= percentOfSet || i == size - 1)
        {
            span.object = motionObjects[i].get();
            span.first = i == 0;
            span.start = i > 0 ? motionObjects[i - 1]->GetPercentOfSet() : 0.0f;
            span.end = end;
            // The last object also takes every percent beyond the ends.
            span.high = end >= percentOfSet && i < size - 1 ? end : std::numeric_limits<float>::infinity();
            return span;
        }
        span.low = std::max(span.low, end);
    }
    return span;
}

void MotionControl::GetPointInSpan(const PercentSpan& span, float percentOfSet, VECTOR3& out)
{
    // A span taken from an empty list has no object, and its point is the origin.
    if (!span.object)
    {
        out.Set(0.0f, 0.0f, 0.0f);
        return;
    }
    span.object->GetPointAt(out, GetShareInSpan(span, percentOfSet));
}

float MotionControl::GetShareInSpan(const PercentSpan& span, float percentOfSet)
{
    // As prv_LocalFraction.
    float local = 0.0f;
    if (!span.first)
        local = span.end == span.start ? 0.0f : (percentOfSet - span.start) / (span.end - span.start);
    else
        local = span.end == 0.0f ? 0.0f : percentOfSet / span.end;
    return local > 1.0f ? 1.0f : local;
}

float MotionControl::GetAngleAtPercent(float percentOfSet) const
{
    // A motion without length has no direction. The same test also catches an empty list, for
    // which the index below would be -1.
    if (GetTotalLength() == 0.0f)
        return 0.0f;
    const int i = GetIndexAtPercent(percentOfSet);
    return motionObjects[i]->GetAngleAt(prv_LocalFraction(i, percentOfSet));
}

float MotionControl::GetAngleAtCount(int count) const
{
    if (GetTotalLength() == 0.0f)
        return 0.0f;
    // The fraction starts at 0 because GetIndexAndFractionAtCount does not write it for a count
    // past the end.
    float fraction = 0.0f;
    const int i = GetIndexAndFractionAtCount(count, &fraction);
    return motionObjects[i]->GetAngleAt(std::clamp(fraction, 0.0f, 1.0f));
}

float MotionControl::GetStepSizeAtCount(int count) const
{
    const int i = GetIndexAtCount(count, nullptr);
    return i >= 0 ? MotionStepSize(*motionObjects[i]) : 0.0f;
}

float MotionControl::GetMaxStepSizeOfSubset(int subset) const
{
    int d = 0;
    std::shared_ptr<MotionObject> first;
    FindMOForSubset(subset, &first, &d);
    if (!first)
        return 0.0f;
    // The walk follows the subset that was actually found, which is a lower one when the requested
    // subset is not in the list.
    const int walked = first->GetSubset();
    float largest = 0.0f;
    for (; d < static_cast<int>(motionObjects.size()) && motionObjects[d]->GetSubset() == walked; ++d)
    {
        const MotionObject& mo = *motionObjects[d];
        if (mo.IsSubhold() || mo.GetCounts() <= 0 || mo.GetLength() <= 0.0f)
            continue;
        largest = std::max(largest, MotionStepSize(mo));
    }
    return largest;
}

// ---------------------------------------------------------------------------------------------
// Timing

void MotionControl::CalculatePercentOfSet(int setTotal)
{
    EditRevision::Bump();
    // The last object takes whatever counts remain, whatever it held before: with a total of 16
    // and counts 4, 8 and 8, the ends become 0.25, 0.75 and 1 and the last count becomes 4. The
    // counts before the last must not exceed the total, or the last receives a negative number. A
    // count of -1 also asks for the remainder.
    int sum = 0;
    int remaining = setTotal;
    const int last = static_cast<int>(motionObjects.size()) - 1;
    for (int i = 0; i <= last; ++i)
    {
        MotionObject& mo = *motionObjects[i];
        const int c = mo.GetCounts();
        sum += c;
        if (c == -1 || i == last)
        {
            mo.SetPercentOfSet(1.0f);
            mo.SetCounts(remaining);
        }
        else
        {
            mo.SetPercentOfSet(setTotal == 0 ? 1.0f : static_cast<float>(sum) / static_cast<float>(setTotal));
            remaining -= c;
        }
    }
}

void MotionControl::RecalculateAll()
{
    EditRevision::Bump();
    for (auto& mo : motionObjects)
        mo->Recalculate();
}

// ---------------------------------------------------------------------------------------------
// Drawing and picking

void MotionControl::SetPathColour(const VECTOR4& colour)
{
    for (auto& mo : motionObjects)
        mo->SetColour(colour);
}

void MotionControl::DrawPaths(int renderMode, bool selected)
{
    GlCalls& gl = GlCalls::Current();
    // One entry is pushed first because LoadName replaces the top of the name stack and needs one
    // to be there. The name is the index in the whole list, holds included, which is what
    // DragPathHandle and ClickPathHandle expect as their first name.
    gl.PushName(0);
    for (int i = 0; i < static_cast<int>(motionObjects.size()); ++i)
    {
        if (motionObjects[i]->IsSubhold())
            continue;
        gl.LoadName(static_cast<unsigned>(i));
        motionObjects[i]->Draw(renderMode, selected);
    }
    gl.PopName();
}

void MotionControl::DrawPathsFromSubset(int subset, int renderMode, bool selected)
{
    GlCalls& gl = GlCalls::Current();
    int d = 0;
    FindMOForSubset(subset, nullptr, &d);
    for (; d < static_cast<int>(motionObjects.size()) && motionObjects[d]->GetSubset() <= subset; ++d)
    {
        if (motionObjects[d]->IsSubhold())
            continue;
        // Each path gets its list index as a name here too, so a pick made after either drawing
        // method reads the same.
        gl.PushName(static_cast<unsigned>(d));
        motionObjects[d]->Draw(renderMode, selected);
        gl.PopName();
    }
}

void MotionControl::DragPathHandle(int nameCount, const int* names, const VECTOR3& point, bool recalculate)
{
    if (nameCount < 1 || !names || !prv_IsValidIndex(names[0]))
        return;
    // The first name selects the object and is taken off; the object receives the names below it
    // and a count smaller by one.
    motionObjects[names[0]]->DragHandle(nameCount - 1, names + 1, point, recalculate);
}

void MotionControl::ClickPathHandle(int nameCount, const int* names, const VECTOR3& point)
{
    if (nameCount < 1 || !names || !prv_IsValidIndex(names[0]))
        return;
    motionObjects[names[0]]->ClickHandle(nameCount - 1, names + 1, point);
}

// ---------------------------------------------------------------------------------------------
// Persistence

void MotionControl::ImportJsonRapid(const zeq::json::Value& setObject)
{
    EditRevision::Bump();
    const auto moves = setObject.IsObject() ? setObject.FindMember("moves") : setObject.MemberEnd();
    if (!setObject.IsObject() || moves == setObject.MemberEnd() || !moves->value.IsArray())
        throw std::runtime_error("Missing required 'moves' field in motion control.");

    int setNumber = 0;
    const auto setId = setObject.FindMember("setId");
    // The upper bound keeps the addition of 1 from overflowing. A setId of 4 becomes set number 5,
    // and 0 remains free to mean that the set is unknown.
    if (setId != setObject.MemberEnd() && setId->value.IsInt() && setId->value.GetInt() >= 0 &&
        setId->value.GetInt() < INT32_MAX)
        setNumber = setId->value.GetInt() + 1;
    const int listedTotal = setNumber > 0 ? DrillSetListSingleton::Instance()->GetCountsForSet(setNumber) : -1;

    // Cleared only after the check for 'moves', so input without that list throws with the old
    // motions still in place.
    motionObjects.clear();
    const zeq::json::Value& elements = moves->value;
    // One flag per element read, in list order. The default curve added for an empty list gets no
    // flag, and the passes below run over the flags, so they also index the elements correctly.
    std::vector<bool> hasCounts;
    // Summed in 64 bits because several large counts from the input could overflow an int.
    std::int64_t countsGiven = 0;
    int latestStart = 0;
    for (const zeq::json::Value& element : elements.GetArray())
    {
        const std::string pathType = element.IsObject() ? PathTypeOf(element) : std::string();
        // A move with a stored curve reads it into an empty path: the default path of a new move
        // would only be cleared again.
        std::shared_ptr<MotionObject> mo;
        if (pathType == "rotate")
            mo = MotionObject::Create(MotionObject::kTypeRotate);
        else if (pathType == "bezier")
            mo = std::make_shared<MOBezier>(std::make_shared<Bezier>(false));
        else
            mo = MotionObject::Create(MotionObject::kTypeBezier);
        mo->LoadJson(element);
        int counts = 0;
        const bool given = zeq::json::ReadInt(element, "counts", counts);
        if (given)
        {
            if (counts < 0)
            {
                ZLOG_WARNING("MotionControl::ImportJsonRapid", "negative counts %d in set %d taken as 0", counts,
                             setNumber);
                counts = 0;
            }
            mo->SetCounts(counts);
            countsGiven += counts;
        }
        int start = 0;
        if (zeq::json::ReadInt(element, "count", start))
            latestStart = std::max(latestStart, start);
        hasCounts.push_back(given);
        motionObjects.push_back(std::move(mo));
    }
    if (motionObjects.empty())
        motionObjects.push_back(MotionObject::Create(MotionObject::kTypeBezier));

    // Without a total from the set list (an unknown set, or a set of no counts) the fractions are
    // taken against the moves' own counts, so they stay within 0..1.
    int setTotal = listedTotal;
    if (setTotal <= 0)
    {
        // The counts speak for moves that give a length and the latest start for moves that give
        // only where they begin. Moves of 8 and 8 counts give 16, and so do bare starts at 0, 8
        // and 16.
        const std::int64_t own = std::max<std::int64_t>(countsGiven, latestStart);
        setTotal = static_cast<int>(std::min<std::int64_t>(own, INT32_MAX));
        ZLOG_WARNING("MotionControl::ImportJsonRapid", "set %d has no count total (%d); fractions taken against %d",
                     setNumber, listedTotal, setTotal);
    }

    bool countMissing = false;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < hasCounts.size(); ++i)
    {
        if (!hasCounts[i])
        {
            countMissing = true;
            continue;
        }
        // The end fraction comes from the running sum: moves of 8 and 24 counts in a set of 32 end
        // at 0.25 and 1. The sum is held to the int range before it is converted.
        sum += motionObjects[i]->GetCounts();
        motionObjects[i]->SetPercentOfSet(MotionFractionOf(static_cast<int>(std::min<std::int64_t>(sum, INT32_MAX)), setTotal));
    }

    if (countMissing)
    {
        // Moves that give their starting count instead of their length, read from the last.
        int end = setTotal;
        for (int i = static_cast<int>(hasCounts.size()) - 1; i >= 0; --i)
        {
            if (hasCounts[i])
                continue;
            int start = 0;
            zeq::json::ReadInt(elements[static_cast<rapidjson::SizeType>(i)], "count", start);
            // A start outside 0 to the current end would give negative counts. A start of 40
            // against an end of 32 is taken as 32, which leaves the move no counts.
            if (start < 0 || start > end)
            {
                const int clamped = std::clamp(start, 0, std::max(end, 0));
                ZLOG_WARNING("MotionControl::ImportJsonRapid", "move %d of set %d starts at count %d; taken as %d", i,
                             setNumber, start, clamped);
                start = clamped;
            }
            motionObjects[i]->SetCounts(std::max(end - start, 0));
            motionObjects[i]->SetPercentOfSet(MotionFractionOf(end, setTotal));
            end = start;
        }
    }

    // The events are optional; without an array here the count control is not touched.
    const auto events = setObject.FindMember("countEvents");
    if (events != setObject.MemberEnd() && events->value.IsArray())
        countControl->LoadJson(events->value);
}

void MotionControl::EmitCountEventsJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator) const
{
    countControl->EmitJson(value, allocator);
}

void MotionControl::LogSubsets() const
{
    wxString text;
    text << "Size=" << motionObjects.size() << "\n";
    for (std::size_t i = 0; i < motionObjects.size(); ++i)
    {
        const MotionObject& mo = *motionObjects[i];
        text << "#" << i << ": Subset=" << mo.GetSubset() << ", counts=" << mo.GetCounts()
             << ", percentOfSet=" << mo.GetPercentOfSet() << ", type=" << mo.GetType() << "\n";
    }
    ZLOG_DEBUG("MotionControl::LogSubsets", "%s", text);
}

void MotionControl::prv_Save(MotionObject::OArchive& ar, unsigned int) const
{
    // prv_Load reads in exactly this order: the count events, the number of objects, then each
    // object with its type code in front. A change here needs the same change there.
    ar << *countControl;
    const int count = static_cast<int>(motionObjects.size());
    ar << count;
    for (const auto& mo : motionObjects)
        mo->SaveTyped(ar);
}

void MotionControl::prv_Load(MotionObject::IArchive& ar, unsigned int)
{
    EditRevision::Bump();
    // Both parts are emptied before anything is read, so an exception from the archive leaves only
    // what had been read by then, not the earlier motion.
    motionObjects.clear();
    countControl->Clear();
    ar >> *countControl;
    // The stored number is checked against kMaxStoredObjects before the loop relies on it.
    const int count = zeq::archive::ReadCount(ar, kMaxStoredObjects, zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::array_size_too_short));
    for (int i = 0; i < count; ++i)
        motionObjects.push_back(MotionObject::LoadThisMO(ar));
    if (count == 0)
    {
        ZLOG_ERROR("MotionControl::load", "No MOs found to be loaded");
        motionObjects.push_back(MotionObject::Create(MotionObject::kTypeBezier));
    }
}

// ---------------------------------------------------------------------------------------------
// Editing

void MotionControl::SetMOForSubset(std::shared_ptr<MotionObject> mo, int subset)
{
    EditRevision::Bump();
    if (!mo)
        return;
    // Joins the subset into a single move if it has holds, so that the replacement stands for the
    // whole subset and not for the stretch between two holds.
    RemoveSubholds(subset);
    std::shared_ptr<MotionObject> target;
    int index = 0;
    FindMOForSubset(subset, &target, &index);
    if (!target)
    {
        ZLOG_ERROR("MotionControl::SetMOForSubset", "Couldn't find any MO's for subset=%d", subset);
        return;
    }
    // The new object brings only its path; timing, subset and step multiplier come from the one it
    // replaces. The subset is read from the target because the lookup may have settled on a lower
    // subset than the one asked for.
    mo->SetPercentOfSet(target->GetPercentOfSet());
    mo->SetCounts(target->GetCounts());
    mo->SetSubset(target->GetSubset());
    mo->SetStepMultiplier(target->GetStepMultiplier());
    motionObjects[index] = std::move(mo);
}

void MotionControl::prv_DeletePathList(int subsetBegin, int subsetEnd)
{
    EditRevision::Bump();
    int b = 0;
    if (!FindSubset(subsetBegin, &b))
    {
        ZLOG_ERROR("MotionControl::prv_DeletePathList", "Deleting path list doesn't have subsetBegin=%d", subsetBegin);
        return;
    }
    int e = static_cast<int>(motionObjects.size()) - 1;
    // Up to the last motion of the last subset, the holds after its move too.
    if (subsetEnd != -1 && (e = GetLastIndexOfSubset(subsetEnd)) < 0)
    {
        ZLOG_ERROR("MotionControl::prv_DeletePathList", "Deleting path list doesn't have subsetEnd=%d", subsetEnd);
        return;
    }
    if (e < b)
        return;
    motionObjects.erase(motionObjects.begin() + b, motionObjects.begin() + e + 1);
}

// Only neighbours are compared, and a hold beside a move of the same subset is no duplicate, so
// hold, move, hold survives. The counts of erased objects are not handed to another object, and
// the end fractions are not renewed here.
void MotionControl::DeleteDuplicates()
{
    EditRevision::Bump();
    std::size_t i = 0;
    while (i < motionObjects.size())
    {
        if (motionObjects[i]->GetSubset() < 0)
        {
            motionObjects.erase(motionObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (i + 1 < motionObjects.size())
        {
            const MotionObject& current = *motionObjects[i];
            const MotionObject& next = *motionObjects[i + 1];
            if ((next.GetSubset() == current.GetSubset() && next.IsSubhold() == current.IsSubhold()) ||
                next.GetSubset() < 0)
            {
                ZLOG_WARNING("MotionControl::DeleteDuplicates", "Deleting a duplicate with subset=%d", next.GetSubset());
                motionObjects.erase(motionObjects.begin() + static_cast<std::ptrdiff_t>(i + 1));
                // The position stays where it is after an erase, so that the object which moved up
                // is compared with the current one as well.
                continue;
            }
        }
        ++i;
    }
}

bool MotionControl::DeleteSubset(int subset)
{
    EditRevision::Bump();
    int i = 0;
    // The subset that starts the list has no motion before it to take over its counts.
    if (!FindSubset(subset, &i) || i == 0)
        return false;
    int sum = 0;
    while (i < static_cast<int>(motionObjects.size()) && motionObjects[i]->GetSubset() == subset)
    {
        // For each object erased, the motion before is stretched to that object's end, so the path
        // stays joined to what follows. The index does not advance, because the next object moves
        // into the freed place.
        sum += motionObjects[i]->GetCounts();
        VECTOR3 v;
        motionObjects[i]->GetPointAt(v, 1.0f);
        MotionObject& before = *motionObjects[i - 1];
        if (before.IsSubhold())
        {
            // A hold must keep both its ends on one point, so it moves as a whole, and the object
            // before it has to be led to the new place too.
            before.SetEndPoint(v);
            before.SetStartPoint(v);
            if (i >= 2)
                motionObjects[i - 2]->SetEndPoint(v);
        }
        else
            before.SetEndPoint(v);
        motionObjects.erase(motionObjects.begin() + i);
    }
    // The object before inherits the time: deleting a subset of 4 and 4 counts after a move of 8
    // leaves 16, so the total is unchanged.
    motionObjects[i - 1]->SetCounts(motionObjects[i - 1]->GetCounts() + sum);
    return true;
}

// Erases the holds of a subset and joins its remaining moves into the first, which takes over all
// counts of the subset. A hold of 2, a move of 4 and a hold of 2 become one move of 8. Returns the
// number of holds erased, so a subset of one hold returns 0 although that hold has become a move.
int MotionControl::RemoveSubholds(int subset)
{
    EditRevision::Bump();
    // Both sums are taken before anything is erased, since the counts of erased objects can no
    // longer be read from the list.
    const int subsetCounts = GetCountsOfSubset(subset);
    const int total = GetTotalCounts();
    int first = 0;
    if (!FindSubset(subset, &first))
        return 0;

    // A subset made only of holds keeps its first one as its move.
    bool hasMove = false;
    for (int i = first; i < static_cast<int>(motionObjects.size()) && motionObjects[i]->GetSubset() == subset; ++i)
        hasMove = hasMove || !motionObjects[i]->IsSubhold();
    int i = first;
    if (!hasMove)
    {
        motionObjects[first]->SetSubhold(false);
        ++i;
    }

    int removed = 0;
    while (i < static_cast<int>(motionObjects.size()) && motionObjects[i]->GetSubset() == subset)
    {
        if (motionObjects[i]->IsSubhold())
        {
            motionObjects.erase(motionObjects.begin() + i);
            ++removed;
        }
        else
            ++i;
    }
    if (removed == 0)
        return 0;

    // With the holds gone, the first move sits at the index where the subset began. The reference
    // stays good during the erasing below because the list holds pointers, and this object's
    // pointer remains in it.
    MotionObject& m = *motionObjects[first];
    VECTOR3 v;
    m.GetPointAt(v, 1.0f);
    const int next = first + 1;
    while (next < static_cast<int>(motionObjects.size()) && motionObjects[next]->GetSubset() == subset)
    {
        // Each further move of the subset passes on its end point before it goes, so the joined
        // move ends where the last of them ended.
        motionObjects[next]->GetPointAt(v, 1.0f);
        motionObjects.erase(motionObjects.begin() + next);
    }
    m.SetEndPoint(v);
    m.SetCounts(subsetCounts);
    CalculatePercentOfSet(total);
    return removed;
}

int MotionControl::RemoveAllSubholds()
{
    EditRevision::Bump();
    int removed = RemoveSubholds(0);
    int index = 0;
    // Goes by subset number, not by index, because each removal shifts the indexes. The loop ends
    // when GetNextSubset returns -1.
    for (int s = GetNextSubset(0, &index); s > 0; s = GetNextSubset(s, &index))
        removed += RemoveSubholds(s);
    return removed;
}

void MotionControl::AddSubsetAtCount(int subset, int count)
{
    EditRevision::Bump();
    // An existing subset is left alone. To keep the list in rising order, the new number must lie
    // above the subset being cut and below the one after it; ShiftSubsets can make that room.
    if (FindSubset(subset, nullptr))
        return;
    int cumulative = 0;
    int i = GetIndexAtCount(count, &cumulative);
    if (i < 0)
        return;
    const int old = motionObjects[i]->GetSubset();
    // Removing the holds changes the indexes but not the subset's counts, so the same count is
    // simply looked up again.
    if (RemoveSubholds(old) > 0)
        i = GetIndexAtCount(count, &cumulative);

    const int g = motionObjects[i]->GetCounts();
    // The object covers the counts from s to cumulative. With counts 8 and 16, a cut at 12 finds g
    // = 16 and s = 8, so b is 4 and the fraction 0.25: 4 counts stay with the old subset and 12 go
    // to the new one.
    const int s = cumulative - g;
    // A count that already starts a motion of the subset cuts nothing: the motions from there on
    // make the new subset (a split would leave a motion of no counts, which reading drops).
    if (count == s && i > 0 && motionObjects[i - 1]->GetSubset() == old)
    {
        for (int j = i; j < static_cast<int>(motionObjects.size()) && motionObjects[j]->GetSubset() == old; ++j)
            motionObjects[j]->SetSubset(subset);
        return;
    }
    // A count outside the object (beyond the set's end) cuts at its nearer end.
    const int b = std::clamp(count - s, 0, std::max(g, 0));
    // An object without counts is cut in the middle of its path, which avoids dividing by zero.
    const float fraction = g == 0 ? 0.5f : static_cast<float>(b) / static_cast<float>(g);

    // SplitAt returns the front part and leaves the rest in the object itself, so the returned
    // part is inserted ahead of it.
    std::shared_ptr<MotionObject> lead = motionObjects[i]->SplitAt(fraction);
    if (!lead)
        return;
    lead->SetCounts(b);
    lead->SetSubset(old);
    // Both parts are stepped as the motion was.
    lead->SetStepMultiplier(motionObjects[i]->GetStepMultiplier());
    motionObjects[i]->SetCounts(g - b);
    motionObjects[i]->SetSubset(subset);
    motionObjects.insert(motionObjects.begin() + i, std::move(lead));
}

bool MotionControl::MoveSubsetStart(int subset, int count)
{
    EditRevision::Bump();
    int i = 0;
    if (!FindSubset(subset, &i))
        return false;
    // Holds on both sides of the boundary are removed so that exactly one move on each side trades
    // counts. Each removal may shift the list, so the index is found again after it. This happens
    // even when the method then returns false for the first subset.
    RemoveSubholds(subset);
    FindSubset(subset, &i);
    if (i > 0)
        RemoveSubholds(motionObjects[i - 1]->GetSubset());
    FindSubset(subset, &i);
    // The subset that starts the list has no start to move.
    if (i == 0)
        return false;
    int before = 0;
    for (int k = 0; k < i; ++k)
        before += motionObjects[k]->GetCounts();
    // Neither neighbour can give more counts than it has.
    const int delta = std::clamp(count - before, -std::max(motionObjects[i - 1]->GetCounts(), 0),
                                 std::max(motionObjects[i]->GetCounts(), 0));
    motionObjects[i]->SetCounts(motionObjects[i]->GetCounts() - delta);
    motionObjects[i - 1]->SetCounts(motionObjects[i - 1]->GetCounts() + delta);
    CalculatePercentOfSet(GetTotalCounts());
    return true;
}

// Renumbers without moving objects, so the caller must pick a delta that keeps the order rising.
// Subsets 0, 1 and 2 shifted by 1 from subset 1 become 0, 2 and 3, which frees number 1.
void MotionControl::ShiftSubsets(int fromSubset, int delta)
{
    EditRevision::Bump();
    for (auto& mo : motionObjects)
        if (mo->GetSubset() >= fromSubset)
            mo->SetSubset(mo->GetSubset() + delta);
}

namespace
{
// A hold is a curve whose two ends lie on one point, flagged as a subhold and stepped like the
// move it belongs to.
std::shared_ptr<MotionObject> MakeMotionHold(const MotionObject& move, const VECTOR3& at, int counts, int subset)
{
    auto hold = MotionObject::Create(MotionObject::kTypeBezier);
    hold->SetStartPoint(at);
    hold->SetEndPoint(at);
    hold->SetCounts(counts);
    hold->SetSubset(subset);
    hold->SetSubhold(true);
    hold->SetStepMultiplier(move.GetStepMultiplier());
    return hold;
}
} // namespace

bool MotionControl::AddEndSubhold(int subset, int counts)
{
    EditRevision::Bump();
    const int j = GetLastIndexOfSubset(subset);
    if (j < 0)
        return false;
    // The total is taken before the counts change. The two new parts add up to the old counts, so
    // CalculatePercentOfSet gives the last object back the counts it already has.
    const int total = GetTotalCounts();
    MotionObject& m = *motionObjects[j];
    int move = 0, hold = 0;
    // A move of 8 with a hold of 2 becomes 6 and 2. The hold goes right after the last object of
    // the subset and stands where that object ends.
    SplitMoveAndHold(m.GetCounts(), counts, move, hold);
    m.SetCounts(move);
    VECTOR3 at;
    m.GetPointAt(at, 1.0f);
    motionObjects.insert(motionObjects.begin() + j + 1, MakeMotionHold(m, at, hold, subset));
    CalculatePercentOfSet(total);
    return true;
}

bool MotionControl::AddStartSubhold(int subset, int counts)
{
    EditRevision::Bump();
    int j = 0;
    if (!FindSubset(subset, &j))
        return false;
    const int total = GetTotalCounts();
    MotionObject& m = *motionObjects[j];
    int move = 0, hold = 0;
    SplitMoveAndHold(m.GetCounts(), counts, move, hold);
    m.SetCounts(move);
    VECTOR3 at;
    m.GetPointAt(at, 0.0f);
    // Inserted at the move's own index, which pushes the move back by one and makes the hold the
    // first object of its subset.
    motionObjects.insert(motionObjects.begin() + j, MakeMotionHold(m, at, hold, subset));
    CalculatePercentOfSet(total);
    return true;
}

bool MotionControl::ResizeEndSubhold(int subset, int counts)
{
    EditRevision::Bump();
    const int j = GetLastIndexOfSubset(subset);
    // The index must be at least 1 because the counts are traded with the object just before the
    // hold.
    if (j < 1 || !motionObjects[j]->IsSubhold())
        return false;
    const int total = GetTotalCounts();
    MotionObject& h = *motionObjects[j];
    MotionObject& m = *motionObjects[j - 1];
    int move = 0, hold = 0;
    // The two are pooled and divided anew: a hold of 2 and a move of 6 resized to 4 become 4 and
    // 4. Nothing outside the pair changes, so the total stays valid.
    SplitMoveAndHold(h.GetCounts() + m.GetCounts(), counts, move, hold);
    m.SetCounts(move);
    h.SetCounts(hold);
    CalculatePercentOfSet(total);
    return true;
}

bool MotionControl::ResizeStartSubhold(int subset, int counts)
{
    EditRevision::Bump();
    int j = 0;
    // The counts are traded with the object after the hold, so a start hold that ends the list
    // cannot be resized.
    if (!FindSubset(subset, &j) || !motionObjects[j]->IsSubhold() || !prv_IsValidIndex(j + 1))
        return false;
    const int total = GetTotalCounts();
    MotionObject& h = *motionObjects[j];
    MotionObject& m = *motionObjects[j + 1];
    int move = 0, hold = 0;
    SplitMoveAndHold(h.GetCounts() + m.GetCounts(), counts, move, hold);
    m.SetCounts(move);
    h.SetCounts(hold);
    CalculatePercentOfSet(total);
    return true;
}

bool MotionControl::DeleteEndSubhold(int subset)
{
    EditRevision::Bump();
    const int j = GetLastIndexOfSubset(subset);
    if (j < 1 || !motionObjects[j]->IsSubhold())
        return false;
    const int total = GetTotalCounts();
    // The move takes back the counts of the hold before it is erased, which keeps the total and
    // the start of what follows.
    motionObjects[j - 1]->SetCounts(motionObjects[j - 1]->GetCounts() + motionObjects[j]->GetCounts());
    motionObjects.erase(motionObjects.begin() + j);
    CalculatePercentOfSet(total);
    return true;
}

bool MotionControl::DeleteStartSubhold(int subset)
{
    EditRevision::Bump();
    int j = 0;
    if (!FindSubset(subset, &j) || !motionObjects[j]->IsSubhold() || !prv_IsValidIndex(j + 1))
        return false;
    const int total = GetTotalCounts();
    // The move after the hold begins earlier by the hold's counts, so the subset still starts at
    // the same count.
    motionObjects[j + 1]->SetCounts(motionObjects[j + 1]->GetCounts() + motionObjects[j]->GetCounts());
    motionObjects.erase(motionObjects.begin() + j);
    CalculatePercentOfSet(total);
    return true;
}

void MotionControl::SetStepMultiplierForSubset(int subset, float value)
{
    EditRevision::Bump();
    int i = 0;
    if (!FindSubset(subset, &i))
        return;
    for (; i < static_cast<int>(motionObjects.size()) && motionObjects[i]->GetSubset() == subset; ++i)
        motionObjects[i]->SetStepMultiplier(value);
}

void MotionControl::SetStartPosition(const VECTOR3& point)
{
    EditRevision::Bump();
    if (motionObjects.empty())
        return;
    MotionObject& first = *motionObjects.front();
    first.SetStartPoint(point);
    // A leading hold has to stay on one point, so its end follows, and the object after it must
    // then start there as well.
    if (first.IsSubhold())
    {
        first.SetEndPoint(point);
        if (motionObjects.size() > 1)
            motionObjects[1]->SetStartPoint(point);
    }
}

void MotionControl::SetEndPosition(const VECTOR3& point)
{
    EditRevision::Bump();
    if (motionObjects.empty())
        return;
    MotionObject& last = *motionObjects.back();
    last.SetEndPoint(point);
    // The mirror of SetStartPosition: a closing hold moves as a whole and takes the end of the
    // object before it along.
    if (last.IsSubhold())
    {
        last.SetStartPoint(point);
        if (motionObjects.size() > 1)
            motionObjects[motionObjects.size() - 2]->SetEndPoint(point);
    }
}

void MotionControl::SetSubsetStartPosition(int subset, const VECTOR3& point)
{
    EditRevision::Bump();
    int i = 0;
    if (!FindSubset(subset, &i))
        return;
    // The point is shared by everything that meets at the start of the subset. With a move, its
    // end hold, a start hold and the next move, both holds move whole, the earlier move ends there
    // and the later one starts there. Leaving one out would tear the path.
    if (motionObjects[i]->IsSubhold())
    {
        motionObjects[i]->SetEndPoint(point);
        if (prv_IsValidIndex(i + 1))
            motionObjects[i + 1]->SetStartPoint(point);
    }
    motionObjects[i]->SetStartPoint(point);
    if (i > 0)
    {
        motionObjects[i - 1]->SetEndPoint(point);
        if (motionObjects[i - 1]->IsSubhold())
        {
            motionObjects[i - 1]->SetStartPoint(point);
            if (i >= 2)
                motionObjects[i - 2]->SetEndPoint(point);
        }
    }
}

void MotionControl::ResetPathToStraight(int index)
{
    EditRevision::Bump();
    if (!prv_IsValidIndex(index))
        return;
    const int subset = motionObjects[index]->GetSubset();
    // The straight move spans the whole subset, from the start of its first object to the end of
    // its last, so that it still meets its neighbours once the subset's holds are joined.
    int first = index;
    FindSubset(subset, &first);
    int last = GetLastIndexOfSubset(subset);
    if (last < 0)
        last = index;
    // Both points are read before SetMOForSubset, which joins the subset's objects and replaces
    // the result. It also passes the timing and step multiplier on to the straight move.
    VECTOR3 start, end;
    motionObjects[first]->GetPointAt(start, 0.0f);
    motionObjects[last]->GetPointAt(end, 1.0f);
    auto straight = MotionObject::Create(MotionObject::kTypeBezier);
    straight->SetStartPoint(start);
    straight->SetEndPoint(end);
    SetMOForSubset(std::move(straight), subset);
}

void MotionControl::ResetSubsetPathToStraight(int subset)
{
    EditRevision::Bump();
    int i = 0;
    FindSubset(subset, &i);
    ResetPathToStraight(i);
}

void MotionControl::CopyFrom(int, int subset, int startCount, const MotionControl& source, int endSubset, int endCount,
                             bool copyPaths)
{
    EditRevision::Bump();
    int sb = 0;
    if (!source.FindSubset(subset, &sb))
    {
        ZLOG_ERROR("MotionControl::CopyFrom", "Doesn't have begin subset. subset=%d", subset);
        wxFAIL_MSG("MotionControl::CopyFrom Doesn't have begin subset");
        return;
    }
    int se = 0;
    if (endSubset == -1)
        endSubset = source.GetLastSubset(&se);
    else
    {
        // The range ends with the last motion of its last subset (the holds after its move too).
        for (int j = 0; j < static_cast<int>(source.motionObjects.size()); ++j)
            if (source.motionObjects[j]->GetSubset() <= endSubset)
                se = j;
    }

    countControl->CopyRange(startCount, endCount, *source.countControl);

    // Without paths, only the count events and the starting point of the first subset are taken
    // over; the shapes and counts here stay.
    if (!copyPaths)
    {
        VECTOR3 start;
        source.GetSubsetStartPosition(start, subset);
        SetSubsetStartPosition(subset, start);
        return;
    }

    // prv_DeletePathList refuses an end subset that is not in this list, so the number is lowered
    // to one that is. The range copied from the source was fixed above and does not shrink with
    // it.
    while (endSubset >= 0 && !FindSubset(endSubset, nullptr))
        --endSubset;
    if (endSubset < 0)
        return;
    prv_DeletePathList(subset, endSubset);
    // The copies go where the range was in this motion, after the paths of the subsets before it:
    // the source may hold other subsets before the range than this motion does.
    auto at = std::find_if(motionObjects.begin(), motionObjects.end(),
                           [subset](const std::shared_ptr<MotionObject>& mo) { return mo->GetSubset() >= subset; });
    for (int j = sb; j <= se; ++j)
        at = motionObjects.insert(at, source.motionObjects[j]->Clone()) + 1;
}

void MotionControl::AppendFrom(const MotionControl& other, int lastSubset)
{
    EditRevision::Bump();
    // Appending a motion to itself would lengthen the list while the loop below walks it.
    if (&other == this)
        return;
    const int total = GetTotalCounts();
    // The other motion's count events are moved behind the counts held so far, so the total must
    // be taken before its objects are added.
    countControl->CopyShifted(*other.countControl, total);
    for (const auto& mo : other.motionObjects)
    {
        std::shared_ptr<MotionObject> copy = mo->Clone();
        // The added subsets continue the numbering: with a lastSubset of 2, subset 0 of the other
        // motion becomes 3.
        copy->SetSubset(mo->GetSubset() + lastSubset + 1);
        motionObjects.push_back(std::move(copy));
    }
    CalculatePercentOfSet(GetTotalCounts());
}
