// The show manager panel's reach into other drill files: bringing a drill file into the show (with
// the question about a title the show already has) and the boundary-set copies between the loaded
// production and its neighbours.
#include "tools/show/ToolSMPanel.h"

#include <memory>

#include <wx/filename.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerGroup.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "document/DrillDocument.h"
#include "tools/host/ToolHost.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "tools/show/ShowManagerRules.h"
#include "tools/show/ToolShowManager.h"

namespace toolsmexternal_detail
{
// Sets the loading flag for the life of the scope.
class LoadingScope
{
public:
    explicit LoadingScope(ToolShowManager* owner) : owner(owner)
    {
        if (owner)
            owner->SetLoadingProduction(true);
    }
    ~LoadingScope()
    {
        if (owner)
            owner->SetLoadingProduction(false);
    }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    ToolShowManager* owner;
};

// The show record as it was: its fields and productions, its path and its current index.
struct ShowSnapshot
{
    explicit ShowSnapshot(const ProductionInfo& show) : path(show.GetPath()), current(show.GetCurrentSegment())
    {
        copy = show;
    }
    void RestoreInto(ProductionInfo& show) const
    {
        show = copy;
        show.SetCurrentSegment(current);
        if (show.GetPath() != path)
            show.SetProductionPath(path);
    }
    ProductionInfo copy;
    wxString path;
    int current = 0;
};
} // namespace toolsmexternal_detail

std::optional<wxString> ToolSMPanel::GetProductionName(const wxString& path)
{
    if (!wxFileName::FileExists(path))
    {
        ZLOG_WARNING("ToolSMPanel::GetProductionName", "ToolSMPanel::GetProductionName path(%s) does not exist", path);
        return std::nullopt;
    }
    // A file that carries no production record (the oldest drills, or a damaged head that still
    // reads) leaves the title empty, which no production of a show can have.
    ProductionSegment record;
    record.SetTitle(wxString());
    if (!DrillDocument::LoadProduction(path, record) || record.GetTitle().empty())
    {
        ZLOG_ERROR("ToolSMPanel::GetProductionName", "ToolSMPanel::GetProductionName could not load productionSegment only");
        return std::nullopt;
    }
    ZLOG_STATUS("ToolSMPanel::GetProductionName",
                "ToolSMPanel::GetProductionName Successfully loaded productionSegment only. SegmentTitle=%s",
                record.GetTitle());
    return record.GetTitle();
}

bool ToolSMPanel::prv_LoadAsProduction(const wxString& path, int aside, const wxString& asideTitle)
{
    using namespace toolsmexternal_detail;
    const ShowSnapshot before(*productionInfo);
    const ProductionSegment* loadedSegment = productionInfo->GetSegment(-1);
    const wxString previousDrill = loadedSegment ? loadedSegment->GetDrillPath() : wxString();
    bool loaded = false;
    {
        LoadingScope scope(owner);
        loaded = frame->GetDocument().Load(path, false);
    }
    if (loaded)
        return true;

    // The failed read has left a new drill: the show goes back to what it was, and the
    // production that was loaded is read again from its file.
    before.RestoreInto(*productionInfo);
    // A production moved aside for the read gets its title back.
    ProductionSegment* moved = aside >= 0 ? productionInfo->GetSegment(aside) : nullptr;
    if (moved != nullptr)
        moved->SetTitle(asideTitle);
    bool reloaded = false;
    if (!previousDrill.empty() && previousDrill != path && wxFileName::FileExists(previousDrill))
    {
        LoadingScope scope(owner);
        reloaded = frame->GetDocument().Load(previousDrill, false);
    }
    if (!reloaded)
    {
        before.RestoreInto(*productionInfo);
        if ((moved = aside >= 0 ? productionInfo->GetSegment(aside) : nullptr) != nullptr)
            moved->SetTitle(asideTitle);
        // The new drill in its place belongs to no file.
        frame->SetHasFile(false);
        frame->SetDrillPath(wxString());
    }
    return false;
}

void ToolSMPanel::OnAddExternalProduction(wxCommandEvent&)
{
    if (frame == nullptr)
        return;
    if (frame->PromptSaveChanges())
        LoadExternalProduction();
    frame->RefreshDrillView();
}

