/*
 * Staggers a move by giving performers holds at its start and end, group by group.
 * BuildDepartureOrder and then BuildArrivalOrder fill the two performer lists, the second often
 * derived from the first, and RecalculateGroups fits group counts and sizes to the performers and
 * counts at hand. CreateCascadeCommand records an undo step, clears old holds and calls
 * ApplyCascade, which walks the lists as they stand, so they must be built beforehand. The
 * settings changed by RecalculateGroups are the same members that ApplyCascade reads.
 */
#include "tools/paths/ToolCascade.h"

#include <algorithm>
#include <ctime>
#include <random>

#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "tools/paths/ToolCascadePanel.h"
#include "undo/UAChangePath.h"
#include "undo/UndoSingleton.h"

namespace toolcascade_detail
{
// What the distance order compares, read once per performer.
struct DistanceKey
{
    // Compared first; y and then x only break ties between equal lengths.
    float length = 0.0f;
    float y = 0.0f;
    float x = 0.0f;
};

DistanceKey KeyOf(const Performer& performer, int set, int subset)
{
    const VECTOR3 start = performer.GetPositionAtSubset(set, subset);
    return DistanceKey{performer.GetLengthOfPathForSet(set, subset), start.v[1], start.v[0]};
}

// a comes before b; any comparison with a value that is not a number is false.
bool Before(const DistanceKey& a, const DistanceKey& b)
{
    // The longer path comes first: 12 before 8. With equal lengths a y of 5 comes before a y of 3.
    if (a.length != b.length)
        return a.length > b.length;
    if (a.y != b.y)
        return a.y > b.y;
    return a.x > b.x;
}

// Keeps divisors and group counts positive where a setting or an integer division gives 0 or less.
int AtLeastOne(int value)
{
    return std::max(1, value);
}
} // namespace toolcascade_detail

ToolCascade::ToolCascade() : Tool(false)
{
}

ToolCascade::~ToolCascade() = default;

ToolPanel* ToolCascade::CreateToolPanel(wxWindow* parent)
{
    auto* created = new ToolCascadePanel(parent);
    SetPanel(created);
    created->SetCascadeTool(this);
    // Makes the next RecalculateGroups fit the departure groups first.
    lastChangedId = kChangedDepartureGroups;
    created->UpdateToolDisplay();
    return created;
}

// Keeps the selection's order. Sets count from 1 here, and a null selection gives an empty list.
// The sorting code relies on null performers having been dropped.
ToolCascade::PerformerList ToolCascade::prv_Members(Group* selection, int set)
{
    PerformerList members;
    if (selection == nullptr)
        return members;
    members.reserve(static_cast<std::size_t>(selection->GetSize()));
    for (int i = 0; i < selection->GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = selection->GetPerformerAt(i);
        // A performer without data for the set has no move to cascade there.
        if (performer && set >= 1 && set <= performer->GetNumberOfSets())
            members.push_back(std::move(performer));
    }
    return members;
}

bool ToolCascade::CompareByDistance(std::shared_ptr<Performer> a, std::shared_ptr<Performer> b, int set, int subset)
{
    if (!a || !b)
        return false;
    // Reads both keys on each call, whereas prv_SortByDistance reads them once per performer.
    return toolcascade_detail::Before(toolcascade_detail::KeyOf(*a, set, subset),
                                      toolcascade_detail::KeyOf(*b, set, subset));
}

