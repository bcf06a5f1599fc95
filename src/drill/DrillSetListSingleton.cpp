#include "platform/Archive.h"

#include "drill/DrillSetListSingleton.h"

#include <algorithm>

#include <boost/serialization/split_free.hpp>
#include <wx/intl.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <fstream>

#include <wx/filedlg.h>

#include "drill/ArchivedPointerList.h"
#include "drill/DrillSet.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "drill/FieldGeometry.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "drill/Subset.h"
#include "drill/ObjectGroup.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "forms/FormPod.h"
#include "forms/WidgetExpand.h"
#include "forms/WidgetRotate.h"
#include "forms/WidgetSlant.h"
#include "foundation/BoundingExtents.h"
#include "foundation/DisplaySettings.h"
#include "foundation/MiscFiles.h"
#include "foundation/VECTOR2.h"
#include "platform/ArchiveKit.h"
#include "platform/AtomicSave.h"
#include "platform/GlCalls.h"
#include "platform/KeyState.h"
#include "platform/PromptService.h"
#include "undo/UAChangeForm.h"
#include "undo/UAChangeForms.h"
#include "undo/UAPasteForms.h"
#include "undo/UndoSingleton.h"
#include "foundation/GlobalSettings.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "platform/NotBuiltYet.h"

namespace
{
// Most sets one drill read from a file may have.
constexpr int kMaxSets = 10000;

bool RosterIsPlaying()
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    return roster && roster->IsPlaying();
}

bool SettingsAutoScroll()
{
    GlobalSettings* settings = GlobalSettings::Instance();
    return settings && settings->GetAutoScroll();
}

bool SettingsMergeSubsetHalts()
{
    GlobalSettings* settings = GlobalSettings::Instance();
    return settings && settings->GetMergeSubsetHalts();
}
} // namespace

// The sets: a collection of set pointers with a capped count.
ZEQ_ARCHIVE_OWNED_POINTERS(DrillSet, kMaxSets, "DrillSetListSingleton::Load: set count out of range")

DrillSetListSingleton* DrillSetListSingleton::instance = nullptr;

