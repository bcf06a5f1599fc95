#include "drill/DrillSetListSingleton.h"

#include "drill/BullPen.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <limits>

#include <wx/intl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "drill/DrillSet.h"
#include "drill/ObjectGroup.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "forms/FormPod.h"
#include "forms/WidgetExpand.h"
#include "forms/WidgetRotate.h"
#include "forms/WidgetSlant.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ToolModeIds.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"

namespace
{
bool RosterIsPlaying()
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    return roster && roster->IsPlaying();
}

// Playback moves the location (its steps, a loop's next round, the count a stop keeps).
bool PlaybackMovesLocation()
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    return roster && roster->IsPlaybackMovingLocation();
}

bool SettingsAutoScroll()
{
    GlobalSettings* settings = GlobalSettings::Instance();
    return settings && settings->GetAutoScroll();
}

// The status texts of a count are made at every count of a playback: each is written into one
// string from numbers printed into a buffer, not from formatted pieces joined one by one.
wxString SetCountText(const wxString& setLabel, int count, int total)
{
    wchar_t counts[32];
    const int length = std::swprintf(counts, std::size(counts), L"%i/%i", count, total);
    wxString text(_("Set: "));
    text.reserve(text.length() + setLabel.length() + 24);
    text += setLabel;
    text += _("         Count: ");
    if (length > 0)
        text.append(counts, static_cast<size_t>(length));
    return text;
}

// The time as minutes (two digits at least), seconds and milliseconds, then the tempo. Count 0 of
// set 1 falls a count before set 1's time, which the drill's time starts from: a time before that
// start (where playback starts, and starts again when it loops) reads as the start.
wxString TimeText(long long milliseconds, float tempo)
{
    const long long span = std::max(milliseconds, 0LL);
    wchar_t time[48];
    const int timeLength = std::swprintf(time, std::size(time), L"%02lld:%02lld:%03lld", span / 60000,
                                         span / 1000 % 60, span % 1000);
    wchar_t tempoText[48];
    const int tempoLength = std::swprintf(tempoText, std::size(tempoText), L"%3.1f", static_cast<double>(tempo));
    wxString text;
    text.reserve(40);
    if (timeLength > 0)
        text.append(time, static_cast<size_t>(timeLength));
    text += L"   ";
    text += _("Tempo:");
    text += L' ';
    if (tempoLength > 0)
        text.append(tempoText, static_cast<size_t>(tempoLength));
    return text;
}
} // namespace

DrillSetListSingleton* DrillSetListSingleton::instance = nullptr;

DrillSetListSingleton* DrillSetListSingleton::Instance()
{
    if (!instance)
        instance = new DrillSetListSingleton();
    return instance;
}

DrillSetListSingleton* DrillSetListSingleton::ExistingInstance()
{
    return instance;
}

void DrillSetListSingleton::DestroyInstance()
{
    delete instance;
    instance = nullptr;
}

DrillSetListSingleton::DrillSetListSingleton()
    : formSelection(std::make_unique<FormPod>()),
      formCopy(std::make_unique<FormPod>()),
      rotateWidget(std::make_unique<WidgetRotate>()),
      expandWidget(std::make_unique<WidgetExpand>()),
      slantWidget(std::make_unique<WidgetSlant>())
{
    sets.reserve(32);
    formSelection->GetGroup()->SetName("FORM_SELECTION");
    formSelection->GetGroup()->SetShouldPop(false);
    formCopy->GetGroup()->SetName("FORM COPY");
    formCopy->GetGroup()->SetFullDelete(true);
}

TimelineModel& DrillSetListSingleton::GetTimelineModel()
{
    if (!timelineModel)
        timelineModel = std::make_unique<TimelineModel>();
    return *timelineModel;
}

DrillSetListSingleton::~DrillSetListSingleton()
{
    // ClearSetList normally emptied the list already.
    prv_DeleteAllSets();
}

void DrillSetListSingleton::prv_DeleteAllSets()
{
    // The sets leave the list before they go: what their groups' members ask of the drill's groups
    // meanwhile (GroupNames.h) finds no set half destroyed.
    std::vector<DrillSet*> leaving;
    leaving.swap(sets);
    for (DrillSet* set : leaving)
        delete set;
}

