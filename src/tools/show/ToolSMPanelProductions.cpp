// The show manager panel's production operations: selecting and loading a production, adding one

#include <wx/frame.h>
// after the selection or before it (cut from the loaded drill), deleting and reordering, and the
// loaded production's name, writer and starting set.
#include "tools/show/ToolSMPanel.h"

#include <memory>

#include <wx/filename.h>
#include <wx/listbox.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Groups.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "ensemble/CountEvent.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "widgets/ZeqTextCtrl.h"
#include "document/DrillDocument.h"
#include "tools/host/ToolHost.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "timeline/DrillMediaCtrl.h"
#include "widgets/mySpinCtrl.h"
#include "tools/show/ShowManagerRules.h"
#include "tools/show/ToolShowManager.h"
#include "undo/UndoSingleton.h"

namespace toolsmproductions_detail
{
// The eight count-event kinds of a performer's state.
constexpr int kEventKinds[] = {CountEvent::kAngleUpperBody,   CountEvent::kAngleLowerBody,
                               CountEvent::kEquipmentChange,  CountEvent::kAnimation,
                               CountEvent::kInstrumentPose,   CountEvent::kMarchingTechnique,
                               CountEvent::kUniformChange,    CountEvent::kEquipmentTexture};

// Stores every performer's current state as the count-0 events of set.
void KeepStatesAt(int set)
{
    std::unique_ptr<PerformerGroup> members(PerformerListSingleton::Instance()->CreateGroupOfSubset(1, 0));
    if (!members)
        return;
    for (int i = 0; i < members->GetSize(); ++i)
    {
        const std::shared_ptr<Performer> performer = members->GetPerformerAt(i);
        if (!performer)
            continue;
        // Kinds the state holds no event for are skipped. The clone gives the set an event of its
        // own instead of one shared with the performer's state.
        for (const int kind : kEventKinds)
            if (const CountEvent* event = performer->GetCurrentState().GetEvent(kind))
                performer->AddCountEvent(set, 0, event->Clone());
    }
}
} // namespace toolsmproductions_detail

// A click in the list only moves the selection and does not open the drill, so selectedProduction
// can differ from productionInfo's current segment until a load succeeds.
void ToolSMPanel::OnProductionSelected(wxCommandEvent& event)
{
    selectedProduction = event.GetSelection();
    UpdateToolDisplay();
}

void ToolSMPanel::OnLoadProduction(wxCommandEvent&)
{
    LoadSelectedProduction();
}

bool ToolSMPanel::LoadSelectedProduction()
{
    return prv_LoadSelected(true);
}

// Returns true only if the requested production is the current one afterwards, so picking another
// production's file counts as a failure. ask is false when the caller has already dealt with
// unsaved changes, as OnDeleteProduction has.
bool ToolSMPanel::prv_LoadSelected(bool ask)
{
    if (frame == nullptr || productionInfo == nullptr)
        return false;
    if (ask && !frame->PromptSaveChanges())
        return false;
    const int wanted = selectedProduction;
    const ProductionSegment* segment = productionInfo->GetSegment(wanted);
    if (segment == nullptr)
        return false;
    const wxString path = segment->GetDrillPath();
    if (wxFileName::FileExists(path))
    {
        const bool loaded = prv_LoadAsProduction(path);
        // Read back instead of assumed: after a failed load the selection returns to whichever
        // production is current.
        selectedProduction = productionInfo->GetCurrentSegment();
        frame->GetMainWindow()->Refresh(false);
        frame->GetMainWindow()->Update();
        UpdateToolDisplay();
        return loaded && productionInfo->GetCurrentSegment() == wanted;
    }
    const int answer = PromptService::Instance().ShowMessage(
        _("The Production you have requested cannot be found, would you like to find it now?"), QuestionCaption(),
        wxYES_NO | wxICON_INFORMATION, nullptr);
    if (answer == wxYES)
        return LoadExternalProduction() && productionInfo->GetCurrentSegment() == wanted;
    return false;
}

