// The show manager panel's show-file relink, the loaded production's music and the ensemble
// (roster) load and save.
#include "foundation/ToolModeIds.h"
#include "tools/show/ToolSMPanel.h"

#include <memory>

#include "drill/BullPen.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerMetadataList.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "document/DrillDocument.h"
#include "tools/host/ToolHost.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "timeline/DrillMediaCtrl.h"
#include "timeline/PanelTimeline.h"
#include "tools/ToolSingleton.h"
#include "undo/UndoSingleton.h"
#include "view/Camera.h"
#include "view/Gui.h"

namespace toolsmshowfile_detail
{
using zeq::tool_id::kPerformerMode;
} // namespace toolsmshowfile_detail

void ToolSMPanel::OnFindZeqFile(wxCommandEvent&)
{
    ZLOG_STATUS("ToolSMPanel::OnFindZeqFile", "ToolSMPanel::OnFindZeqFile");
    // Held by value because reading another show file may replace the segments in productionInfo.
    // Without a current production it stays a default segment, and the relink still goes on after
    // the warning.
    ProductionSegment keep;
    if (const ProductionSegment* current = productionInfo->GetSegment(-1))
        keep = *current;
    else
        ZLOG_WARNING("ToolSMPanel::OnFindZeqFile", "ToolSMPanel::OnFindZeqFile current productionSegment doesn't exist");

    PromptFileRequest request;
    request.parent = this;
    request.title = _("Choose an Zeq show file to open");
    request.folder = GlobalSettings::Instance()->GetLastDrillDirectory();
    request.filter = _("Zeq Show File (*.Zeq)|*.Zeq|All Files (*.*)|*.*");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = PromptService::Instance().ChooseFile(request);
    if (!path.empty() && frame != nullptr)
    {
        GlobalSettings::Instance()->SetLastDrillDirectory(path);
        PromptBusyScope busy;
        // Only a file that was read as a show is linked: a file that is not one is never
        // written over by the next save.
        if (frame->GetDocument().LoadProductionInfo(path, keep.GetDirectory(), false))
        {
            // Puts the open production back into the show just read; the selection then takes
            // whatever index it has there.
            productionInfo->SelectOrAddSegment(keep);
            const wxString showPath = productionInfo->GetPath();
            productionInfo->SetProductionPath(showPath);
            selectedProduction = productionInfo->GetCurrentSegment();
            UndoSingleton::Instance()->MarkChanged();
        }
        else
            ZLOG_ERROR("ToolSMPanel::OnFindZeqFile", "The show file %s was not read; the show is unchanged", path);
    }
    // Also reached after a cancel or a failed read, where it just shows the existing state again.
    UpdateToolDisplay();
    if (frame != nullptr)
        frame->RefreshDrillView();
}

// Playback stops before the chooser opens and is not resumed on a cancel. A chosen file goes both
// to the media control, for use now, and into the current production's music path, for later
// loads.
void ToolSMPanel::OnLoadMusic(wxCommandEvent&)
{
    PerformerListSingleton::Instance()->StopPlayback();
    PromptFileRequest request;
    request.parent = this;
    request.title = _("Choose a file to open");
    request.folder = zeq::misc::GetMusicDir(true);
    request.filter = _("MP3 (*.mp3)|*.mp3|All Files (*.*)|*.*");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = PromptService::Instance().ChooseFile(request);
    if (!path.empty())
    {
        DrillMediaCtrl::Instance()->Load(path);
        productionInfo->SetCurrentMusicPath(path);
        UndoSingleton::Instance()->MarkChanged();
    }
    UpdateToolDisplay();
}

void ToolSMPanel::OnClearMusic(wxCommandEvent&)
{
    if (PanelTimeline* timeline = PanelTimeline::GetShown())
        timeline->ClearMusic();
    // An empty path stands for no music: BuildNewProduction tests for it before it loads anything
    // into the media control.
    if (ProductionSegment* segment = productionInfo->GetSegment(selectedProduction))
        segment->SetMusicPath(wxString());
    UndoSingleton::Instance()->MarkChanged();
    UpdateToolDisplay();
}