void DrillSetListSingleton::ClearSetList()
{
    SetStartingSet(1);
    DeSelectAllForms();
    prv_DeleteAllSets();
    // The location of the sets that are gone means nothing in the sets that come next.
    currentSet = 1;
    currentCount = 0;
    nextSet = 1;
    nextCount = 0;
}

// ---------------------------------------------------------------------------------------------
// Sets and the current location

DrillSet* DrillSetListSingleton::prv_FindSet(int set) const
{
    if (set < 1 || set > GetNumberOfSets())
        return nullptr;
    return sets[static_cast<size_t>(set - 1)];
}

void DrillSetListSingleton::prv_ResolveCurrent(int& set, int& subset) const
{
    if (set == -1)
    {
        int current = 0;
        set = GetCurrentSet(&current);
        if (subset == -1)
            subset = current;
    }
    else if (subset == -1)
    {
        const DrillSet* drillSet = prv_FindSet(set);
        subset = drillSet ? drillSet->GetCurrentSubset() : 0;
    }
}

bool DrillSetListSingleton::prv_IsHalt(int set, int subset) const
{
    const DrillSet* drillSet = prv_FindSet(set);
    return drillSet && drillSet->IsValidSubset(subset) && drillSet->GetSubset(subset)->IsHalt();
}

DrillSet* DrillSetListSingleton::GetDrillSetAt(int n)
{
    if (n <= 0)
        n = GetCurrentSet();
    n = std::min(n, GetNumberOfSets());
    if (sets.empty())
    {
        ZLOG_ERROR("DrillSetListSingleton::GetDrillSetAt", "DLS::GetDrillSetAt() Set list was EMPTY! This should never happen.");
        ZLOG_WARNING("DrillSetListSingleton::GetDrillSetAt", "DLS::GetDrillSetAt %i", n);
        ZLOG_WARNING("DrillSetListSingleton::GetDrillSetAt", "DLS::GetDrillSetAt Size %i", GetNumberOfSets());
        AddNewSet(8, -1, true, false);
        n = 1;
    }
    return sets[static_cast<size_t>(n - 1)];
}

Subset* DrillSetListSingleton::GetSubset(int set, int subset)
{
    return GetDrillSetAt(set)->GetSubset(subset);
}

Subset* DrillSetListSingleton::GetSubsetAt(const DrillLocation& location)
{
    return GetSubset(location.GetSet(), location.GetSubset());
}

bool DrillSetListSingleton::IsValidSubset(int set, int subset) const
{
    const DrillSet* drillSet = prv_FindSet(set);
    return drillSet && drillSet->IsValidSubset(subset);
}

int DrillSetListSingleton::GetCurrentSet(int* subset) const
{
    const DrillSet* drillSet = prv_FindSet(currentSet);
    if (!drillSet)
    {
        ZLOG_ERROR("DrillSetListSingleton::GetCurrentSet", "DrillSetListSingleton::GetCurrentSet: out of range. currentSet=%i",
                   currentSet);
        return 1;
    }
    if (subset)
        *subset = drillSet->GetCurrentSubset();
    return currentSet;
}

DrillLocation DrillSetListSingleton::GetCurrentLocation() const
{
    int subset = 0;
    const int set = GetCurrentSet(&subset);
    return DrillLocation(set, currentCount, subset);
}

DrillCount DrillSetListSingleton::GetDrillCountAt(int set, int count) const
{
    DrillCount at;
    at.set = set;
    at.count = count;
    prv_NextCount(set, count, &at.nextSet, &at.nextCount);
    const DrillSet* drillSet = prv_FindSet(set);
    at.setCounts = drillSet ? drillSet->GetCounts() : -1;
    at.msPerCount = DrillCount::MsPerCount(drillSet ? drillSet->GetTempo() : 0.0f);
    const DrillSet* next = at.nextSet == set ? drillSet : prv_FindSet(at.nextSet);
    at.nextMsPerCount = DrillCount::MsPerCount(next ? next->GetTempo() : 0.0f);
    return at;
}