DrillSetListSingleton* DrillSetListSingleton::Instance()
{
    if (!instance)
        instance = new DrillSetListSingleton();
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

DrillSetListSingleton::~DrillSetListSingleton()
{
    // ClearSetList normally emptied the list already.
    for (DrillSet* set : sets)
        delete set;
}

void DrillSetListSingleton::ClearSetList()
{
    SetStartingSet(1);
    DeSelectAllForms();
    for (DrillSet* set : sets)
        delete set;
    sets.clear();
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

void DrillSetListSingleton::SetCurrentSetAndCount(int set, int count)
{
    if (set == 0)
    {
        ZLOG_ERROR("DrillSetListSingleton::SetCurrentSetAndCount",
                   "DrillSetListSingleton::SetCurrentSetAndCount: _currentSet should never be 0.");
        set = 1;
    }
    WindowServices& windows = GetWindowServices();
    if (windows.IsToolBusy())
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
        if (count + 1 < total)
        {
            nextCount = count + 1;
            nextSet = currentSet;
        }
        else
        {
            nextCount = 0;
            nextSet = currentSet + 1;
        }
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
        roster->SetCurrentSetAndCountForAll(currentSet, currentCount);
        if (!playing)
            roster->UpdatePropsThenPerformers();
    }

    RefreshTimeline();

    if (statusTexts.HasControl(SetListStatusTexts::kSetCount))
    {
        SetSetCountText(_("Set: ") + GetSetLabel(currentSet, subset) + _("         Count: ") +
                        wxString::Format("%i/%i", currentCount, total));
    }
    if (statusTexts.HasControl(SetListStatusTexts::kTime))
    {
        if (timeline)
            SetTimeText(wxTimeSpan::Milliseconds(windows.GetCurrentTime()).Format("%M:%S:%l") + "   " + _("Tempo:") + " " +
                        wxString::Format("%3.1f", static_cast<double>(drillSet->GetTempo())));
        else
            SetTimeText(wxString("00:00:00") + "   " + _("Tempo:") + " 0");
    }

    if (!playing)
    {
        windows.UpdateToolDisplay();
        if (moved && roster)
            roster->UpdateSelectionWidgets(true, true);
    }

    windows.ShowSetOnPrintPage(currentSet);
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
    GetWindowServices().AutoScroll();
}

void DrillSetListSingleton::MoveToPreviousCount()
{
    if (currentCount > 0)
        SetCurrentSetAndCount(currentSet, currentCount - 1);
    else if (currentSet > 1)
        SetCurrentSetAndCount(currentSet - 1, GetCountsForSet(currentSet - 1) - 1);
    GetWindowServices().AutoScroll();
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
        GetWindowServices().CalculateTempoForSet(set);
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
    if (const DrillSet* pushed = prv_FindSet(set))
    {
        drillSet->GetSubset(0)->SetPrintUserScale(pushed->GetSubset(0)->GetPrintUserScale());
        drillSet->GetSubset(0)->SetPrintOrigin(pushed->GetSubset(0)->GetPrintOrigin());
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
    if (!SwapFirstSubsets(set, set + 1))
        ZLOG_ERROR("DrillSetListSingleton::AddNewSet", "DLS::AddNewSet Swaping first subsets failed");
    drillSet->SetCounts(newCounts);

    if (insertForPerformers)
    {
        if (PerformerListSingleton* roster = PerformerListSingleton::Instance())
            roster->InsertSetForAll(newCounts, set);
    }
    AdjustDrillFormNamesFrom(set);
    GetWindowServices().CalculateAllTempos();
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
    GetWindowServices().CalculateAllTempos();
}

void DrillSetListSingleton::DeleteSet(int set)
{
    prv_DeleteSet(set, true);
}

void DrillSetListSingleton::prv_DeleteSet(int set, bool trimNewLastSet)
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
    delete drillSet;
    sets.erase(sets.begin() + (set - 1));

    if (set <= GetNumberOfSets())
        AdjustDrillFormNamesFrom(set);

    if (set >= currentSet)
    {
        if (currentSet - 1 == 0)
            ZLOG_ERROR("DrillSetListSingleton::DeleteSet", "DrillSetListSingleton::DeleteSet: _currentSet should never be 0.");
        else
            --currentSet;
    }
    SetCurrentSetAndCount(currentSet, 0);
    if (timeline)
    {
        WindowServices& windows = GetWindowServices();
        windows.CalculateAllTempos();
        RefreshTimeline();
        windows.RefreshCurrentPosition();
    }
}

void DrillSetListSingleton::DeleteSubset(int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    if (!IsValidSubset(set, subset))
        return;
    prv_FindSet(set)->DeleteSubset(subset);
    AdjustDrillFormNamesFrom(set);
    RefreshTimeline();
}

namespace
{
// The show manager keeps its panel open while sets are deleted from it.
constexpr int kShowManagerToolId = 808;

// Closes the active tool before a set or subset is deleted; false when the tool is busy or will
// not close.
bool CloseToolForDelete()
{
    WindowServices& windows = GetWindowServices();
    if (windows.IsToolBusy())
        return false;
    if (windows.GetToolId() == kShowManagerToolId)
        return true;
    const int closing = windows.GetToolId();
    windows.SetTool(0);
    if (closing != 0 && windows.GetToolId() == closing)
    {
        ZLOG_WARNING("DrillFrame::DeleteSet", "DrillFrame::DeleteSet tool of type '%i' will not close.", closing);
        return false;
    }
    return true;
}
} // namespace

void DrillSetListSingleton::AddSet()
{
    ZLOG_STATUS("DrillFrame::AddSet", "DrillFrame::AddSet");
    Instance()->AddNewSet(8, -1, true, false);
}

void DrillSetListSingleton::DeleteSet(int set, int subset, bool mergeCounts, bool refresh)
{
    if (!CloseToolForDelete())
        return;
    DrillSetListSingleton* setList = Instance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    if (subset != 0)
    {
        roster->DeleteSubsetForAll(set, subset);
        setList->DeleteSubset(set, subset);
    }
    else
    {
        if (setList->GetNumberOfSets() < 2 || set < 1 || set > setList->GetNumberOfSets())
            return;
        const int counts = setList->GetCountsForSet(set);
        roster->DeletePositionsOfSet(set);
        setList->DeleteSet(set);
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
    setList->AdjustDrillFormNamesFrom(set);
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
    prv_DeleteSet(set, false);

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
    WindowServices& windows = GetWindowServices();
    if (setTimes.IsUsingMusicTempo())
        windows.InsertSetTimeAtCount(set, start + 1);
    ZLOG_STATUS("DrillSetListSingleton::ConvertSubsetToSet", "DLS::ConvertSubsetToSet");

    // The new set takes the set's tempo; the set after it keeps its own first subset.
    prv_InsertNewSet(set + 1);
    AdjustDrillFormNamesFrom(set + 1);
    windows.CalculateAllTempos();

    if (PerformerListSingleton* roster = PerformerListSingleton::Instance())
        roster->ConvertSubsetToSetForAll(set, subset, start);

    MoveSubsetsToNextSet(set, subset);
    AdjustDrillFormNamesFrom(set + 1);
    prv_FindSet(set + 1)->GetSubset(0)->SetIsHalt(false);

    windows.CalculateTempoForSet(set);
    windows.CalculateTempoForSet(set + 1);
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
// Forms

namespace
{
// Most forms one set of an older drill may hold.
constexpr int kDlsMaxLegacyForms = 10000;
constexpr int kDlsPickForm = 201;
constexpr int kDlsPickRotate = 902;
constexpr int kDlsPickRotateCentre = 903;
constexpr int kDlsPickExpand = 909;
constexpr int kDlsFormsMode = 1102;

int DlsToolMode()
{
    return GetWindowServices().GetToolMode();
}

void DlsPushUndo(UndoAction* action)
{
    if (UndoSingleton* undo = GetUndoSingleton())
        undo->AddUndo(action);
    else
        delete action;
}

VECTOR3 DlsSnap(const VECTOR3& point)
{
    return DrillSetListSingleton::Instance()->GetFieldGeometry().SnapToGrid(point);
}
} // namespace

bool DrillSetListSingleton::SelectForm(std::shared_ptr<Form> form)
{
    if (!form || !formSelection->AddForm(form))
        return false;
    form->Select(false);
    UpdateFormWidgets(true);
    return true;
}

bool DrillSetListSingleton::SelectForm(const std::string& name)
{
    int set = 0;
    if (!Form::ParseFormName(name, &set, nullptr, nullptr))
        return false;
    DrillSet* drillSet = prv_FindSet(set);
    std::shared_ptr<Form> form = drillSet ? drillSet->GetFormByName(name) : nullptr;
    if (!form)
    {
        ZLOG_ERROR("DrillSetListSingleton::SelectForm", "DLS::SelectForm() Form doesn't exist.  Form name: %s", name);
        return false;
    }
    return SelectForm(form);
}

void DrillSetListSingleton::SelectAllFormsOfSubset(int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    formSelection->Clear();
    if (Subset* target = GetSubset(set, subset); target && IsValidSubset(set, subset))
    {
        for (const auto& form : FormList(target->GetForms()))
            SelectForm(form);
    }
    RefreshSelectedForms();
}

void DrillSetListSingleton::RefreshSelectedForms()
{
    for (int i = 0; i < formSelection->GetFormCount(); ++i)
    {
        if (std::shared_ptr<Form> form = formSelection->GetForm(i))
            form->Select(false);
    }
    UpdateFormWidgets(true);
}

void DrillSetListSingleton::SelectFormsInRect(const WidgetExpand& rect)
{
    DeSelectAllForms();
    if (DrillSet* drillSet = prv_FindSet(currentSet))
        drillSet->AddFormsInRect(rect, *formSelection);
    RefreshSelectedForms();
}

void DrillSetListSingleton::DeSelectAllForms()
{
    clickHits.clear();
    hoverHits.clear();
    if (!formSelection)
        return;
    for (int i = 0; i < formSelection->GetFormCount(); ++i)
    {
        if (std::shared_ptr<Form> form = formSelection->GetForm(i))
            form->Deselect();
    }
    formSelection->Clear();
    UpdateFormWidgets(true);
}

void DrillSetListSingleton::DeSelectAllFormsExcept(const std::string& name)
{
    if (DrillSet* drillSet = prv_FindSet(currentSet))
        drillSet->DeSelectAllForms(name);
    if (name.empty())
    {
        clickHits.clear();
        formSelection->Clear();
        return;
    }
    std::vector<std::string> dropped;
    for (int i = 0; i < formSelection->GetFormCount(); ++i)
    {
        std::shared_ptr<Form> form = formSelection->GetForm(i);
        if (form && !form->IsSelected())
            dropped.push_back(form->GetName());
    }
    for (const std::string& formName : dropped)
        formSelection->RemoveForm(formName);
}

void DrillSetListSingleton::DeselectPickedForm()
{
    if (clickHits.size() >= 2 && clickHits[0] == kDlsPickForm)
    {
        if (DrillSet* drillSet = prv_FindSet(currentSet))
        {
            if (std::shared_ptr<Form> form = drillSet->GetFormAt(clickHits[1]))
                form->Deselect();
        }
    }
    clickHits.clear();
    formSelection->Clear();
}

void DrillSetListSingleton::UpdateFormWidgets(bool reset)
{
    if (formSelection->GetFormCount() == 1)
    {
        if (auto handle = formSelection->GetFirstWidgetRotate())
        {
            *rotateWidget = handle->get();
            return;
        }
    }
    BoundingExtents extents(false);
    formSelection->GetExtents(extents);
    rotateWidget->SetCentre(DlsSnap(extents.GetCentre()));
    if (reset)
        rotateWidget->SetAngle(0.0);
}

void DrillSetListSingleton::CopyToClipboard(const FormPod& pod)
{
    formCopy->CopyFrom(pod);
}

void DrillSetListSingleton::CopyAllFormsOfSubset(int set, int subset)
{
    SelectAllFormsOfSubset(set, subset);
    CopyToClipboard(*formSelection);
}

void DrillSetListSingleton::CopySelectedFormsEmpty()
{
    if (formSelection->GetFormCount() > 0)
        formCopy->CopyFormsEmpty(*formSelection);
}

bool DrillSetListSingleton::HasCopiedForms() const
{
    return formCopy->GetFormCount() > 0;
}

void DrillSetListSingleton::PasteForms(UAPasteForms* action)
{
    if (formCopy->GetFormCount() == 0)
        return;
    DrillSet* drillSet = prv_FindSet(currentSet);
    if (!drillSet)
        return;
    FormPod pasted;
    for (int i = 0; i < formCopy->GetFormCount(); ++i)
    {
        std::shared_ptr<Form> source = formCopy->GetForm(i);
        std::shared_ptr<Form> clone = source ? source->Clone() : nullptr;
        if (!clone)
            continue;
        drillSet->AddForm(clone, true);
        clone->RebuildGeometry();
        pasted.AddForm(clone);
    }
    if (action)
        action->AddForms(&pasted);
    else
        DlsPushUndo(new UAPasteForms(currentSet, drillSet->GetCurrentSubset(), &pasted, true));
    UpdateFormWidgets(true);
}

void DrillSetListSingleton::DeleteSelectedForms()
{
    DrillSet* drillSet = prv_FindSet(currentSet);
    if (!drillSet)
        return;
    FormPod deleted;
    deleted.CopyFrom(*formSelection);
    deleted.GetGroup()->SetFullDelete(true);
    deleted.GetGroup()->SetShouldPop(false);
    // With no form selected nothing is deleted, and nothing is recorded.
    if (deleted.GetFormCount() > 0)
        DlsPushUndo(new UAPasteForms(currentSet, drillSet->GetCurrentSubset(), &deleted, false));
    drillSet->RemoveSelectedForms();
    formSelection->Clear();
    DeSelectAllFormsExcept(std::string());
    UpdateFormWidgets(true);
}

void DrillSetListSingleton::DeleteAllFormsOfSubset(int set, int subset)
{
    SelectAllFormsOfSubset(set, subset);
    DeleteSelectedForms();
}

void DrillSetListSingleton::GenerateUndoForSelectedForms()
{
    if (formSelection->GetFormCount() > 0)
        DlsPushUndo(new UAChangeForms(formSelection.get()));
    else
        ZLOG_DEBUG("DrillSetListSingleton::GenerateUndoForSelectedForms",
                   "DrillSetListSingleton::GenerateUndoForSelectedForms: No forms selected");
}

void DrillSetListSingleton::MoveSelectedForms(const VECTOR2& offset)
{
    formSelection->MoveForms(offset);
    rotateWidget->MoveBy(VECTOR3(offset));
    UpdateFormWidgets(false);
}

void DrillSetListSingleton::FlipSelectedForms(int axis)
{
    formSelection->FlipForms(axis);
    UpdateFormWidgets(true);
}

void DrillSetListSingleton::ProcessMouseHits(int count, const int* names)
{
    if (count < 1 || !names)
        return;
    DrillSet* drillSet = prv_FindSet(currentSet);
    const bool onlyCtrl = zeq::keystate::IsOnlyCtrlDown();
    std::shared_ptr<Form> picked;
    if (names[0] == kDlsPickForm && count >= 2 && drillSet)
        picked = drillSet->GetFormAt(names[1]);

    if (picked && picked->GetNumPerformers() > 0)
    {
        PerformerListSingleton* roster = GetPLS();
        if (!onlyCtrl)
            roster->ClearSelection();
        std::unique_ptr<PerformerGroup> group(picked->CreatePerformerGroup());
        if (group && !group->IsEmpty())
            roster->AddGroupToSelection(group.get(), false);
        group.reset();
        roster->UpdateSelectionWidgets(true, true);
        UpdateFormWidgets(true);
    }

    if (DlsToolMode() != kDlsFormsMode)
        return;
    clickHits.assign(names, names + count);

    if (picked)
    {
        const std::string name = picked->GetName();
        if (drillSet->HasSelectedForm() && !onlyCtrl)
            DeSelectAllFormsExcept(name);
        bool held = false;
        for (int i = 0; i < formSelection->GetFormCount() && !held; ++i)
        {
            std::shared_ptr<Form> form = formSelection->GetForm(i);
            held = form && form->GetName() == name;
        }
        if (!held)
        {
            if (!onlyCtrl)
                DeSelectAllForms();
            SelectForm(picked);
            clickHits.assign(names, names + count);
        }
        DlsPushUndo(new UAChangeForm(picked));
        picked->ClickPickedPoint(count - 2, count > 2 ? names + 2 : nullptr);
        picked->Select(formSelection->GetFormCount() == 1);
        UpdateFormWidgets(true);
    }
    else if (names[0] == kDlsPickRotate && !onlyCtrl)
        DlsPushUndo(new UAChangeForms(formSelection.get()));
}

void DrillSetListSingleton::DragForms(double x, double y)
{
    if (clickHits.empty() || DlsToolMode() != kDlsFormsMode)
        return;
    const int first = clickHits[0];
    const int handle = clickHits.size() > 1 ? clickHits[1] : 0;
    const VECTOR3 point(static_cast<float>(x), static_cast<float>(y), 0.0f);
    if (first == kDlsPickForm)
    {
        DrillSet* drillSet = prv_FindSet(currentSet);
        if (std::shared_ptr<Form> form = drillSet ? drillSet->GetFormAt(handle) : nullptr)
        {
            form->DragPickedPoint(x, y, static_cast<int>(clickHits.size()), clickHits.data());
            UpdateFormWidgets(true);
        }
        return;
    }
    if (first == kDlsPickExpand)
    {
        formSelection->ExpandForms(*expandWidget, point, handle);
        expandWidget->Drag(point, handle, nullptr, false);
        formSelection->ExpandForms(*expandWidget, point, handle);
    }
    if (first == kDlsPickExpand || first == kDlsPickRotate)
    {
        const VECTOR3 target = handle == kDlsPickRotateCentre ? DlsSnap(point) : point;
        const WidgetRotate before = *rotateWidget;
        const double angle = rotateWidget->Drag(target, handle, nullptr);
        formSelection->ApplyWidgetDrag(before, target, handle, angle);
    }
}

void DrillSetListSingleton::HoverForms(int count, const int* names)
{
    hoverHits.assign(names, names + std::max(count, 0));
    if (count >= 2 && names[0] == kDlsPickForm)
    {
        DrillSet* drillSet = prv_FindSet(currentSet);
        if (std::shared_ptr<Form> form = drillSet ? drillSet->GetFormAt(names[1]) : nullptr)
            form->MouseEnter(count, const_cast<int*>(names));
    }
}

void DrillSetListSingleton::DrawForms(int renderMode)
{
    if (!GlobalSettings::GetCurrentDisplaySettings().GetShowForms())
        return;
    GlCalls& gl = GlCalls::Current();
    gl.PushName(kDlsPickExpand);
    if (DlsToolMode() == kDlsFormsMode && formSelection->GetFormCount() > 0)
    {
        gl.LoadName(kDlsPickRotate);
        rotateWidget->Draw(renderMode, true);
    }
    gl.LoadName(kDlsPickForm);
    if (DrillSet* drillSet = prv_FindSet(currentSet))
        drillSet->DrawForms(renderMode);
    gl.PopName();
}

void DrillSetListSingleton::DrawCurrentSetMarkers(int renderMode)
{
    if (renderMode != GlCalls::kRenderMode)
        return;
    DrillSet* drillSet = prv_FindSet(currentSet);
    Subset* subset = drillSet ? drillSet->GetSubset(-1) : nullptr;
    if (subset == nullptr)
        return;
    GlCalls& gl = GlCalls::Current();
    WindowServices& windows = GetWindowServices();
    for (const Group* group : subset->GetPerformerGroups().GetGroupList())
    {
        const VECTOR4 colour = group->GetColour();
        gl.Color4f(colour.v[0], colour.v[1], colour.v[2], 1.0f);
        for (int m = 0; m < group->GetSize(); ++m)
        {
            const std::shared_ptr<Performer> performer = group->GetPerformerAt(m);
            if (!performer)
                continue;
            const VECTOR3 position = performer->GetPosition();
            gl.PushMatrix();
            gl.Translatef(position.v[0], position.v[1], position.v[2]);
            windows.DrawTriangleMarker();
            gl.PopMatrix();
        }
    }
}

int DrillSetListSingleton::GetSetNumber(const DrillSet* drillSet) const
{
    for (size_t i = 0; i < sets.size(); ++i)
    {
        if (sets[i] == drillSet)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string DrillSetListSingleton::prv_CopyForm(const std::string& name, int sourceSet, int sourceSubset,
                                                int targetSet, int targetSubset, bool keepPerformers,
                                                const char* logText)
{
    if (!IsValidSubset(sourceSet, sourceSubset) || !IsValidSubset(targetSet, targetSubset))
        return std::string();
    DrillSet* source = prv_FindSet(sourceSet);
    DrillSet* target = prv_FindSet(targetSet);
    // Each set's current subset is put back afterwards.
    source->PushCurrentSubset(sourceSubset);
    std::shared_ptr<Form> form = source->GetFormByName(name);
    source->PopCurrentSubset();
    if (!form)
    {
        ZLOG_STATUS("DrillSetListSingleton::CopyForm", "%s", logText);
        return std::string();
    }
    std::shared_ptr<Form> clone = form->Clone();
    if (!clone)
        return std::string();
    if (!keepPerformers)
        clone->RemoveAllPerformers(false);
    target->PushCurrentSubset(targetSubset);
    target->AddForm(clone, true);
    target->PopCurrentSubset();
    return clone->GetName();
}

std::string DrillSetListSingleton::CopyFormEmpty(const std::string& name, int sourceSet, int sourceSubset,
                                                 int targetSet, int targetSubset)
{
    return prv_CopyForm(name, sourceSet, sourceSubset, targetSet, targetSubset, false,
                        "DLS::CopyFormEmpty form does NOT exist");
}

std::string DrillSetListSingleton::CopyFormNonEmpty(const std::string& name, int sourceSet, int sourceSubset,
                                                    int targetSet, int targetSubset)
{
    return prv_CopyForm(name, sourceSet, sourceSubset, targetSet, targetSubset, true,
                        "DLS::CopyFormNonEmpty form does NOT exist");
}

void DrillSetListSingleton::RemovePerformerFromFormByName(const std::string& formName, const std::string& performerName)
{
    ZLOG_STATUS("DrillSetListSingleton::RemovePerformerFromFormByName",
                "DLS::RemovePerformerFromFormByName formName=%s, performerName=%s", formName, performerName);
    int set = 0;
    int subset = 0;
    if (!Form::ParseFormName(formName, &set, &subset, nullptr))
        return;
    DrillSet* drillSet = prv_FindSet(set);
    if (!drillSet || !drillSet->IsValidSubset(subset))
        return;
    drillSet->SetCurrentSubset(subset);
    drillSet->RemovePerformerFromFormByName(formName, performerName);
}

bool DrillSetListSingleton::SaveSelectedForms()
{
    ZLOG_STATUS("DrillSetListSingleton::SaveSelectedForms", "DLS::SaveSelectedForms");
    if (formSelection->GetFormCount() == 0)
        return false;
    FormPod empty;
    empty.CopyFormsEmpty(*formSelection);
    PromptFileRequest request;
    request.parent = GetWindowServices().GetTimelineWindow();
    request.title = _("Save Forms");
    request.folder = zeq::misc::GetFormsDir(false);
    request.filter = _("Tremolan Forms (*.frm)|*.frm|All Files (*.*)|*.*");
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString path = PromptService::Instance().ChooseFile(request);
    if (path.empty())
        return false;
    std::string error;
    const bool saved = zeq::files::SaveFileAtomically(
        path,
        [&empty](std::ostream& out) {
            auto ar = zeq::archive::OpenForWriting(out);
            *ar << empty;
        },
        &error);
    if (!saved)
    {
        ZLOG_ERROR("DrillSetListSingleton::SaveSelectedForms", "DLS::SaveSelectedForms could not write %s: %s", path,
                   wxString::FromUTF8(error));
        PromptService::Instance().ShowMessage(_("The forms could not be saved.") + "\n" + wxString::FromUTF8(error),
                                              wxS("Tremolan Error"), wxOK | wxICON_ERROR | wxCENTRE);
    }
    return saved;
}

bool DrillSetListSingleton::OpenForms()
{
    PromptFileRequest request;
    request.parent = GetWindowServices().GetTimelineWindow();
    request.title = _("Choose Forms To Open");
    request.folder = zeq::misc::GetFormsDir(false);
    request.filter = _("Tremolan Forms (*.frm)|*.frm|All Files (*.*)|*.*");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = PromptService::Instance().ChooseFile(request);
    if (path.empty())
        return false;

    // Read into a holder of its own: a file that cannot be read changes nothing.
    FormPod loaded;
    wxString failure;
    {
        PromptBusyScope busy;
        std::ifstream in(path.fn_str(), std::ios::binary);
        if (!in)
            failure = _("The file could not be opened.");
        else
        {
            try
            {
                auto ar = zeq::archive::OpenForReading(in);
                *ar >> loaded;
            }
            catch (const std::exception& error)
            {
                failure = wxString::FromUTF8(zeq::archive::Describe(error));
            }
            catch (...)
            {
                failure = _("An unknown Error occurred while trying to load this file");
            }
        }
    }
    if (!failure.empty())
    {
        ZLOG_ERROR("DrillSetListSingleton::OpenForms", "DLS::OpenForms could not read %s: %s", path, failure);
        PromptService::Instance().ShowMessage(_("The forms file could not be read.") + "\n" + failure,
                                              wxS("Tremolan Error"), wxOK | wxICON_ERROR | wxCENTRE);
        return false;
    }

    formSelection->Clear();
    for (int i = 0; i < loaded.GetFormCount(); ++i)
        formSelection->AddForm(loaded.GetForm(i));
    CopySelectedFormsEmpty();
    PasteForms(nullptr);
    return true;
}

template <class Archive>
void DrillSetListSingleton::LoadLegacyForms(Archive& ar)
{
    if (drillVersion >= kCurrentDrillVersion)
        return;
    for (int set = 1; set <= GetNumberOfSets(); ++set)
    {
        FormList& forms = prv_FindSet(set)->GetCurrentForms();
        forms.clear();
        const int count = zeq::archive::ReadCount(
            ar, kDlsMaxLegacyForms,
            zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::other_exception,
                                                "DrillSetListSingleton::LoadLegacyForms: form count out of range"));
        for (int i = 0; i < count; ++i)
        {
            std::shared_ptr<Form> form = Form::LoadThisForm(ar);
            if (!form)
                throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception,
                                                        "DrillSetListSingleton::LoadLegacyForms: unreadable form");
            forms.push_back(form);
            form->UpdateWidgets(true);
        }
    }
}

template void DrillSetListSingleton::LoadLegacyForms(zeq::archive::IArchive&);

void DrillSetListSingleton::AdjustDrillFormNamesFrom(int set)
{
    ZLOG_STATUS("DrillSetListSingleton::AdjustDrillFormNamesFrom", "DLS::AdjustDrillFormNamesFrom(set=%i)", set);
    for (int n = GetNumberOfSets(); n >= std::max(set, 1); --n)
        sets[static_cast<size_t>(n - 1)]->RenumberForms(n);
}

// ---------------------------------------------------------------------------------------------
// Status texts and the timeline

void DrillSetListSingleton::SetSetCountTextControl(wxWindow* control)
{
    statusTexts.SetControl(SetListStatusTexts::kSetCount, control);
}

void DrillSetListSingleton::SetTimeTextControl(wxWindow* control)
{
    statusTexts.SetControl(SetListStatusTexts::kTime, control);
}

void DrillSetListSingleton::SetLargestStepTextControl(wxWindow* control)
{
    statusTexts.SetControl(SetListStatusTexts::kLargestStep, control);
}

void DrillSetListSingleton::SetSelectionTextControl(wxWindow* control)
{
    statusTexts.SetControl(SetListStatusTexts::kSelection, control);
}

void DrillSetListSingleton::SetInfoTextControl(wxWindow* control)
{
    statusTexts.SetControl(SetListStatusTexts::kPerformerInfo, control);
}

void DrillSetListSingleton::SetFieldPositionTextControls(wxWindow* leftRight, wxWindow* frontBack)
{
    statusTexts.SetControl(SetListStatusTexts::kFieldPositionX, leftRight);
    statusTexts.SetControl(SetListStatusTexts::kFieldPositionY, frontBack);
}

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
    if (statusTexts.HasControl(SetListStatusTexts::kSelection))
        GetWindowServices().RepaintTimeline();
}

void DrillSetListSingleton::SetFieldPositionText(wxString leftRight, wxString frontBack)
{
    statusTexts.SetText(SetListStatusTexts::kFieldPositionX, leftRight);
    statusTexts.SetText(SetListStatusTexts::kFieldPositionY, frontBack);
    wxWindow* frontBackControl = statusTexts.GetControl(SetListStatusTexts::kFieldPositionY);
    if (frontBackControl && frontBackControl->GetParent())
        frontBackControl->GetParent()->Refresh(false);
}

void DrillSetListSingleton::SetLargestStepText(wxString text)
{
    statusTexts.SetText(SetListStatusTexts::kLargestStep, _("Largest Step: ") + text);
}

void DrillSetListSingleton::RefreshTimeline()
{
    if (!timeline)
        return;
    WindowServices& windows = GetWindowServices();
    if (RosterIsPlaying())
    {
        windows.SetPlayHead(currentSet, currentCount);
        if (SettingsAutoScroll())
            windows.AutoScroll();
    }
    else
    {
        windows.CalculateSetAndCount();
        windows.RefreshCurrentPosition();
    }
}

void DrillSetListSingleton::prv_RemoveSetTime(int set)
{
    if (timeline && setTimes.RemoveSetTime(set))
        GetWindowServices().CalculateAllTempos();
}

// ---------------------------------------------------------------------------------------------
// Counts and tempo

int DrillSetListSingleton::GetCountsForSet(int set)
{
    if (set == -1)
        set = GetCurrentSet();
    const DrillSet* drillSet = prv_FindSet(set);
    return drillSet ? drillSet->GetCounts() : -1;
}

int DrillSetListSingleton::GetCountsForSubset(int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    if (!IsValidSubset(set, subset))
    {
        ZLOG_ERROR("DrillSetListSingleton::GetCountsForSubset", "DrillSet::GetCountsForSubset subset %i doesn't exist", subset);
        return 1;
    }
    return prv_FindSet(set)->GetCountsForSubset(subset);
}

int DrillSetListSingleton::GetSetCountForSubset(int set, int subset, int countInSubset)
{
    prv_ResolveCurrent(set, subset);
    if (!IsValidSubset(set, subset))
        return 1;
    return prv_FindSet(set)->GetSetCount(subset, countInSubset);
}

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
    const DrillSet* drillSet = prv_FindSet(set);
    return drillSet ? drillSet->GetTempo() : 0.0f;
}

int DrillSetListSingleton::GetCountsBetween(int setA, int subsetA, int setB, int subsetB)
{
    prv_ResolveCurrent(setA, subsetA);
    prv_ResolveCurrent(setB, subsetB);
    const DrillSet* a = prv_FindSet(setA);
    const DrillSet* b = prv_FindSet(setB);
    if (!a || !b || setB < setA || subsetA < 0 || subsetB < 0 || subsetA > a->GetNumberOfSubsets() ||
        subsetB > b->GetNumberOfSubsets())
        return 0;
    if (setA == setB)
        return subsetB > subsetA ? a->GetCountsBetweenSubsets(subsetA, subsetB) : 0;
    int total = a->GetCountsBetweenSubsets(subsetA, a->GetNumberOfSubsets());
    for (int s = setA + 1; s < setB; ++s)
        total += sets[static_cast<size_t>(s - 1)]->GetCounts();
    return total + b->GetCountsBetweenSubsets(0, subsetB);
}

int DrillSetListSingleton::GetCountsFromPreviousStop(int set, int subset)
{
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
        if (!prv_IsHalt(at.GetSet(), at.GetSubset()))
            ++n;
        const DrillLocation before(at);
        MoveLocationToNextSubset(at);
        if (at == before)
            break;
    }
    return n + (prv_IsHalt(b.GetSet(), b.GetSubset()) ? 0 : 1);
}

