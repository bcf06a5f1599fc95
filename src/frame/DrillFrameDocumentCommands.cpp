// The drill document commands: new, open, save, export, import, recovery and autosave. The work is
// the document's (DrillDocument); the window gives it the hooks that reach its views and tools.
#include "foundation/CommandIds.h"
#include "foundation/ViewModeIds.h"
#include "frame/DrillFrame.h"

#include <algorithm>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "frame/DialogExport.h"
#include "widgets/DialogOverwrite.h"
#include "document/DrlxReader.h"
#include "document/DrlxWriter.h"
#include "document/EnsembleFile.h"
#include "document/ShareArchiveImport.h"
#include "drill/ProductionSegment.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "foundation/ToolModeIds.h"
#include "foundation/WindowServices.h"
#include "foundation/ZipFiles.h"
#include "frame/ShareArchiveExport.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/UniformArchive.h"
#include "platform/PromptService.h"
#include "timeline/DrillMediaCtrl.h"
#include "drill/PerformerMetadataList.h"
#include "drill/ProductionInfo.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "platform/Log.h"
#include "frame/PanelMain.h"
#include "view/GL_Window.h"
#include "tools/ToolSingleton.h"
#include "print/DrillPanel.h"
#include "tools/show/ToolShowManager.h"
#include "frame/wizard/Wizard.h"
#include "view/Camera.h"
#include "view/Gui.h"

namespace framedocument_detail
{
constexpr int kFirstRecentId = zeq::command_id::kFirstRecentFile;
using zeq::tool_id::kPerformerMode;
constexpr int k2D = zeq::view_id::k2D;
} // namespace framedocument_detail

void DrillFrame::prv_CreateDocument()
{
    document = std::make_unique<DrillDocument>();
    DrillDocument::Hooks hooks;
    hooks.setTitle = [this](const wxString& title) { SetTitle(title); };
    hooks.beforeRead = [this] {
        if (tools)
            tools->SetToolMode(framedocument_detail::kPerformerMode);
        SetViewMode(framedocument_detail::k2D, true);
    };
    hooks.afterRead = [this] {
        if (Gui* gui = GetGui())
            if (Camera* camera = gui->GetCamera())
                camera->SetLocationAndFocus(VECTOR3(0, 0, 0), VECTOR3(0, 0, 0));
        UpdateToggleToolbar();
        // The page's drawing steps belonged to the drill that was open before.
        if (panelMain && panelMain->GetDrillPanel())
            panelMain->GetDrillPanel()->RemoveDrillPanelGroup();
        WaitForCameraToSettle();
    };
    hooks.afterNewDrill = [this] {
        if (panelMain && panelMain->GetDrillPanel())
            panelMain->GetDrillPanel()->ResetPageView();
        // The new roster draws its performers and props and follows nobody: the toggles show it.
        UpdateToggleToolbar();
    };
    hooks.refresh = [this] {
        Refresh(false);
        Update();
    };
    hooks.importShareArchive = [this](const wxString& path) { ImportProduction(path, true); };
    hooks.isSwitchingProductions = [] { return ToolShowManager::IsSwitchingProductions(); };
    document->SetHooks(std::move(hooks));
    SetTitle(_("Tremolan ~ New Drill"));
    Bind(wxEVT_MENU, &DrillFrame::OnClearRecentProductions, this, 16027);
}

bool DrillFrame::PromptSaveChanges()
{
    return document->PromptSaveChanges();
}

bool DrillFrame::SaveDrill()
{
    return document->SaveCommand();
}

bool DrillFrame::OfferRecoveredFile()
{
    return document->OfferRecoveredFile();
}

bool DrillFrame::OpenLatestDrill()
{
    return document->OpenLatestDrill();
}

void DrillFrame::NewDrill()
{
    document->NewDrill();
}

void DrillFrame::OpenFile(const wxString& path)
{
    document->OpenFile(path);
}

void DrillFrame::Load(const wxString& path, bool fromAutoSave)
{
    document->Load(path, fromAutoSave);
}

void DrillFrame::Save(const wxString& path)
{
    document->Save(path);
}

void DrillFrame::ShowErrorBox(const wxString& message)
{
    document->ShowErrorBox(message);
}

bool DrillFrame::ConfirmOverwrite(wxWindow*, const wxString& fileName)
{
    return document->ConfirmOverwrite(fileName);
}

wxString DrillFrame::GetDefaultDrillFolder()
{
    return document->GetDefaultDrillFolder();
}

wxString DrillFrame::GetOpenWildcard(bool withShowFiles)
{
    return DrillDocument::GetOpenWildcard(withShowFiles);
}

bool DrillFrame::SaveDrlxRapid(const wxString& path)
{
    return DrlxWriter(*document).Save(path);
}

void DrillFrame::LoadDrlxRapid(const wxString& path)
{
    DrlxReader(*document).Load(path);
}

void DrillFrame::SaveProductionInfo(const wxString& path)
{
    document->SaveProductionInfo(path);
}