void ToolSMPanel::OnAddProduction(wxCommandEvent&)
{
    // Asked first because BuildNewProduction cuts down the open drill, and unsaved work in it
    // would be lost.
    if (frame == nullptr || !frame->PromptSaveChanges())
        return;
    const int count = productionInfo->GetNumberOfSegments();
    // The new production goes right after the selected one. With 3 productions and index 2
    // selected, 3 == 2 + 1, so the list just grows to 4; with index 0 selected, a segment is
    // inserted at 1.
    if (count == selectedProduction + 1)
        productionInfo->SetNumberOfSegments(count + 1);
    else
        productionInfo->InsertSegment(selectedProduction + 1);
    selectedProduction += 1;
    ShowManagerRules::NameNewProduction(*productionInfo, selectedProduction);
    BuildNewProduction();
    UpdateToolDisplay();
}

void ToolSMPanel::OnPrefixProduction(wxCommandEvent&)
{
    if (frame == nullptr || !frame->PromptSaveChanges())
        return;
    productionInfo->InsertSegment(selectedProduction);
    // The insertion pushed the selected production one place on. BuildNewProduction depends on
    // this line: with index 2 selected, the new segment is 2 and the current one 3, and 2 < 3
    // makes it keep the first set instead of the last.
    productionInfo->SetCurrentSegment(selectedProduction + 1);
    ShowManagerRules::NameNewProduction(*productionInfo, selectedProduction);
    BuildNewProduction();
    UpdateToolDisplay();
}

// Turns the open drill into the new production by cutting it down to one set, then starts a save
// under a new name. On entry the current segment must still be the production being cut from,
// since its place relative to selectedProduction decides which end is kept.
void ToolSMPanel::BuildNewProduction()
{
    isBuildingProduction = true;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->ClearSelection();
    Groups& groups = roster->GetPerformerGroups();
    // The counter only limits the passes to the number of groups, so the loop ends even if a
    // SELECTION2 group cannot be deleted.
    for (int i = groups.GetNumberOfGroups(); i > 0 && groups.GetGroupByName("SELECTION2"); --i)
        groups.DeleteGroup("SELECTION2", false);

    const int last = sets->GetNumberOfSets();
    // KeepStatesAt reads the performers' current states, so the drill must stand on the last set
    // first, and the states must be written before earlier sets go. The displayed number is read
    // while last is still a valid index.
    sets->SetCurrentSetAndCount(last, 0);
    toolsmproductions_detail::KeepStatesAt(last);
    const int lastNumber = sets->GetDisplaySetNumber(last);

    int newStart = lastNumber;
    if (selectedProduction < productionInfo->GetCurrentSegment())
    {
        // A production in front keeps the old first set. Deleting from the end leaves lower
        // indexes unchanged: with 5 sets, 5, 4, 3 and 2 go.
        for (int set = last; set >= 2; --set)
            DrillSetListSingleton::DeleteSet(set, 0, false, true);
        newStart = 1;
    }
    else
    {
        // A production behind starts where the old one ended. Later sets move down after each
        // deletion, so index 1 is deleted repeatedly: with 5 sets, four passes leave the old set 5
        // as set 1. If it was displayed as 12, the new production starts at 12.
        for (int i = 1; i < last; ++i)
            DrillSetListSingleton::DeleteSet(1, 0, false, false);
    }
    // Must come after the comparison above, which needs the old current segment. GetSegment(-1)
    // below then returns the new one.
    productionInfo->SetCurrentSegment(selectedProduction);
    sets->SetStartingSet(newStart);
    sets->SetCountsForSet(1, 8);
    frame->GetDocument().GetTimeline().Reset();

    const ProductionSegment* segment = productionInfo->GetSegment(-1);
    if (segment != nullptr && !segment->GetMusicPath().empty() && wxFileName::FileExists(segment->GetMusicPath()))
        DrillMediaCtrl::Instance()->Load(segment->GetMusicPath());
    // The new production has no file yet: a plain save asks for one, and never writes into the
    // file (or the archive) of the production it was cut from.
    frame->SetHasFile(false);
    frame->SetDrillPath(wxString());
    frame->GetDocument().SetTitle(DrillDocument::kTitlePrefix + (segment ? segment->GetTitle() : wxString()));
    sets->SetCurrentSetAndCount(1, 0);
    // The history belonged to the sets that were cut away.
    UndoSingleton::Instance()->ClearAll();
    UndoSingleton::Instance()->MarkChanged();
    isBuildingProduction = false;
    frame->GetMainWindow()->Refresh(false);
    frame->GetMainWindow()->Update();

    wxCommandEvent saveAs(wxEVT_BUTTON, 0);
    frame->OnSaveAs(saveAs);
}