void ToolSMPanel::OnButtonEnsembleSave(wxCommandEvent&)
{
    if (frame != nullptr)
        frame->SaveEnsemble();
}

// Fills an empty roster from an ensemble file. Each section's performers are created, handed to
// the bull pen as one group, and then the camera moves to them. An existing performer is enough to
// refuse the load, so a file is never merged into a roster in use.
void ToolSMPanel::OnButtonEnsembleLoad(wxCommandEvent&)
{
    const char* const where = "ToolSMPanel::OnButtonEnsembleLoad";
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    if (roster->GetPerformerCount() >= 1)
    {
        ZLOG_INFO(where, "ToolSMPanel::OnButtonEnsembleLoad: Can't load ensemble because performers already exist");
        PromptService::Instance().ShowMessage(_("Ensemble cannot be loaded if any Performers already exist.\nPlease "
                                                "start a new show or delete the existing performers first."),
                                              MessageCaption(), wxOK | wxICON_INFORMATION, this);
        return;
    }
    // The file chooser and the reader report a file that cannot be read; a cancel says nothing.
    const std::shared_ptr<PerformerMetadataList> list = frame ? frame->LoadEnsemble() : nullptr;
    if (!list)
    {
        ZLOG_ERROR(where, "ToolSMPanel::OnButtonEnsembleLoad: Unable to load ensemble file.");
        return;
    }
    PromptBusyScope busy;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->SetCurrentSetAndCount(1, 0);
    const std::shared_ptr<BullPen> bullPen = sets->GetFieldGeometry().GetBullPen();
    bool created = false;
    // Two passes over the list: the musicians' sections first, then the others.
    for (const bool musicians : {true, false})
    {
        for (const auto& [name, entries] : list->GetSections(musicians))
        {
            // Must come before front() below, which is undefined on an empty container. The
            // remaining sections still load.
            if (entries.empty())
            {
                ZLOG_WARNING(where, "ToolSMPanel::OnButtonEnsembleLoad: Ensemble group %s has no members; skipping",
                             name);
                continue;
            }
            const wxString& type = entries.front().type;
            // The first entry decides the model for the entire section: one that starts with a
            // guard uses Sally for all its members, whatever their own types say. A type that is
            // neither musician nor guard leaves the model name empty.
            const wxString model = type == "musician" ? wxString("James") : type == "guard" ? wxString("Sally")
                                                                                              : wxString();
            // Lives for this pass only and carries the section's performers to the bull pen, so
            // InsertGroup must not keep its address.
            PerformerGroup section("section");
            std::shared_ptr<Performer> last;
            for (const PerformerMetadata& entry : entries)
            {
                // Overwritten for every entry, so after the loop it holds the result of the final
                // one, null if that creation failed. A failed entry is skipped and the others go
                // on.
                last = roster->CreatePerformer(0.0f, 0.0f, model);
                if (!last)
                    continue;
                section.AddMember(last);
                last->SetFromMetadata(entry);
                created = true;
            }
            if (bullPen)
                bullPen->InsertGroup(&section);
            // Done after InsertGroup, so that a position given there is the one the camera uses.
            // With several sections the view ends on the last one handled.
            if (last)
                if (Gui* gui = GetGui())
                    if (Camera* camera = gui->GetCamera())
                        camera->CenterOn(last->GetPosition());
        }
    }
    roster->UpdateSelectionWidgets(true, true);
    sets->SetCurrentSetAndCount(1, 0);
    if (ToolSingleton* tools = ToolSingleton::Existing())
        tools->SetToolMode(toolsmshowfile_detail::kPerformerMode);
    // A file whose sections gave no performers does not mark the show changed.
    if (created)
        UndoSingleton::Instance()->MarkChanged();
    if (frame != nullptr)
        frame->RefreshDrillView();
    ZLOG_STATUS(where, "ToolSMPanel::OnButtonEnsembleLoad: Successfully Created Performers");
}