int DrillSetListSingleton::CountSubsetsBetween(const DrillLocation& a, const DrillLocation& b) const
{
    DrillLocation at(a);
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

void DrillSetListSingleton::UpdateHaltFlags()
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    for (int s = 1; s < GetNumberOfSets(); ++s)
    {
        DrillSet* drillSet = sets[static_cast<size_t>(s - 1)];
        for (int ss = 0; ss < drillSet->GetNumberOfSubsets(); ++ss)
            drillSet->GetSubset(ss)->SetIsHalt(roster ? roster->AllStandStillIn(s, ss) : true);
    }
}

// ---------------------------------------------------------------------------------------------
// Labels

wxString DrillSetListSingleton::GetSubsetLabel(int set, int subset, bool withPrefix)
{
    prv_ResolveCurrent(set, subset);
    if (subset == 0 || !IsValidSubset(set, subset))
        return wxString();
    wxString label = withPrefix ? wxString(_(" Subset ")) : wxString();
    const DrillSet* drillSet = prv_FindSet(set);
    if (drillSet->GetSubset(subset)->IsHalt())
        label += _("Halt");
    else
        label += wxUniChar(static_cast<unsigned>('A' - 1 + drillSet->GetStopNumber(subset)));
    return label;
}

wxString DrillSetListSingleton::GetSetLabel(int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    return wxString::Format("%i", GetDisplaySetNumber(set)) + GetSubsetLabel(set, subset, false);
}