// Refuses to remove the only production. When the removed one was not loaded, the open drill stays
// and the selection keeps its index unless that falls off the end: deleting index 2 of 3 leaves 2
// productions, so the selection becomes 1.
void ToolSMPanel::OnDeleteProduction(wxCommandEvent&)
{
    const int count = productionInfo->GetNumberOfSegments();
    if (count <= 1 || frame == nullptr)
        return;
    const int loaded = productionInfo->GetCurrentSegment();
    const int gone = selectedProduction;
    // The loaded drill is saved (to its own production's file) before its production goes.
    if (gone == loaded && !frame->PromptSaveChanges())
        return;
    productionInfo->DeleteSegment(gone);
    UndoSingleton::Instance()->MarkChanged();
    if (gone == loaded)
    {
        // The first remaining production takes over. The save question was already asked above,
        // hence false.
        selectedProduction = 0;
        if (!prv_LoadSelected(false))
        {
            // The drill stays open without a production of its own: it must be saved to a file
            // the user chooses, never into the file of the production now current.
            frame->SetHasFile(false);
            frame->SetDrillPath(wxString());
            UndoSingleton::Instance()->MarkChanged();
        }
    }
    else if (selectedProduction >= productionInfo->GetNumberOfSegments())
        selectedProduction -= 1;
    UpdateToolDisplay();
}

// The selection follows the moved production, for instance from index 2 to 1. A refused move does
// not mark the show changed.
void ToolSMPanel::OnMoveUp(wxCommandEvent&)
{
    const int index = productionList->GetSelection();
    if (productionInfo->MoveSegmentUp(index))
    {
        selectedProduction = index - 1;
        UndoSingleton::Instance()->MarkChanged();
    }
    UpdateToolDisplay();
}

void ToolSMPanel::OnMoveDown(wxCommandEvent&)
{
    const int index = productionList->GetSelection();
    if (productionInfo->MoveSegmentDown(index))
    {
        selectedProduction = index + 1;
        UndoSingleton::Instance()->MarkChanged();
    }
    UpdateToolDisplay();
}

void ToolSMPanel::OnSegmentName(wxCommandEvent&)
{
    if (!productionInfo->SetSegmentTitle(productionName->GetValue(), selectedProduction))
    {
        ZLOG_WARNING("ToolSMPanel::OnSegmentName", "ToolSMPanel::OnSegmentName - Setting segment title faild.");
        return;
    }
    UndoSingleton::Instance()->MarkChanged();
    UpdateToolDisplay();
}

void ToolSMPanel::OnWriter(wxCommandEvent&)
{
    if (ProductionSegment* segment = productionInfo->GetSegment(selectedProduction))
    {
        segment->SetWriter(writer->GetValue());
        UndoSingleton::Instance()->MarkChanged();
    }
}

void ToolSMPanel::OnStartingSet(wxSpinEvent&)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->SetStartingSet(startingSet->GetValue());
    sets->SetCurrentSetAndCount(sets->GetCurrentSet(), sets->GetCurrentCount());
    UndoSingleton::Instance()->MarkChanged();
}