void DrillSetListSingleton::prv_NextCount(int set, int count, int* nextSetOut, int* nextCountOut) const
{
    const DrillSet* drillSet = set < GetNumberOfSets() ? prv_FindSet(set) : nullptr;
    const int total = drillSet ? drillSet->GetCounts() : 0;
    if (drillSet && count >= 0 && count + 1 < total)
    {
        *nextSetOut = set;
        *nextCountOut = count + 1;
    }
    else if (drillSet && count >= 0 && count < total)
    {
        *nextSetOut = set + 1;
        *nextCountOut = 0;
    }
    else
    {
        *nextSetOut = set;
        *nextCountOut = 0;
    }
}

DrillCount DrillSetListSingleton::GetCurrentDrillCount() const
{
    return GetDrillCountAt(currentSet, currentCount);
}

void DrillSetListSingleton::SetCurrentSetAndCount(int set, int count)
{
    if (set == 0)
    {
        ZLOG_ERROR("DrillSetListSingleton::SetCurrentSetAndCount",
                   "DrillSetListSingleton::SetCurrentSetAndCount: _currentSet should never be 0.");
        set = 1;
    }
    WindowServices& windows = GetWindowServices();
    // A busy tool holds the user's moves back, not playback's.
    if (windows.IsToolBusy() && !PlaybackMovesLocation())
    {
        wxBell();
        set = currentSet;
        count = currentCount;
    }
    if (sets.empty())
        GetDrillSetAt(1);

    int oldSubset = 0;
    const int oldSet = GetCurrentSet(&oldSubset);
    const bool playing = RosterIsPlaying();

    DeSelectAllForms();

    currentSet = std::clamp(set, 1, GetNumberOfSets());
    DrillSet* drillSet = sets[static_cast<size_t>(currentSet - 1)];
    const int total = drillSet->GetCounts();

    int subset = 0;
    if (currentSet < GetNumberOfSets() && count >= 0 && count < total)
    {
        drillSet->GetCountInSubset(count, &subset);
        currentCount = count;
        prv_NextCount(currentSet, count, &nextSet, &nextCount);
    }
    else
    {
        currentCount = 0;
        nextCount = 0;
        nextSet = currentSet;
    }

    const bool moved = oldSet != currentSet || oldSubset != subset;
    if (!playing && moved)
        drillSet->DeSelectAllForms("");
    drillSet->SetCurrentSubset(subset);

    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    if (roster)
    {
        // One pass gives every performer the count's event state and its place there.
        roster->ApplyDrillCount(GetCurrentDrillCount(), playing);
    }

    prv_ShowLocationOnTimeline();

    SetSetCountText(SetCountText(GetSetLabel(currentSet, subset), currentCount, total));
    SetTimeText(TimeText(GetTimelineModel().GetCurrentTime(), drillSet->GetTempo()));

    if (!playing)
    {
        windows.UpdateToolDisplay();
        if (moved && roster)
            roster->UpdateSelectionWidgets(true, true);
    }

    windows.ShowSetOnPrintPage(currentSet);
}

void DrillSetListSingleton::ShowCurrentLocation()
{
    int subset = 0;
    const int set = GetCurrentSet(&subset);
    const DrillSet* drillSet = prv_FindSet(set);
    if (!drillSet)
        return;
    SetSetCountText(SetCountText(GetSetLabel(set, subset), currentCount, drillSet->GetCounts()));
    if (!RosterIsPlaying())
        GetWindowServices().UpdateToolDisplay();
}

bool DrillSetListSingleton::SetCurrentSetAndSubset(int set, int subset, int countInSubset)
{
    prv_ResolveCurrent(set, subset);
    if (!IsValidSubset(set, subset))
        return false;
    SetCurrentSetAndCount(set, GetSetCountForSubset(set, subset, countInSubset));
    return true;
}

void DrillSetListSingleton::SetCurrentCountInSubset(int count)
{
    int subset = 0;
    const int set = GetCurrentSet(&subset);
    SetCurrentSetAndCount(set, GetSetCountForSubset(set, subset, count));
}

void DrillSetListSingleton::MoveToNextCount()
{
    if (currentCount + 1 < GetCountsForSet(currentSet))
        SetCurrentSetAndCount(currentSet, currentCount + 1);
    else
        SetCurrentSetAndCount(currentSet + 1, 0);
    GetTimelineModel().AutoScroll();
}