void DrillFrame::SaveProductionInfoAs()
{
    document->SaveProductionInfoAs();
}

void DrillFrame::LoadProductionInfo(const wxString& showPath, const wxString& drillFolder, bool quiet)
{
    document->LoadProductionInfo(showPath, drillFolder, quiet);
}

bool DrillFrame::LoadProduction(const wxString& drillPath, ProductionSegment& out)
{
    return DrillDocument::LoadProduction(drillPath, out);
}

void DrillFrame::SaveEnsemble()
{
    EnsembleFile::Save();
}

std::shared_ptr<PerformerMetadataList> DrillFrame::LoadEnsemble()
{
    return EnsembleFile::Load();
}

bool DrillFrame::ImportProduction(const wxString& path, bool askBeforeOverwrite)
{
    ShareArchiveImport::Options options;
    if (askBeforeOverwrite)
        options.askReplace = [this](const wxString& target) {
            DialogOverwrite dialog(this,
                                   _("The file '") + target + _("' Already Exists!") + "\n" +
                                       _("Do you want to overwrite it?"),
                                   wxID_ANY, _("Overwrite?"), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP,
                                   wxDefaultPosition, wxSize(423, 146));
            const int answer = PromptService::Instance().ShowDialog(dialog);
            if (answer == wxID_YES)
                return ShareArchiveImport::Answer::Yes;
            if (answer == wxID_YESTOALL)
                return ShareArchiveImport::Answer::YesToAll;
            // No, and a question closed without an answer.
            return ShareArchiveImport::Answer::No;
        };
    // A nested uniform archive by the uniform reader's own rules, within both sets of caps.
    options.expandNested = [](const wxString& archive, const wxString& root, const zeq::misc::ZipLimits& left,
                              wxString& error) {
        zeq::misc::ZipLimits limits = UniformArchive::kLimits;
        limits.maxEntries = std::min(limits.maxEntries, left.maxEntries);
        limits.maxEntryBytes = std::min(limits.maxEntryBytes, left.maxEntryBytes);
        limits.maxTotalBytes = std::min(limits.maxTotalBytes, left.maxTotalBytes);
        const UniformArchive::Result result = UniformArchive::Extract(archive, root, {}, limits);
        if (!result.ok)
            error = result.error.empty() ? wxString("the uniform archive cannot be read") : result.error;
        return result.ok;
    };
    options.afterImport = [this] {
        // The uniform profiles are read again whatever happened.
        if (Gui* gui = GetGui())
            if (ModelControl* models = gui->GetModelControl())
                for (const wxString& model : {wxString("James"), wxString("Sally")})
                    if (ModelGroup* group = models->GetModelGroup(model))
                        group->LoadUniformProfiles();
    };
    // The music being replaced is let go only now that the new drill opens.
    options.beforeDrillOpens = [] { DrillMediaCtrl::Unload(); };
    return ShareArchiveImport::Open(*document, path, options);
}

bool DrillFrame::AddDrillToArchive(wxZipOutputStream& zip, std::set<wxString>& writtenNames)
{
    ShareTempFolder temp;
    ProductionSegment* segment = document->GetProductionInfo().GetSegment(-1);
    if (!segment || temp.GetPath().empty())
        return false;
    wxFileName name(zeq::misc::FileNameFromStoredPath(segment->GetDrillPath()));
    if (name.GetName().empty())
        name.SetName("Production");
    // The archive carries a .drl drill whatever the drill was opened from.
    name.SetExt("drl");
    segment->SetDirectory("Drills");
    const wxString copy = temp.File(name.GetFullName());
    if (!document->SaveDrl(copy))
        return false;
    return zeq::misc::CopyFileIntoZip(zip, copy, "Drills/" + name.GetFullName(), writtenNames);
}

void DrillFrame::BuildRecentFilesMenu(wxMenu* menu)
{
    if (!menu)
        return;
    const AdministrationSettings& administration = GlobalSettings::Instance()->GetAdministrationSettings();
    const std::vector<wxString> list = administration.GetRecentDrills(false);
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i)
    {
        wxString label = list[static_cast<size_t>(i)];
        const wxDateTime when = administration.GetRecentDrillTime(static_cast<unsigned>(i));
        if (when.IsValid())
            label += " (" + when.Format("%Y-%m-%d %H:%M:%S") + ")";
        const int id = framedocument_detail::kFirstRecentId + i;
        wxMenuItem* item = menu->FindChildItem(id);
        if (item)
        {
            item->SetItemLabel(label);
            item->SetHelp(list[static_cast<size_t>(i)]);
        }
        else
            item = menu->Append(id, label, list[static_cast<size_t>(i)]);
        item->Enable(wxFileName::FileExists(list[static_cast<size_t>(i)]));
    }
    // Entries the list no longer has are dropped, so no item opens an entry that is gone.
    while (static_cast<int>(menu->GetMenuItemCount()) > std::max(count, 1))
        menu->Destroy(menu->FindItemByPosition(menu->GetMenuItemCount() - 1));
    if (count == 0)
    {
        if (menu->GetMenuItemCount() == 0)
            menu->Append(framedocument_detail::kFirstRecentId, _("(no recent files yet)"), wxString());
        wxMenuItem* item = menu->FindItemByPosition(0);
        item->SetItemLabel(_("(no recent files yet)"));
        item->SetHelp(wxString());
        item->Enable(false);
    }
}