wxString DrillSetListSingleton::GetRehearsalMarkLabel(int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    if (sets.empty())
        return "[" + _("Top") + "]";
    if (!IsValidSubset(set, subset))
    {
        set = GetNumberOfSets();
        subset = sets.back()->GetNumberOfSubsets() - 1;
    }
    const Subset* target = prv_FindSet(set)->GetSubset(subset);
    if (const auto text = target->GetRehearsalMarkOverride())
        return "[" + *text + "]";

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
    return IsValidSubset(set, subset) ? prv_FindSet(set)->GetSubset(subset)->GetMusicalMeasures() : wxString();
}

// ---------------------------------------------------------------------------------------------
// Persistence

std::vector<std::pair<int, std::int64_t>> DrillSetListSingleton::ReadSetTimesRapid(const zeq::json::Value& setData,
                                                                                   double version) const
{
    std::vector<std::pair<int, std::int64_t>> times;
    if (!setData.IsArray())
        return times;
    int set = 0;
    for (const auto& element : setData.GetArray())
    {
        if (!element.IsObject())
            continue;
        ++set;
        const auto it = element.FindMember("setTime");
        if (it == element.MemberEnd())
            continue;
        std::int64_t ms = zeq::json::Int64Or(it->value, 0);
        if (version < 4)
        {
            // Older drills stored the time one count before the set: add one count of the set
            // before it (of set 1 for the first).
            const DrillSet* before = prv_FindSet(set > 1 ? set - 1 : 1);
            const float tempo = before ? before->GetTempo() : 0.0f;
            if (tempo > 0.0f)
                ms += static_cast<std::int64_t>(60000.0f / tempo);
        }
        times.emplace_back(set, ms);
    }
    return times;
}

