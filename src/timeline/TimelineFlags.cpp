// The timeline strip's flag drags: a subset's flag moves its first count within its set, a set's
// flag its set time (with music timing) or the tempo of the set before it (without), following the
// snap and "Adjust all Following Sets" toggles.
#include "timeline/Timeline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/Log.h"
#include "timeline/PanelTimeline.h"

// Works on the current set and subset, so the dragged flag has to be the current one. The count
// nearest the pointer becomes a count within that set, held strictly between the neighbouring
// subsets' first counts.
void Timeline::prv_MoveSubsetFlag(const wxPoint& point)
{
    TimelineModel& model = panel->GetModel();
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    const int x = point.x - model.GetGrabOffset();
    int set = 1;
    int subset = 0;
    int c = 0;
    panel->FindClosestCountPos(x, &set, &subset, &c);
    int css = 0;
    const int cs = setList->GetCurrentSet(&css);
    const int cc = setList->GetCurrentCount();
    int targetSet = set;
    int target = setList->GetDrillSetAt(set)->GetSetCount(subset, 0) + c;
    if (targetSet == cs && target == cc)
        return;
    // With subsets starting at counts 4, 8 and 12 and the middle one dragged, lower is 4 and upper
    // 12, so the target stays within 5 to 11. The last subset has the set's count total as its
    // upper bound: 15 is its highest start in a set of 16.
    int previousSet = cs;
    int previousSubset = css;
    setList->GetPreviousSubset(cs, css, &previousSet, &previousSubset);
    const int lower = previousSubset != 0 ? setList->GetDrillSetAt(cs)->GetSetCount(previousSubset, 0) : 0;
    int nextSet = cs;
    int nextSubset = css;
    setList->GetNextSubset(cs, css, &nextSet, &nextSubset);
    const int upper = nextSet != cs || nextSubset == css ? setList->GetCountsForSet(cs)
                                                         : setList->GetDrillSetAt(cs)->GetSetCount(nextSubset, 0);
    // A pointer in an earlier or later set counts as lying past that end of the current set, since
    // its count numbers belong to another set and can't be compared with these bounds.
    if (targetSet < cs || (targetSet == cs && target <= lower))
        target = lower + 1;
    else if (targetSet > cs || target >= upper)
        target = upper - 1;
    targetSet = cs;
    if (target == cc)
        return;
    // The set list and the performers each hold the subset's start, so both get the same clamped
    // target before the panel recalculates.
    setList->MoveSubsetStart(target, cs, css);
    PerformerListSingleton::Instance()->SetSubsetCountForAll(target, cs, css);
    panel->CalculateSetAndCount();
}