void DrillFrame::OnClearRecentProductions(wxCommandEvent&)
{
    GlobalSettings* settings = GlobalSettings::Instance();
    settings->GetAdministrationSettings().ClearRecentDrills();
    settings->Save();
    ZLOG_INFO("DrillFrame::OnClearRecentProductions", "DrillFrame::OnClearRecentProductions cleared the recent files list");
    BuildRecentFilesMenu(recentMenu);
}

void DrillFrame::OnExportDrlx(wxCommandEvent&)
{
    DrlxWriter(*document).ExportCommand();
}

void DrillFrame::OnExportProduction(wxCommandEvent&)
{
    // The dialog's export is the file work (ShareArchiveExport::WriteArchive).
    if (!ShareArchiveExport::PromptSaveBeforeExport(*this))
        return;
    // The dialog and the export steps reach the show through the set list; it exists from here on.
    document->GetProductionInfo();
    const wxWeakRef<wxWindow> focusBefore(wxWindow::FindFocus());
    {
        // Named as the command: the window lists and the window manager's switcher show the name.
        DialogExport dialog(this, wxID_ANY, _("Export Production"), wxDefaultPosition, wxSize(580, 338), 0);
        PromptService::Instance().ShowDialog(dialog);
    }
    // The completion box closes over the export dialog, which then goes too: the window manager
    // may leave the keyboard with no window. It comes back to this one, where it was before.
    Raise();
    if (focusBefore && wxGetTopLevelParent(focusBefore.get()) == this)
        focusBefore->SetFocus();
    else if (panelMain != nullptr && panelMain->GetGLWindow() != nullptr)
        panelMain->GetGLWindow()->SetFocus();
}

void DrillFrame::OnExportShow(wxCommandEvent&)
{
    ShareArchiveExport::ExportShow(*this);
}

void DrillFrame::OnLoadDrlx(wxCommandEvent&)
{
    DrlxReader(*document).ImportCommand();
}

void DrillFrame::OnNew(wxCommandEvent&)
{
    if (!PromptSaveChanges())
        return;
    if (tools)
        tools->SetTool(0);
    document->NewDrill();
    if (panelMain)
        panelMain->UpdateView();
}

void DrillFrame::OnNewDrillWizard(wxCommandEvent&)
{
    // Asked for while another dialog is open (start-up's request meeting the release notes): the
    // wizard opens once that dialog has closed, not over it, nor inside a yield that holds back
    // the user's input.
    if (!CanOpenDialogNow())
    {
        WhenNoDialogIsOpen([this] { GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, kWizardCommand)); });
        return;
    }
    if (wizard)
    {
        wizard->Destroy();
        wizard = nullptr;
    }
    wizard = new Wizard(this, true);
    if (wxSizer* sizer = wizard->GetSizer())
        sizer->Layout();
    // While the wizard runs, the main window or the wizard itself can be destroyed from outside
    // (the window closed, every top-level window destroyed): neither is touched once gone.
    wxWeakRef<DrillFrame> self(this);
    wxWeakRef<Wizard> running(wizard);
    wizard->RunWizard(wizard->GetFirstPage());
    if (running)
        running->Destroy();
    if (self)
        wizard = nullptr;
}

void DrillFrame::OnOpen(wxCommandEvent&)
{
    document->OpenCommand();
}

void DrillFrame::OnOpenRecent(wxCommandEvent& event)
{
    document->OpenRecent(event.GetId() - framedocument_detail::kFirstRecentId);
}

void DrillFrame::OnSave(wxCommandEvent&)
{
    document->SaveCommand();
}

void DrillFrame::OnSaveAs(wxCommandEvent&)
{
    document->SaveAsCommand();
}

void DrillFrame::OnSaveProductionInfoTest(wxCommandEvent&)
{
    // A copy in the working folder; the show keeps the file it belongs to.
    ProductionInfo& production = document->GetProductionInfo();
    const wxString showPath = production.GetPath();
    document->SaveProductionInfo(wxGetCwd() + wxFileName::GetPathSeparator() + "ProductionInfoTest.Zeq");
    production.SetProductionPath(showPath);
}

bool DrillFrame::IsActiveForAutoSave()
{
    // Another window of the program in front (a dialog, a preview, an editor of its own), another
    // program's, or a minimised window: this one is not the active one. After a dialog has closed
    // no control may hold the keyboard, and the window is in front all the same.
    return IsActive() && !IsIconized() && !IsModalDialogOpen();
}

void DrillFrame::OnTimerAutoSave(wxTimerEvent&)
{
    const bool playing = performerList && performerList->IsPlaying();
    document->AutoSaveTick(playing, IsActiveForAutoSave());
}