bool ToolSMPanel::LoadExternalProduction()
{
    PromptFileRequest request;
    request.parent = this;
    request.title = _("Choose a file to open");
    request.folder = GlobalSettings::Instance()->GetLastDrillDirectory();
    request.filter = _("Drill Files (*.drl)|*.drl|All Files (*.*)|*.*");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = PromptService::Instance().ChooseFile(request);
    if (path.empty())
        return false;
    GlobalSettings::Instance()->SetLastDrillDirectory(path);
    PromptBusyScope busy;
    frame->RefreshDrillView();

    const std::optional<wxString> title = GetProductionName(path);
    int aside = -1;
    if (title)
    {
        const int same = productionInfo->FindSegmentByTitle(*title);
        if (same >= 0)
        {
            const wxString question =
                _("A production already exists with the same name as the one you are loading") + " (" + *title +
                "). " + _("If you continue to load this file as-is the previous production will be overwritten. "
                          "Do you want to replace ") +
                *title + "?\n" + _("(Pressing Cancel will stop the file from loading)");
            const int answer = PromptService::Instance().ShowMessage(
                question, QuestionCaption(), wxYES_NO | wxCANCEL | wxICON_INFORMATION, nullptr);
            if (answer == wxCANCEL)
            {
                ZLOG_STATUS("ToolSMPanel::LoadExternalProduction",
                            "ToolSMPanel::LoadExternalProduction user cancelled loading production because it had "
                            "same name as existing production");
                return false;
            }
            if (answer == wxNO)
            {
                productionInfo->GetSegment(same)->SetTitle(*title + "-temp");
                aside = same;
            }
        }
    }

    if (!prv_LoadAsProduction(path, aside, title.value_or(wxString())))
    {
        ZLOG_ERROR("ToolSMPanel::LoadExternalProduction", "ToolSMPanel::OnAddExternalProduction Loading Drl failed");
        PromptService::Instance().ShowMessage(_("Loading new Drill file failed."), MessageCaption(), wxOK, this);
        selectedProduction = productionInfo->GetCurrentSegment();
        UpdateToolDisplay();
        return false;
    }

    const wxFileName chosen(path);
    if (ProductionSegment* current = productionInfo->GetSegment(-1))
    {
        current->SetDirectory(chosen.GetPath(wxPATH_GET_VOLUME));
        current->SetFilename(chosen.GetFullName());
    }
    const wxString showPath = productionInfo->GetPath();
    productionInfo->SetProductionPath(showPath);
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 0);
    selectedProduction = productionInfo->GetCurrentSegment();
    if (aside >= 0 && title)
    {
        if (ProductionSegment* moved = productionInfo->GetSegment(aside))
            moved->SetTitle(*title);
        const wxString free = ShowManagerRules::FreeNumberedTitle(*productionInfo, *title);
        if (ProductionSegment* current = productionInfo->GetSegment(-1))
            current->SetTitle(free);
    }
    prv_Relayout();
    UpdateToolDisplay();
    return true;
}

void ToolSMPanel::OnUpdateFirstSet(wxCommandEvent&)
{
    prv_UpdateBoundarySet(-1);
}

void ToolSMPanel::OnUpdateLastSet(wxCommandEvent&)
{
    prv_UpdateBoundarySet(+1);
}

void ToolSMPanel::prv_UpdateBoundarySet(int offset)
{
    if (frame == nullptr)
        return;
    const int home = selectedProduction;
    const int neighbour = home + offset;
    if (!productionInfo->SegmentFileExists(neighbour))
    {
        PromptService::Instance().ShowMessage(_("Oops, the Drill you are trying to copy from does not exist."),
                                              _("Does Not Exist"), wxOK | wxICON_ERROR, nullptr);
        return;
    }
    // The loaded production is read back from its own file after the copy.
    if (home != productionInfo->GetCurrentSegment() || !productionInfo->SegmentFileExists(home))
    {
        ZLOG_WARNING("ToolSMPanel::UpdateBoundarySet", "The loaded production has no file to come back to");
        return;
    }
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();

    selectedProduction = neighbour;
    if (!LoadSelectedProduction())
    {
        selectedProduction = productionInfo->GetCurrentSegment();
        UpdateToolDisplay();
        return;
    }
    const int source = offset < 0 ? sets->GetNumberOfSets() : 1;
    // The group holds the neighbour's performers (with their sets) through the reload, which
    // empties the roster and its position clipboard; their positions are copied afterwards.
    std::unique_ptr<PerformerGroup> members(roster->CreateGroupOfSubset(source, 0));
    sets->CopyAllFormsOfSubset(source, 0);

    selectedProduction = home;
    if (!LoadSelectedProduction())
    {
        selectedProduction = productionInfo->GetCurrentSegment();
        UpdateToolDisplay();
        return;
    }
    const int target = offset < 0 ? 1 : sets->GetNumberOfSets();
    if (members)
        roster->CopyPerformerPositions(members.get(), source, 0);
    members.reset();
    roster->PastePerformerPositions(target, 0);
    sets->SetCurrentSetAndCount(target, 0);
    sets->DeleteAllFormsOfSubset(target, 0);
    sets->PasteForms(nullptr);
    UpdateToolDisplay();
    frame->RefreshDrillView();
}
