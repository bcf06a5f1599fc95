// DrillSetListSingleton: counts and tempo, neighbouring subsets and stops, the running order and
// the labels of sets and subsets.
#include "drill/DrillSetListSingleton.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include <wx/intl.h>

#include "drill/DrillSet.h"
#include "drill/ProductionSegment.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"

namespace
{
// Answers false when there are no settings, so the methods that ask here then step subset by
// subset and stop at halts too.
bool SettingsMergeSubsetHalts()
{
    GlobalSettings* settings = GlobalSettings::Instance();
    return settings && settings->GetMergeSubsetHalts();
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Counts and tempo

int DrillSetListSingleton::GetCountsForSet(int set)
{
    // Set -1 stands for the current set. A set that does not exist gives -1, which a caller must
    // tell apart from a real number of counts.
    if (set == -1)
        set = GetCurrentSet();
    const DrillSet* drillSet = prv_FindSet(set);
    return drillSet ? drillSet->GetCounts() : -1;
}

int DrillSetListSingleton::GetCountsForSubset(int set, int subset)
{
    // Set -1 becomes the current set, and subset -1 then its current subset; with a given set,
    // subset -1 becomes that set's own current subset. Both are changed in place, so the check
    // below sees real numbers.
    prv_ResolveCurrent(set, subset);
    if (!IsValidSubset(set, subset))
    {
        ZLOG_ERROR("DrillSetListSingleton::GetCountsForSubset", "DrillSet::GetCountsForSubset subset %i doesn't exist", subset);
        return 1;
    }
    return prv_FindSet(set)->GetCountsForSubset(subset);
}

// Turns a count within a subset into a count within the set, the form SetCurrentSetAndCount takes.
// An unknown set or subset gives 1.
int DrillSetListSingleton::GetSetCountForSubset(int set, int subset, int countInSubset)
{
    prv_ResolveCurrent(set, subset);
    if (!IsValidSubset(set, subset))
        return 1;
    return prv_FindSet(set)->GetSetCount(subset, countInSubset);
}

// The way back from GetSetCountForSubset: the count in the subset is returned and the subset goes
// out through the pointer. If the set does not exist the result is -1 and the pointer's target
// keeps its old value.
int DrillSetListSingleton::GetCountInSubset(int set, int setCount, int* subset)
{
    if (set == -1)
        set = GetCurrentSet();
    const DrillSet* drillSet = prv_FindSet(set);
    return drillSet ? drillSet->GetCountInSubset(setCount, subset) : -1;
}

int DrillSetListSingleton::GetCurrentCountInSubset()
{
    int subset = 0;
    return GetCountInSubset(GetCurrentSet(), currentCount, &subset);
}

int DrillSetListSingleton::GetCountsBeforeSet(int set) const
{
    // A set number outside the drill is treated as the last set. With sets of 8, 16 and 4 counts,
    // set 2 gives 8, while set 3, 0 or 7 all give 24. An empty list makes this -1, so the loop
    // does not run and the total is 0.
    const int last = (set >= 1 && set < GetNumberOfSets()) ? set - 1 : GetNumberOfSets() - 1;
    int total = 0;
    for (int i = 0; i < last; ++i)
        total += sets[static_cast<size_t>(i)]->GetCounts();
    return total;
}

float DrillSetListSingleton::GetTempoForSet(int set)
{
    if (set == -1)
        set = GetCurrentSet();
    // A tempo of 0 means that the set does not exist, so check it before dividing by it.
    const DrillSet* drillSet = prv_FindSet(set);
    return drillSet ? drillSet->GetTempo() : 0.0f;
}

int DrillSetListSingleton::GetCountsBetween(int setA, int subsetA, int setB, int subsetB)
{
    prv_ResolveCurrent(setA, subsetA);
    prv_ResolveCurrent(setB, subsetB);
    const DrillSet* a = prv_FindSet(setA);
    const DrillSet* b = prv_FindSet(setB);
    // A subset equal to the number of subsets is let through: it means the end of the set, and the
    // sum below uses it that way. An end that lies before the start gives 0, not a negative
    // number.
    if (!a || !b || setB < setA || subsetA < 0 || subsetB < 0 || subsetA > a->GetNumberOfSubsets() ||
        subsetB > b->GetNumberOfSubsets())
        return 0;
    if (setA == setB)
        return subsetB > subsetA ? a->GetCountsBetweenSubsets(subsetA, subsetB) : 0;
    // Three parts are added: the first set from subsetA to its end, the whole sets in between, and
    // the last set up to subsetB. From set 1 to set 4 the loop adds sets 2 and 3, at indexes 1 and
    // 2.
    int total = a->GetCountsBetweenSubsets(subsetA, a->GetNumberOfSubsets());
    for (int s = setA + 1; s < setB; ++s)
        total += sets[static_cast<size_t>(s - 1)]->GetCounts();
    return total + b->GetCountsBetweenSubsets(0, subsetB);
}

int DrillSetListSingleton::GetCountsFromPreviousStop(int set, int subset)
{
    // Resolved before the search, because the same pair is also the end point of GetCountsBetween.
    // At the first subset of the drill the search returns the place it was given, so the result is
    // 0.
    prv_ResolveCurrent(set, subset);
    int previousSet = set;
    int previousSubset = subset;
    if (SettingsMergeSubsetHalts())
        GetPreviousStop(set, subset, &previousSet, &previousSubset);
    else
        GetPreviousSubset(set, subset, &previousSet, &previousSubset);
    return GetCountsBetween(previousSet, previousSubset, set, subset);
}

int DrillSetListSingleton::GetCountsToNextStop(int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    int nextSetOut = set;
    int nextSubset = subset;
    if (SettingsMergeSubsetHalts())
        GetNextStop(set, subset, &nextSetOut, &nextSubset);
    else
        GetNextSubset(set, subset, &nextSetOut, &nextSubset);
    // At the last subset of the drill the next place is the place itself, which makes this 0.
    return GetCountsBetween(set, subset, nextSetOut, nextSubset);
}

// ---------------------------------------------------------------------------------------------
// Neighbouring subsets

void DrillSetListSingleton::GetNextSubset(int set, int subset, int* outSet, int* outSubset) const
{
    prv_ResolveCurrent(set, subset);
    int s = set;
    int ss = subset;
    if (!IsValidSubset(set, subset))
    {
        // An unknown place leads to the last subset of the last set. The lower bound of 1 keeps
        // the answer at set 1, subset 0 when the list is empty.
        s = std::max(GetNumberOfSets(), 1);
        const DrillSet* last = prv_FindSet(s);
        ss = last ? last->GetNumberOfSubsets() - 1 : 0;
    }
    else if (subset + 1 < prv_FindSet(set)->GetNumberOfSubsets())
    {
        ss = subset + 1;
    }
    else if (set < GetNumberOfSets())
    {
        s = set + 1;
        ss = 0;
    }
    // At the last subset of the drill none of the branches applied, so the place comes out
    // unchanged. GetNextStop, CountStopsBetween and CountSubsetsBetween end their loops on that;
    // keep it when changing this method.
    if (outSet)
        *outSet = s;
    if (outSubset)
        *outSubset = ss;
}

void DrillSetListSingleton::GetPreviousSubset(int set, int subset, int* outSet, int* outSubset) const
{
    prv_ResolveCurrent(set, subset);
    int s = set;
    int ss = subset;
    if (!IsValidSubset(set, subset))
    {
        // An unknown place leads to the start of the drill, where GetNextSubset goes to the end.
        s = 1;
        ss = 0;
    }
    else if (subset > 0)
    {
        ss = subset - 1;
    }
    else if (set > 1)
    {
        s = set - 1;
        ss = prv_FindSet(s)->GetNumberOfSubsets() - 1;
    }
    if (outSet)
        *outSet = s;
    if (outSubset)
        *outSubset = ss;
}

void DrillSetListSingleton::GetNextStop(int set, int subset, int* outSet, int* outSubset) const
{
    prv_ResolveCurrent(set, subset);
    int s = set;
    int ss = subset;
    while (true)
    {
        int ns = s;
        int nss = ss;
        GetNextSubset(s, ss, &ns, &nss);
        // No movement means the end of the drill. Without this test a halt in the last subset
        // would keep the loop running; with it that last subset is returned even though it is a
        // halt.
        const bool stuck = ns == s && nss == ss;
        s = ns;
        ss = nss;
        if (stuck || !prv_IsHalt(s, ss))
            break;
    }
    if (outSet)
        *outSet = s;
    if (outSubset)
        *outSubset = ss;
}

void DrillSetListSingleton::GetPreviousStop(int set, int subset, int* outSet, int* outSubset) const
{
    int s = set;
    int ss = subset;
    GetPreviousSubset(set, subset, &s, &ss);
    // Subset 0 ends the walk whatever its halt flag says. Each step before that lowers the subset
    // by one, so the loop needs no test for being stuck. With halts in subsets 1 and 2, going back
    // from subset 3 ends at subset 0.
    while (ss > 0 && prv_IsHalt(s, ss))
        GetPreviousSubset(s, ss, &s, &ss);
    if (outSet)
        *outSet = s;
    if (outSubset)
        *outSubset = ss;
}

void DrillSetListSingleton::GetNextStopOrSubset(int set, int subset, int* outSet, int* outSubset) const
{
    if (SettingsMergeSubsetHalts())
        GetNextStop(set, subset, outSet, outSubset);
    else
        GetNextSubset(set, subset, outSet, outSubset);
}

void DrillSetListSingleton::MoveLocationToNextSubset(DrillLocation& location) const
{
    int set = location.GetSet();
    int subset = location.GetSubset();
    GetNextSubset(set, subset, &set, &subset);
    const DrillSet* drillSet = prv_FindSet(set);
    // Set takes the count before the subset. The location lands on the first count of the new
    // subset, and its former count is dropped.
    location.Set(set, drillSet ? drillSet->GetSetCount(subset, 0) : 0, subset);
}

void DrillSetListSingleton::MoveLocationToPreviousSubset(DrillLocation& location) const
{
    int set = location.GetSet();
    int subset = location.GetSubset();
    GetPreviousSubset(set, subset, &set, &subset);
    const DrillSet* drillSet = prv_FindSet(set);
    location.Set(set, drillSet ? drillSet->GetSetCount(subset, 0) : 0, subset);
}

bool DrillSetListSingleton::IsSameSubset(int setA, int subsetA, int setB, int subsetB) const
{
    // The numbers are compared as given: -1 is not resolved here, so it does not match the current
    // set's real number.
    return setA == setB && subsetA == subsetB;
}

// ---------------------------------------------------------------------------------------------
// Running order

int DrillSetListSingleton::GetTotalNumberOfSubsets() const
{
    int total = 0;
    for (const DrillSet* set : sets)
        total += set->GetNumberOfSubsets();
    return total;
}

int DrillSetListSingleton::GetSubsetIndex(int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    // The index starts at 0 and runs through the subsets of all sets. With 3 subsets in set 1 and
    // 2 in set 2, set 2 subset 1 gives 1 + 3 = 4.
    int index = subset;
    for (int s = 1; s < set && s <= GetNumberOfSets(); ++s)
        index += sets[static_cast<size_t>(s - 1)]->GetNumberOfSubsets();
    return index;
}

int DrillSetListSingleton::GetCurrentSubsetIndex()
{
    return GetSubsetIndex(-1, -1);
}

void DrillSetListSingleton::GetSetAndSubsetFromIndex(int index, int* outSet, int* outSubset) const
{
    int running = 0;
    for (int s = 1; s <= GetNumberOfSets(); ++s)
    {
        const int n = sets[static_cast<size_t>(s - 1)]->GetNumberOfSubsets();
        // Undoes GetSubsetIndex. With sets of 3 and 2 subsets, index 4 fails in set 1 (3 < 5) and
        // fits in set 2 (3 + 2 >= 5), giving subset 4 - 3 = 1. An index past the end writes
        // neither output, so callers should give them a value first.
        if (running + n >= index + 1)
        {
            if (outSet)
                *outSet = s;
            if (outSubset)
                *outSubset = index - running;
            return;
        }
        running += n;
    }
}

int DrillSetListSingleton::GetStopIndex(int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    const DrillSet* drillSet = prv_FindSet(set);
    if (!drillSet)
        return 0;
    // The stop number within the set, plus the stops of the sets before it. The loop needs no
    // upper bound because the set was found above.
    int index = drillSet->GetStopNumber(subset);
    for (int s = 1; s < set; ++s)
        index += sets[static_cast<size_t>(s - 1)]->GetNumberOfStops();
    return index;
}

void DrillSetListSingleton::GetSetAndSubsetFromStopIndex(int index, int* outSet, int* outSubset) const
{
    int running = 0;
    for (int s = 1; s <= GetNumberOfSets(); ++s)
    {
        const DrillSet* drillSet = sets[static_cast<size_t>(s - 1)];
        const int n = drillSet->GetNumberOfStops();
        if (running + n >= index + 1)
        {
            int subset = 0;
            // The remainder is a stop number within this set, not a subset number, so the set has
            // to translate it. As in GetSetAndSubsetFromIndex, an index past the end leaves the
            // outputs unwritten.
            drillSet->GetSubsetAtStop(index - running, &subset);
            if (outSet)
                *outSet = s;
            if (outSubset)
                *outSubset = subset;
            return;
        }
        running += n;
    }
}

// The merge choice comes from the window services here, not from the global settings that
// SettingsMergeSubsetHalts reads. With halts not merged, each subset counts as a stop.
int DrillSetListSingleton::GetNumberOfStops() const
{
    // Without a print-layout page the page's default holds: halts are merged.
    if (!GetWindowServices().GetMergeHalts())
        return GetTotalNumberOfSubsets();
    int stops = 0;
    for (const DrillSet* set : sets)
        stops += set->GetNumberOfStops();
    return stops;
}

int DrillSetListSingleton::CountStopsBetween(const DrillLocation& a, const DrillLocation& b) const
{
    DrillLocation at(a);
    int n = 0;
    while (at < b)
    {
        // Counts the place being left; b itself is added at the return, so both ends are included.
        // For a stop, a halt and a stop the loop reaches 1 and the return makes it 2.
        if (!prv_IsHalt(at.GetSet(), at.GetSubset()))
            ++n;
        const DrillLocation before(at);
        MoveLocationToNextSubset(at);
        // The end of the drill leaves the location where it was. Without this test a b beyond the
        // last subset would never be reached and the loop would not end.
        if (at == before)
            break;
    }
    return n + (prv_IsHalt(b.GetSet(), b.GetSubset()) ? 0 : 1);
}

int DrillSetListSingleton::CountSubsetsBetween(const DrillLocation& a, const DrillLocation& b) const
{
    DrillLocation at(a);
    // Starts at 1 because the subset of a is counted as well: equal locations give 1, neighbouring
    // subsets 2.
    int n = 1;
    while (at < b)
    {
        const DrillLocation before(at);
        MoveLocationToNextSubset(at);
        if (at == before)
            break;
        ++n;
    }
    return n;
}

int DrillSetListSingleton::UpdateHalts()
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // Stops short of the last set, whose halt flags stay as they are.
    for (int s = 1; s < GetNumberOfSets(); ++s)
    {
        DrillSet* drillSet = sets[static_cast<size_t>(s - 1)];
        // Without a roster there is nobody who moves, so each subset visited is marked as a halt.
        for (int ss = 0; ss < drillSet->GetNumberOfSubsets(); ++ss)
            drillSet->GetSubset(ss)->SetIsHalt(roster ? roster->AllStandStillIn(s, ss) : true);
    }
    // The number of sets in the drill, not the number of flags changed.
    return GetNumberOfSets();
}

// ---------------------------------------------------------------------------------------------
// Labels

wxString DrillSetListSingleton::GetSubsetLabel(int set, int subset, bool withPrefix)
{
    prv_ResolveCurrent(set, subset);
    // Subset 0 goes by its set's number alone and has no label of its own.
    if (subset == 0 || !IsValidSubset(set, subset))
        return wxString();
    wxString label = withPrefix ? wxString(_(" Subset ")) : wxString();
    const DrillSet* drillSet = prv_FindSet(set);
    // Halts get the word, other subsets a letter from their stop number: 1 gives 'A' and 2 gives
    // 'B'.
    if (drillSet->GetSubset(subset)->IsHalt())
        label += _("Halt");
    else
        label += wxUniChar(static_cast<unsigned>('A' - 1 + drillSet->GetStopNumber(subset)));
    return label;
}

wxString DrillSetListSingleton::GetSetLabel(int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    // Made at every count of a playback: the number printed into a buffer, not formatted.
    wchar_t number[16];
    // A negative length reports a failed print; the next line then makes the number part empty
    // instead of turning it into a huge size. Display number 12 with stop number 2 gives "12B".
    const int length = std::swprintf(number, std::size(number), L"%i", GetDisplaySetNumber(set));
    wxString label(number, static_cast<size_t>(std::max(length, 0)));
    if (subset != 0)
        label += GetSubsetLabel(set, subset, false);
    return label;
}

wxString DrillSetListSingleton::GetRehearsalMarkLabel(int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    if (sets.empty())
        return "[" + _("Top") + "]";
    // An unknown place is labelled as the last subset of the drill. The empty list has to be dealt
    // with before this, since sets.back() needs a set.
    if (!IsValidSubset(set, subset))
    {
        set = GetNumberOfSets();
        subset = sets.back()->GetNumberOfSubsets() - 1;
    }
    const Subset* target = prv_FindSet(set)->GetSubset(subset);
    // A text set on the subset itself wins over the counted letter, and the marks before it are
    // then not counted.
    if (const auto text = target->GetRehearsalMarkOverride())
        return "[" + *text + "]";

    // Starting at -1 gives the first mark index 0, the letter 'A'. Marks are counted up to and
    // including the target, so a subset without its own mark shows the latest one before it; still
    // -1 afterwards means no mark so far.
    int m = -1;
    for (int s = 1; s <= set; ++s)
    {
        const DrillSet* drillSet = sets[static_cast<size_t>(s - 1)];
        const int last = (s == set) ? subset : drillSet->GetNumberOfSubsets() - 1;
        for (int ss = 0; ss <= last; ++ss)
            m += drillSet->GetSubset(ss)->HasRehearsalMark() ? 1 : 0;
    }
    if (m == -1)
        return "[" + _("Top") + "]";

    int firstLetter = 'A';
    if (const ProductionSegment* segment = GetCurrentProductionSegment())
        firstLetter = segment->GetStartingRehearsalMarkLetter();
    // Shifts the letters to the segment's starting letter: with 'C' the first mark becomes 0 + 2,
    // again 'C'. The lower bound keeps a starting letter before 'A' from giving a character
    // outside the alphabet.
    m = std::max(m + firstLetter - 'A', 0);
    wxString prefix;
    for (int c = 0; m > 25; ++c)
    {
        m -= 26;
        prefix += wxUniChar(static_cast<unsigned>('A' + c));
    }
    return "[" + prefix + wxUniChar(static_cast<unsigned>('A' + m)) + "]";
}

bool DrillSetListSingleton::HasRehearsalMark(int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    // An unknown subset is answered with false and logged for debugging only, not as an error.
    if (!IsValidSubset(set, subset))
    {
        ZLOG_DEBUG("DrillSetListSingleton::HasRehearsalMark", "DLS::HasRehearsalMark: Subset doesn't exist set=%i, subset=%i",
                   set, subset);
        return false;
    }
    return prv_FindSet(set)->GetSubset(subset)->HasRehearsalMark();
}

wxString DrillSetListSingleton::GetMusicalMeasures(int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    // An unknown set or subset gives an empty text, without a log entry.
    return IsValidSubset(set, subset) ? prv_FindSet(set)->GetSubset(subset)->GetMusicalMeasures() : wxString();
}