// Takes one step of a set flag's drag. With music and a known set time the flag's time is written
// and tempos follow from it; otherwise the counts (snapping) or the tempo of the set before it
// change.
void Timeline::prv_MoveSetFlag(const wxPoint& point)
{
    TimelineModel& model = panel->GetModel();
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    const int f = dragFlag;
    const int x = point.x - model.GetGrabOffset();
    const int step = x - model.GetMouseDownPoint().x;
    // Stored with the grab offset already taken off, so the next call's step is the distance since
    // this one, not since the press.
    model.SetMouseDownPoint(wxPoint(x, point.y));
    const bool adjust = panel->IsAdjustFollowingOn();
    const bool music = panel->IsUsingMusicTempo();
    // A copy, so timeOf and limitFor keep answering with the times from before this step while the
    // panel rewrites them.
    const std::vector<int> times = model.GetSetTimes();
    const int n = static_cast<int>(times.size());
    const auto timeOf = [&times](int set) { return times[static_cast<size_t>(set - 1)]; };
    // For the last flag this gives t + 501, which after the callers subtract 500 is t + 1, so the
    // min leaves t alone. Other flags stop 500 ms short of the next one.
    const auto limitFor = [&](int t) { return f >= n ? t + 501 : timeOf(f + 1); };

    if (music && f <= n)
    {
        if (f == 1)
        {
            if (model.IsSnapToCount())
                return;
            const double scale = model.GetScale();
            // The scale is pixels per 25 ms: 80 pixels at scale 2 are 1000 ms. The time is
            // measured from the saved origin because the live one is moved by the next statement.
            int t = scale == 0.0 ? 0 : static_cast<int>((x - model.GetSavedOrigin()) / scale * 25.0);
            model.SetOrigin(model.GetOrigin() - step);
            if (!adjust)
                t = std::min(t, limitFor(t) - 500);
            panel->SetSetTime(f, t);
            panel->ShiftSetTimes(f, model.GetDragTime() - t, adjust);
            panel->CalculateTempoForSet(f);
            if (!adjust)
                panel->CalculateTempoForSet(f + 1);
            model.SetDragTime(t);
            return;
        }
        const int previous = timeOf(f - 1);
        if (model.IsSnapToCount())
        {
            if (!adjust)
                return;
            // Keeps the previous set's count length and changes how many counts it has. From 10000
            // to 14000 with 8 counts, a count lasts 500 ms; a pointer at 15200 gives 10 whole
            // counts and puts the flag at 15000.
            const int counts = setList->GetCountsForSet(f - 1);
            const double msPerCount = counts > 0 ? static_cast<double>(timeOf(f) - previous) / counts : 0.0;
            const int tNew = panel->PositionToTime(x);
            int newCounts = msPerCount > 0.0 ? static_cast<int>((tNew - previous) / msPerCount) : 1;
            newCounts = std::max(newCounts, 1);
            if (newCounts == counts)
                return;
            const int t = static_cast<int>(newCounts * msPerCount) + previous;
            panel->SetSetTime(f, t);
            panel->ShiftSetTimes(f, model.GetDragTime() - t, adjust);
            setList->SetCountsForSet(f - 1, newCounts);
            panel->CalculateTempoForSet(f - 1);
            model.SetDragTime(t);
            return;
        }
        int t = panel->PositionToTime(x);
        if (!adjust)
            t = std::min(t, limitFor(t) - 500);
        // Applied after the upper limit, so the 500 ms distance from the previous flag wins when
        // both can't be met.
        t = std::max(t, previous + 500);
        panel->SetSetTime(f, t);
        panel->ShiftSetTimes(f, model.GetDragTime() - t, adjust);
        panel->CalculateTempoForSet(f - 1);
        if (!adjust)
            panel->CalculateTempoForSet(f);
        // The shift above is the old drag time less the new one; storing t makes the next step
        // shift only by what it adds.
        model.SetDragTime(t);
        return;
    }
    if (f == 1)
    {
        ZLOG_STATUS("Timeline::prv_MoveSetFlag",
                    "Timeline::prv_MoveSetFlag attempting to move first set flag when no music is loaded");
        return;
    }
    const std::vector<int>& setPositions = model.GetSetPositions();
    const int sets = static_cast<int>(setPositions.size());
    if (f > sets)
        return;
    const auto positionOf = [&setPositions](int set) { return setPositions[static_cast<size_t>(set - 1)]; };
    if (model.IsSnapToCount())
    {
        const std::vector<int>& counts = model.GetCountPositions();
        // No counts are drawn past the last flag, so the spacing of the final two is extended.
        // With counts ending at 380 and 400, a pointer at 465 is 45 beyond 420 and adds 2 counts;
        // at 430 it adds none.
        if (f == setList->GetNumberOfSets() && x > positionOf(f) && counts.size() >= 2)
        {
            const int spacing = counts.back() - counts[counts.size() - 2];
            const int gap = x - (counts.back() + spacing);
            const int more = spacing == 0 ? 0 : gap / spacing;
            if (more >= 1)
                setList->SetCountsForSet(f - 1, setList->GetCountsForSet(f - 1) + more);
            return;
        }
        int s = 1;
        int ss = 0;
        int c = 0;
        panel->FindClosestCountPos(x, &s, &ss, &c);
        int k = 0;
        if (c >= 1)
        {
            k = c - 1;
        }
        else
        {
            int ps = s;
            int pss = ss;
            setList->GetPreviousSubset(s, ss, &ps, &pss);
            s = ps;
            ss = pss;
            k = setList->GetCountsForSet(s) - 1;
        }
        // Only the flag's own set and the one before it are accepted; a pointer nearest any other
        // set changes nothing. Landing at c = 4 in the flag's own set makes k 3, so a previous set
        // of 8 counts grows to 11.
        if ((s == f || s == f - 1) && k >= 1)
        {
            const int lastSubset = setList->GetDrillSetAt(s)->GetNumberOfSubsets() - 1;
            const int counts = s == f ? setList->GetCountsForSet(f - 1) + k : ss != lastSubset ? 1 : k;
            setList->SetCountsForSet(f - 1, counts);
        }
        return;
    }
    if (x <= positionOf(f - 1) || (f + 1 <= sets && x >= positionOf(f + 1)))
        return;
    const double scale = model.GetScale();
    // At scale 2, 320 pixels are 4000 ms; over 8 counts that is 500 ms each, a tempo of 120. The
    // 500 ms floor keeps a flag close to its neighbour from giving an extreme tempo.
    double ms = scale == 0.0 ? 0.0 : std::abs(positionOf(f - 1) - x) / scale * 25.0;
    ms = std::max(ms, 500.0);
    const int counts = setList->GetCountsForSet(f - 1);
    const double tempo = counts == 0 || ms == 0.0 ? 1.0 : 60.0 * 1000.0 / (ms / counts);
    // Holds back repainting until both tempos are set, so no half-changed timing is drawn; every
    // path from here must reach Thaw.
    Freeze();
    if (f + 1 <= sets && !adjust)
    {
        const int d = positionOf(f + 1) - positionOf(f);
        // Set f absorbs the move so that the next flag stays put. If it was 200 pixels wide and
        // the step is 40, its tempo rises by 200 / 160 = 1.25, from 120 to 150.
        const double factor = d == step ? 0.0 : static_cast<double>(d) / (d - step);
        setList->SetTempoForSet(static_cast<float>(setList->GetTempoForSet(f) * factor), f);
    }
    setList->SetTempoForSet(static_cast<float>(tempo), f - 1);
    model.SetMouseDownPoint(wxPoint(x, point.y));
    Thaw();
}