void ToolCascade::prv_SortByDistance(PerformerList& list, int set, int subset, bool reversed)
{
    using toolcascade_detail::DistanceKey;
    std::vector<std::pair<DistanceKey, std::shared_ptr<Performer>>> keyed;
    keyed.reserve(list.size());
    // std::move is only a cast at this point; the pointer is moved inside emplace_back, after
    // KeyOf has read the performer.
    for (std::shared_ptr<Performer>& performer : list)
        keyed.emplace_back(toolcascade_detail::KeyOf(*performer, set, subset), std::move(performer));
    std::stable_sort(keyed.begin(), keyed.end(), [reversed](const auto& a, const auto& b) {
        // Reversing swaps the operands instead of turning the sorted list round, so with the
        // stable sort equal keys keep their earlier order in both directions.
        return reversed ? toolcascade_detail::Before(b.first, a.first) : toolcascade_detail::Before(a.first, b.first);
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        list[i] = std::move(keyed[i].second);
}

void ToolCascade::prv_Shuffle(PerformerList& list)
{
    // Seeded with the time in whole seconds: two shuffles in one second agree.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(std::time(nullptr)));
    std::shuffle(list.begin(), list.end(), generator);
}

void ToolCascade::BuildDepartureOrder(Group* selection, int set, int subset)
{
    departurePerformers = prv_Members(selection, set);
    switch (departureOrder)
    {
    case kDepartReverse:
        std::reverse(departurePerformers.begin(), departurePerformers.end());
        break;
    case kDepartByDistance:
        prv_SortByDistance(departurePerformers, set, subset, false);
        break;
    case kDepartRandom:
        prv_Shuffle(departurePerformers);
        break;
    // Selection order needs no work, as prv_Members already delivers it.
    default:
        break;
    }
}

// Reads departurePerformers for the matching and reversed step-off orders, so BuildDepartureOrder
// must have run for the same selection and subset.
void ToolCascade::BuildArrivalOrder(Group* selection, int set, int subset)
{
    if (ArrivalMatchesDeparture())
    {
        arrivalPerformers = departurePerformers;
        return;
    }
    if (arrivalOrder == kArriveReverseStepoff)
    {
        // Reverses the order actually used for leaving, which also covers a shuffled one.
        arrivalPerformers.assign(departurePerformers.rbegin(), departurePerformers.rend());
        return;
    }
    arrivalPerformers = prv_Members(selection, set);
    switch (arrivalOrder)
    {
    case kArriveReverse:
        std::reverse(arrivalPerformers.begin(), arrivalPerformers.end());
        break;
    case kArriveByDistance:
        // Shortest path first. This is not reached when departure is by distance too, since that
        // pair counts as a match and copies the departure list.
        prv_SortByDistance(arrivalPerformers, set, subset, true);
        break;
    case kArriveRandom:
        prv_Shuffle(arrivalPerformers);
        break;
    default:
        break;
    }
}

bool ToolCascade::ArrivalMatchesDeparture() const
{
    // Two random orders are not treated as a match; each list is then shuffled by its own call.
    return arrivalOrder == kArriveMatchStepoff ||
           (departureOrder == kDepartSelection && arrivalOrder == kArriveSelection) ||
           (departureOrder == kDepartReverse && arrivalOrder == kArriveReverse) ||
           (departureOrder == kDepartByDistance && arrivalOrder == kArriveByDistance);
}

// Gives the earliest count RecalculateGroups allows for the first halt. With a first step-off on
// count 1, a spacing of 2 and 4 groups, step-offs fall on 1, 3, 5 and 7. In matching order the
// result is 3, one spacing after the first group leaves; otherwise it is 9, one spacing after the
// last.
int ToolCascade::GetLastDepartureCount() const
{
    if (ArrivalMatchesDeparture())
        return firstGroupLeavesOnCount + countsBetweenStepoffs;
    return firstGroupLeavesOnCount + countsBetweenStepoffs * departureNumberOfGroups;
}

void ToolCascade::RecalculateGroups(int n, int counts)
{
    using toolcascade_detail::AtLeastOne;
    const int between = AtLeastOne(countsBetweenStepoffs);
    const int betweenArrivals = AtLeastOne(countsBetweenArrival);
    // With 16 counts, a first step-off on 1 and a spacing of 2, (16 - 1 + 1) / 2 + 1 gives at most
    // 9 groups.
    const int maxDepartureGroups = AtLeastOne((counts - firstGroupLeavesOnCount + 1) / between + 1);
    const int maxArrivalGroups = AtLeastOne((counts - firstGroupArrivesOnCount + 2) / betweenArrivals + 1);
    switch (lastChangedId)
    {
    case kChangedFirstDeparture:
    case kChangedDepartureGroups:
        // The request is cut to what fits the counts and the performers: 12 groups wanted, 9
        // possible and 20 performers give 9 groups of 20 / 9 = 2, and ApplyCascade puts the
        // remaining 4 in the last group.
        departureNumberOfGroups = AtLeastOne(std::min({departureNumberOfGroups, maxDepartureGroups, n}));
        departureGroupSize = n / departureNumberOfGroups;
        break;
    case kChangedFirstArrival:
    case kChangedArrivalGroups:
        arrivalNumberOfGroups = AtLeastOne(std::min({arrivalNumberOfGroups, maxArrivalGroups, n}));
        arrivalGroupSize = n / arrivalNumberOfGroups;
        break;
    case kChangedDepartureSize:
        // The groups before the last must leave someone for it. With 20 performers, 5 groups and a
        // size of 6, four groups would need 24, so the size drops to 20 / 4 - 1 = 4.
        if (n <= (departureNumberOfGroups - 1) * departureGroupSize)
            departureGroupSize = n / (departureNumberOfGroups - 1) - 1;
        if (departureGroupSize > n)
            departureGroupSize = n;
        break;
    case kChangedArrivalSize:
        if (n <= (arrivalNumberOfGroups - 1) * arrivalGroupSize)
            arrivalGroupSize = n / (arrivalNumberOfGroups - 1) - 1;
        if (arrivalGroupSize > n)
            arrivalGroupSize = n;
        break;
    case kChangedDepartureSpacing:
        // A new spacing uses as many groups as the counts allow. If that exceeds the performers,
        // the size divides to 0 and is raised to 1 below.
        departureNumberOfGroups = maxDepartureGroups;
        departureGroupSize = n / departureNumberOfGroups;
        break;
    case kChangedArrivalSpacing:
        arrivalNumberOfGroups = maxArrivalGroups;
        arrivalGroupSize = n / arrivalNumberOfGroups;
        break;
    case kChangedSelection:
        departureNumberOfGroups = 1;
        departureGroupSize = n;
        arrivalNumberOfGroups = 1;
        arrivalGroupSize = n;
        break;
    default:
        break;
    }
    arrivalGroupSize = AtLeastOne(arrivalGroupSize);
    departureGroupSize = AtLeastOne(departureGroupSize);
    if (arrivalEnabled && departureEnabled && firstGroupArrivesOnCount < GetLastDepartureCount())
    {
        // The first halt comes after the last step-off, but never past the end of the move.
        firstGroupArrivesOnCount = std::min(GetLastDepartureCount(), counts + 1);
        // The later start leaves fewer counts, so the arrival groups are worked out afresh: first
        // halt on 9 of 16 with a spacing of 2 gives (16 - 9 + 2) / 2 + 1 = 5, or n if smaller.
        arrivalNumberOfGroups =
            AtLeastOne(std::min((counts - firstGroupArrivesOnCount + 2) / betweenArrivals + 1, n));
        arrivalGroupSize = n / arrivalNumberOfGroups;
    }
    // Marks the change as handled, so another call does not refit the groups until a setting
    // changes.
    lastChangedId = kRecalculated;
}

void ToolCascade::ClearCascade(int set, int subset, Group* selection)
{
    for (const std::shared_ptr<Performer>& performer : prv_Members(selection, set))
        performer->RemoveSubholdsOfSubset(set, subset);
}

// Writes holds only for the enabled halves; holds of a disabled half are left as they were.
void ToolCascade::ApplyCascade(int set, int subset, int counts)
{
    if (departureEnabled)
    {
        const int size = static_cast<int>(departurePerformers.size());
        int remaining = size;
        int groupsLeft = departureNumberOfGroups;
        int hold = 0;
        bool first = true;
        for (int i = 0; i < size;)
        {
            int take = remaining;
            if (groupsLeft > 1)
            {
                // Groups before the last take the set size and the last takes the rest: 10
                // performers in 3 groups of 3 split into 3, 3 and 4. At least one is taken, so the
                // loop moves on.
                take = std::max(1, departureGroupSize);
                remaining -= take;
            }
            --groupsLeft;
            // Leaving on count 1 means a hold of 0; with a spacing of 2 the next groups hold for 2
            // and 4 counts.
            hold = first || hold < 0 ? firstGroupLeavesOnCount - 1 : hold + countsBetweenStepoffs;
            first = false;
            for (int k = 0; k < take && i < size; ++k, ++i)
                departurePerformers[static_cast<std::size_t>(i)]->SetStartSubholdCounts(set, subset, hold);
        }
    }
    if (arrivalEnabled)
    {
        const int size = static_cast<int>(arrivalPerformers.size());
        int remaining = size;
        int groupsLeft = arrivalNumberOfGroups;
        // An end hold is counted back from the end of the move: arriving on 13 of 16 gives 16 + 1
        // - 13 = 4.
        int hold = counts + 1 - firstGroupArrivesOnCount;
        bool first = true;
        for (int i = 0; i < size;)
        {
            int take = remaining;
            if (groupsLeft > 1)
            {
                // Each share is taken from what is left, which spreads the remainder: 10
                // performers in 4 groups become 2, 2, 3 and 3.
                take = remaining / groupsLeft;
                remaining -= take;
            }
            // A share of none still holds the performer that opened the group.
            take = std::max(1, take);
            --groupsLeft;
            if (!first)
                hold = std::max(0, hold - countsBetweenArrival);
            first = false;
            for (int k = 0; k < take && i < size; ++k, ++i)
                arrivalPerformers[static_cast<std::size_t>(i)]->SetEndSubholdCounts(set, subset, hold);
        }
    }
}

void ToolCascade::CreateCascadeCommand()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const int counts = sets->GetCountsForSubset(set, subset);
    PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false);
    if (selection == nullptr)
        return;
    UndoAction* action = nullptr;
    if (UndoSingleton* undo = GetUndoSingleton())
    {
        // Created before any path changes and closed by StepDone after the last one, so clearing
        // and applying form a single undo step.
        action = new UAChangePath(set, subset, selection);
        undo->AddUndo(action);
    }
    const PerformerList members = prv_Members(selection, set);
    // Old holds must go first, because ApplyCascade would not overwrite those of a half that is
    // now switched off.
    if (std::any_of(members.begin(), members.end(),
                    [&](const std::shared_ptr<Performer>& p) { return p->SubsetHasSubhold(set, subset); }))
        ClearCascade(set, subset, selection);
    ApplyCascade(set, subset, counts);
    if (action)
        action->StepDone();
}

void ToolCascade::ClearCascadeCommand()
{
    int subset = 0;
    const int set = DrillSetListSingleton::Instance()->GetCurrentSet(&subset);
    PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false);
    if (selection == nullptr)
        return;
    // Clearing changes the same paths as a cascade: one undo step of its own.
    UndoAction* action = nullptr;
    if (UndoSingleton* undo = GetUndoSingleton())
    {
        action = new UAChangePath(set, subset, selection);
        undo->AddUndo(action);
    }
    // Does not look at departureEnabled or arrivalEnabled, and leaves the order lists and group
    // settings for the next cascade.
    ClearCascade(set, subset, selection);
    if (action)
        action->StepDone();
}