void DrillSetListSingleton::MoveToPreviousCount()
{
    if (currentCount > 0)
        SetCurrentSetAndCount(currentSet, currentCount - 1);
    else if (currentSet > 1)
        SetCurrentSetAndCount(currentSet - 1, GetCountsForSet(currentSet - 1) - 1);
    GetTimelineModel().AutoScroll();
}

// ---------------------------------------------------------------------------------------------
// Tempo and counts of a set

void DrillSetListSingleton::SetTempoForSet(float tempo, int set)
{
    tempo = std::clamp(tempo, DrillSet::kMinTempo, DrillSet::kMaxTempo);
    if (set == -1)
        set = GetCurrentSet();
    if (DrillSet* drillSet = prv_FindSet(set))
        drillSet->SetTempo(tempo);
    RefreshTimeline();
}

void DrillSetListSingleton::SetCountsForSet(int set, int counts)
{
    if (set < 1 || set > GetNumberOfSets())
        set = GetCurrentSet();
    DrillSet* drillSet = prv_FindSet(set);
    if (!drillSet)
        return;
    drillSet->SetCounts(counts);
    // The set may keep more than asked (a last subset keeps at least one count).
    const int stored = drillSet->GetCounts();
    if (setTimes.IsUsingMusicTempo())
        GetTimelineModel().CalculateTempoForSet(set);
    if (PerformerListSingleton* roster = PerformerListSingleton::Instance())
        roster->RecalculatePathsForSet(set, stored);
    if (set == currentSet && currentCount >= stored)
        SetCurrentSetAndCount(set, stored - 1);
    RefreshTimeline();
}

void DrillSetListSingleton::MoveSubsetStart(int newStart, int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    DrillSet* drillSet = prv_FindSet(set);
    if (!drillSet || subset < 1 || !drillSet->IsValidSubset(subset))
        return;
    const int delta = newStart - drillSet->GetSetCount(subset, 0);
    Subset* previous = drillSet->GetSubset(subset - 1);
    Subset* moved = drillSet->GetSubset(subset);
    previous->SetCounts(previous->GetCounts() + delta);
    moved->SetCounts(moved->GetCounts() - delta);
    SetCurrentSetAndSubset(set, subset, 0);
}

int DrillSetListSingleton::SplitSubsetAt(int set, int count)
{
    if (set == -1)
        set = GetCurrentSet();
    DrillSet* drillSet = prv_FindSet(set);
    return drillSet ? drillSet->SplitSubsetAt(count) : 0;
}

bool DrillSetListSingleton::IsSubsetStart(int set, int count)
{
    if (set == -1)
        set = GetCurrentSet();
    if (count == -1)
        count = currentCount;
    const DrillSet* drillSet = prv_FindSet(set);
    return drillSet && drillSet->IsSubsetStart(count);
}

// ---------------------------------------------------------------------------------------------
// Set structure

namespace
{
// A set whose first subset was just made holds no forms there: its performers' records of that
// subset name none (the bull-pen row, held by set 1, stays).
void LeaveFormsOfNewFirstSubset(int set)
{
    for (const auto& performer : PerformerListSingleton::GetPerformers())
    {
        if (set < 1 || set > performer->GetNumberOfSets())
            continue;
        const std::string form = performer->GetSetData(set)->GetFormName(0);
        if (!form.empty() && form.rfind("BullPen", 0) != 0)
            performer->RemoveForm(set, 0);
    }
}
} // namespace

DrillSet* DrillSetListSingleton::prv_InsertNewSet(int set)
{
    const DrillSet* model = prv_FindSet(set > 1 ? set - 1 : 1);
    auto* drillSet = new DrillSet();
    int counts = Subset::kDefaultCounts;
    if (model)
    {
        counts = model->GetCounts();
        drillSet->SetTempo(model->GetTempo());
    }
    // The page view of the set pushed along; a set added after the last one takes the view of the
    // set before it, so that its page shows the field as that set's does, not the view of a
    // subset never placed on a page.
    const DrillSet* neighbour = prv_FindSet(set);
    if (neighbour == nullptr)
        neighbour = model;
    if (neighbour != nullptr)
    {
        drillSet->GetSubset(0)->SetPrintUserScale(neighbour->GetSubset(0)->GetPrintUserScale());
        drillSet->GetSubset(0)->SetPrintOrigin(neighbour->GetSubset(0)->GetPrintOrigin());
    }
    drillSet->SetCounts(counts);
    sets.insert(sets.begin() + (set - 1), drillSet);
    return drillSet;
}