void DrillSetListSingleton::ImportJsonRapid(const zeq::json::Value& setData, double version)
{
    for (DrillSet* set : sets)
        delete set;
    sets.clear();
    if (!setData.IsArray())
        return;
    for (const auto& element : setData.GetArray())
    {
        if (!element.IsObject())
            continue;
        if (GetNumberOfSets() >= kMaxSets)
        {
            ZLOG_ERROR("DrillSetListSingleton::ImportJsonRapid", "DLS::ImportJsonRapid: more than %i sets, the rest is not read",
                       kMaxSets);
            break;
        }
        AddNewSet(16, -1, false, true);
        sets.back()->ImportJsonRapid(element);
    }
    if (timeline)
    {
        for (const auto& [set, ms] : ReadSetTimesRapid(setData, version))
            setTimes.SetSetTime(set, static_cast<int>(ms));
    }
}

void DrillSetListSingleton::ImportSubsetsJsonRapid(const zeq::json::Value& setData)
{
    if (!setData.IsArray())
        return;
    // Sets are numbered as ImportJsonRapid made them: one per object element.
    int set = 0;
    for (const auto& element : setData.GetArray())
    {
        if (!element.IsObject())
            continue;
        DrillSet* drillSet = prv_FindSet(++set);
        const auto it = element.FindMember("subsets");
        if (!drillSet || it == element.MemberEnd() || !it->value.IsArray())
            continue;
        const auto& subsets = it->value;
        for (rapidjson::SizeType j = 0; j < subsets.Size(); ++j)
        {
            // Only into a subset that exists: the set was sized from this same array.
            if (drillSet->IsValidSubset(static_cast<int>(j)))
                drillSet->GetSubset(static_cast<int>(j))->ImportJsonRapid(subsets[j]);
        }
    }
}

void DrillSetListSingleton::EmitJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator) const
{
    value.SetArray();
    for (size_t i = 0; i < sets.size(); ++i)
        sets[i]->EmitJsonRapid(value, static_cast<int>(i), allocator);
}

template <class Archive>
void DrillSetListSingleton::Save(Archive& ar, unsigned int) const
{
    ar << startingSet << sets;
}

template <class Archive>
void DrillSetListSingleton::Load(Archive& ar, unsigned int version)
{
    int starting = 1;
    if (version >= 1)
        ar >> starting;
    std::vector<DrillSet*> loaded;
    ar >> loaded;
    for (DrillSet* set : sets)
        delete set;
    sets = std::move(loaded);
    startingSet = starting;
}

template void DrillSetListSingleton::Save(zeq::archive::OArchive&, unsigned int) const;
template void DrillSetListSingleton::Load(zeq::archive::IArchive&, unsigned int);