void DrillSetListSingleton::AddNewSet(int counts, int set, bool insertForPerformers, bool append)
{
    if (sets.empty() || append)
    {
        auto* drillSet = new DrillSet();
        drillSet->SetCounts(counts);
        sets.push_back(drillSet);
        return;
    }
    if (set < 0)
        set = GetCurrentSet();
    set = std::clamp(set, 1, GetNumberOfSets() + 1);
    ZLOG_STATUS("DrillSetListSingleton::AddNewSet", "DLS::AddNewSet counts=%i, set=%i", counts, set);

    DrillSet* drillSet = prv_InsertNewSet(set);
    const int newCounts = drillSet->GetCounts();
    // A set added after the last one pushes no set along: it keeps its own first subset.
    const bool pushes = set < GetNumberOfSets();
    if (pushes && !SwapFirstSubsets(set, set + 1))
        ZLOG_ERROR("DrillSetListSingleton::AddNewSet", "DLS::AddNewSet Swaping first subsets failed");
    drillSet->SetCounts(newCounts);

    if (insertForPerformers)
    {
        if (PerformerListSingleton* roster = PerformerListSingleton::Instance())
            roster->InsertSetForAll(newCounts, set);
    }
    // Renaming tells the performers on the forms that came with the first subset that they stand
    // on them in the new set.
    AdjustDrillFormNamesFrom(set);
    // The pushed set's first subset is the new empty one: nobody stands on a form there any more.
    if (pushes && insertForPerformers)
        LeaveFormsOfNewFirstSubset(set + 1);
    if (GetTimelineModel().CalculateAllTempos() > 0)
        RefreshTimeline();
}

void DrillSetListSingleton::PrependSet()
{
    if (sets.empty())
    {
        AddNewSet(Subset::kDefaultCounts, -1, false, true);
        return;
    }
    DrillSet* first = sets.front();
    auto* drillSet = new DrillSet();
    drillSet->SetTempo(first->GetTempo());
    drillSet->GetSubset(0)->SetPrintOrigin(first->GetSubset(0)->GetPrintOrigin());
    drillSet->GetSubset(0)->SetPrintUserScale(first->GetSubset(0)->GetPrintUserScale());
    sets.insert(sets.begin(), drillSet);
    drillSet->SetCounts(first->GetCounts());
    if (PerformerListSingleton* roster = PerformerListSingleton::Instance())
        roster->InsertSetForAll(drillSet->GetCounts(), 1);
    AdjustDrillFormNamesFrom(2);
    // Nobody stands on a form of the new first set.
    LeaveFormsOfNewFirstSubset(1);
    if (GetTimelineModel().CalculateAllTempos() > 0)
        RefreshTimeline();
}

void DrillSetListSingleton::DeleteSet(int set)
{
    prv_DeleteSet(set, true);
}

void DrillSetListSingleton::prv_DeleteSet(int set, bool trimNewLastSet, bool renameForms)
{
    if (GetNumberOfSets() < 2)
    {
        ZLOG_WARNING("DrillSetListSingleton::DeleteSet", "DLS::DeleteSet - Attempting to delete set when less than 2 sets.");
        return;
    }
    DrillSet* drillSet = prv_FindSet(set);
    if (!drillSet)
        return;
    if (trimNewLastSet && set == GetNumberOfSets())
        sets[static_cast<size_t>(set - 2)]->ClearSubsetList(false);
    sets.erase(sets.begin() + (set - 1));
    delete drillSet;

    if (renameForms && set <= GetNumberOfSets())
        AdjustDrillFormNamesFrom(set);

    // Set 1 stays current when the set deleted is set 1 itself or a later one: the drill still has
    // a set 1 (at least two sets were there), so there is nothing to report.
    if (set >= currentSet && currentSet > 1)
        --currentSet;
    // A set deleted before the current one leaves the number as it was, which is past the end
    // when the current set was the last one: the new last set is current then.
    currentSet = std::min(currentSet, GetNumberOfSets());
    SetCurrentSetAndCount(currentSet, 0);
    GetTimelineModel().CalculateAllTempos();
    RefreshTimeline();
    GetTimelineModel().RefreshCurrentPosition();
}

void DrillSetListSingleton::DeleteSubset(int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    if (!IsValidSubset(set, subset))
        return;
    DrillSet* drillSet = prv_FindSet(set);
    drillSet->DeleteSubset(subset);
    // Only this set's subsets are numbered anew: the forms of the sets after it keep their names.
    drillSet->RenumberForms(set);
    RefreshTimeline();
}

namespace dls_set_commands
{
// The show manager keeps its panel open while sets are deleted from it.
constexpr int kShowManagerToolId = zeq::tool_id::kShowManagerTool;
} // namespace dls_set_commands

bool DrillSetListSingleton::CloseToolForDelete()
{
    WindowServices& windows = GetWindowServices();
    if (windows.IsToolBusy())
        return false;
    if (windows.GetToolId() == dls_set_commands::kShowManagerToolId)
        return true;
    const int closing = windows.GetToolId();
    windows.SetTool(0);
    // The resting tool stays open by design: it never holds a deletion back.
    if (closing != 0 && closing != windows.GetDefaultToolId() && windows.GetToolId() == closing)
    {
        ZLOG_WARNING("DrillFrame::DeleteSet", "DrillFrame::DeleteSet tool of type '%i' will not close.", closing);
        return false;
    }
    return true;
}

void DrillSetListSingleton::AddSet(int set)
{
    ZLOG_STATUS("DrillFrame::AddSet", "DrillFrame::AddSet");
    Instance()->AddNewSet(8, set, true, false);
}

void DrillSetListSingleton::DeleteSet(int set, int subset, bool mergeCounts, bool refresh, bool trimNewLastSet,
                                      bool seatBullPen)
{
    if (!CloseToolForDelete())
        return;
    DrillSetListSingleton* setList = Instance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // The performers' data of what is deleted go first: the forms deleted with it have nobody left
    // to tell that they leave, and the set and subset numbers in their names belong to the set or
    // subset after it by then.
    const auto forgetPerformersOfForms = [setList](int inSet, int fromSubset, int toSubset)
    {
        if (DrillSet* drillSet = setList->prv_FindSet(inSet))
            for (int k = std::max(fromSubset, 0); k <= std::min(toSubset, drillSet->GetNumberOfSubsets() - 1); ++k)
                for (const auto& form : drillSet->GetSubset(k)->GetForms())
                    form->SetNotifyPerformerOnDelete(false);
    };
    if (subset != 0)
    {
        roster->DeleteSubsetForAll(set, subset);
        forgetPerformersOfForms(set, subset, subset);
        setList->DeleteSubset(set, subset);
    }
    else
    {
        if (setList->GetNumberOfSets() < 2 || set < 1 || set > setList->GetNumberOfSets())
            return;
        const int counts = setList->GetCountsForSet(set);
        const bool last = set == setList->GetNumberOfSets();
        roster->DeletePositionsOfSet(set);
        forgetPerformersOfForms(set, 0, std::numeric_limits<int>::max());
        // The set that becomes last loses its later subsets with the performers' data of them.
        if (last && trimNewLastSet)
            forgetPerformersOfForms(set - 1, 1, std::numeric_limits<int>::max());
        setList->prv_DeleteSet(set, trimNewLastSet);
        // The bull pen's rows hold their members as they stood in the first set: the set that now
        // starts the drill decides who is on which dot.
        if (set == 1 && seatBullPen)
            if (std::shared_ptr<BullPen> pen = setList->GetFieldGeometry().GetBullPen())
                pen->SeatByPositions();
        // The set that becomes last keeps its first subset alone (unless it is to keep them all):
        // the paths of its later subsets go with them, as reading the drill back would drop them.
        if (last)
            for (const auto& performer : PerformerListSingleton::GetPerformers())
                performer->ValidateSet(set - 1);
        if (mergeCounts)
        {
            setList->prv_RemoveSetTime(set);
            if (set > 1)
                setList->SetCountsForSet(set - 1, setList->GetCountsForSet(set - 1) + counts);
        }
        // The set that now carries the number keeps its counts and is brought up to date.
        if (set <= setList->GetNumberOfSets())
            setList->SetCountsForSet(set, setList->GetCountsForSet(set));
    }
    setList->RefreshTimeline();
    if (refresh)
    {
        setList->SetCurrentSetAndCount(set, setList->GetCurrentCount());
        GetWindowServices().UpdateView();
    }
}

bool DrillSetListSingleton::InsertSubsetAt(int set, int, int count)
{
    DrillSetListSingleton* setList = Instance();
    if (setList->IsSubsetStart(set, count))
        return false;
    const int created = setList->SplitSubsetAt(set, count);
    if (created <= 0)
        return false;
    PerformerListSingleton::Instance()->ShiftSubsetNumbers(set, created, 1);
    // Only this set's subsets are numbered anew: the forms of the sets after it keep their names.
    setList->GetDrillSetAt(set)->RenumberForms(set);
    return true;
}

void DrillSetListSingleton::ConvertSetToSubset(int set, bool isHalt)
{
    if (set == -1)
        set = GetCurrentSet();
    if (set <= 1 || set > GetNumberOfSets())
        return;
    SetCurrentSetAndCount(set, 0);
    DrillSet* drillSet = prv_FindSet(set);
    DrillSet* previous = prv_FindSet(set - 1);
    drillSet->GetSubset(0)->SetIsHalt(isHalt);

    const int d = previous->GetNumberOfSubsets();
    previous->AppendSubsetsFrom(*drillSet);
    // The previous set now holds the subsets: it must not be trimmed when the emptied set was last.
    // Its forms are renamed below, once the performers' data has followed the sets.
    prv_DeleteSet(set, false, false);

    prv_RemoveSetTime(set);
    if (PerformerListSingleton* roster = PerformerListSingleton::Instance())
        roster->ConvertSetToSubsetForAll(set, d - 1);
    AdjustDrillFormNamesFrom(set - 1);
    RefreshTimeline();
    SetCurrentSetAndSubset(set - 1, d, 0);
}

void DrillSetListSingleton::ConvertSubsetToSet(int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    if (subset <= 0 || !IsValidSubset(set, subset))
        return;
    SetCurrentSetAndSubset(set, subset - 1, 0);

    DrillSet* drillSet = prv_FindSet(set);
    const int start = drillSet->GetSetCount(subset, 0);
    if (setTimes.IsUsingMusicTempo())
        GetTimelineModel().InsertSetTimeAtCount(set, start + 1);
    ZLOG_STATUS("DrillSetListSingleton::ConvertSubsetToSet", "DLS::ConvertSubsetToSet");

    // The new set takes the set's tempo; the set after it keeps its own first subset.
    prv_InsertNewSet(set + 1);
    GetTimelineModel().CalculateAllTempos();

    if (PerformerListSingleton* roster = PerformerListSingleton::Instance())
        roster->ConvertSubsetToSetForAll(set, subset, start);

    MoveSubsetsToNextSet(set, subset);
    // Renaming a form records the new name on its performers in the set the name gives: only
    // now that their data has moved with the sets does that set hold it.
    AdjustDrillFormNamesFrom(set + 1);
    prv_FindSet(set + 1)->GetSubset(0)->SetIsHalt(false);

    // Tempos follow set times only while the music's set times are in force.
    if (setTimes.IsUsingMusicTempo())
    {
        GetTimelineModel().CalculateTempoForSet(set);
        GetTimelineModel().CalculateTempoForSet(set + 1);
    }
    SetCurrentSetAndCount(set + 1, 0);
}

bool DrillSetListSingleton::SwapFirstSubsets(int setA, int setB)
{
    DrillSet* a = prv_FindSet(setA);
    DrillSet* b = prv_FindSet(setB);
    if (!a || !b)
        return false;
    const int countsA = a->GetSubset(0)->GetCounts();
    const int countsB = b->GetSubset(0)->GetCounts();
    DrillSet::SwapFirstSubsetObjects(*a, *b);
    a->GetSubset(0)->SetCounts(countsA);
    b->GetSubset(0)->SetCounts(countsB);
    return true;
}

int DrillSetListSingleton::MoveSubsetsToNextSet(int set, int firstSubset)
{
    DrillSet* drillSet = prv_FindSet(set);
    DrillSet* following = prv_FindSet(set + 1);
    if (!drillSet || !following || !drillSet->IsValidSubset(firstSubset))
        return 0;
    const int former = drillSet->GetNumberOfSubsets();
    following->ClearSubsetList(true);
    drillSet->MoveSubsetsTo(firstSubset, *following);
    return former;
}

void DrillSetListSingleton::SetStartingSet(int number)
{
    startingSet = number;
    if (ProductionSegment* segment = GetCurrentProductionSegment())
        segment->SetStartingSet(number);
}

void DrillSetListSingleton::SetProductionInfo(std::unique_ptr<ProductionInfo> info)
{
    productionInfo = std::move(info);
}

ProductionSegment* DrillSetListSingleton::GetCurrentProductionSegment() const
{
    return productionInfo ? productionInfo->GetSegment(-1) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Status texts and the timeline

void DrillSetListSingleton::SetSetCountText(wxString text)
{
    statusTexts.SetText(SetListStatusTexts::kSetCount, text);
}

void DrillSetListSingleton::SetTimeText(wxString text)
{
    statusTexts.SetText(SetListStatusTexts::kTime, text);
}

void DrillSetListSingleton::SetPerformerInfoText(wxString text)
{
    statusTexts.SetText(SetListStatusTexts::kPerformerInfo, text);
}

void DrillSetListSingleton::SetSelectionText(wxString text)
{
    statusTexts.SetText(SetListStatusTexts::kSelection, text);
    GetWindowServices().RepaintTimeline();
}

void DrillSetListSingleton::SetFieldPositionText(wxString leftRight, wxString frontBack)
{
    statusTexts.SetText(SetListStatusTexts::kFieldPositionX, leftRight);
    statusTexts.SetText(SetListStatusTexts::kFieldPositionY, frontBack);
}

void DrillSetListSingleton::SetLargestStepText(wxString text)
{
    statusTexts.SetText(SetListStatusTexts::kLargestStep, _("Largest Step: ") + text);
}

void DrillSetListSingleton::RefreshTimeline()
{
    prv_ShowLocationOnTimeline();
    if (!RosterIsPlaying())
        GetTimelineModel().MarkEventRowsStale();
}

void DrillSetListSingleton::prv_ShowLocationOnTimeline()
{
    if (RosterIsPlaying())
    {
        GetTimelineModel().SetPlayHead(currentSet, currentCount);
        if (SettingsAutoScroll())
            GetTimelineModel().AutoScroll();
    }
    else
    {
        // The layout changes only with the sets and their times, not from count to count.
        GetTimelineModel().RefreshLayout();
        GetTimelineModel().RefreshCurrentPosition();
    }
}

void DrillSetListSingleton::ShowLocationReadouts()
{
    const DrillSet* drillSet = prv_FindSet(currentSet);
    if (drillSet == nullptr)
        return;
    // Laid out after most edits: an unchanged text is not written again (a move of the location
    // writes both whatever they were).
    const wxString setCount =
        SetCountText(GetSetLabel(currentSet, drillSet->GetCurrentSubset()), currentCount, drillSet->GetCounts());
    if (setCount != statusTexts.GetText(SetListStatusTexts::kSetCount))
        SetSetCountText(setCount);
    const wxString time = TimeText(GetTimelineModel().GetCurrentTime(), drillSet->GetTempo());
    if (time != statusTexts.GetText(SetListStatusTexts::kTime))
        SetTimeText(time);
}

void DrillSetListSingleton::prv_RemoveSetTime(int set)
{
    if (setTimes.RemoveSetTime(set))
        GetTimelineModel().CalculateAllTempos();
}
