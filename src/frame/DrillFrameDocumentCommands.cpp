// The drill document commands: new, open, save, export, import, recovery and autosave. The work is
// the document's (DrillDocument); the window gives it the hooks that reach its views and tools.
#include "frame/DrillFrame.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "document/DrlxReader.h"
#include "document/DrlxWriter.h"
#include "document/EnsembleFile.h"
#include "drill/PerformerMetadataList.h"
#include "drill/ProductionInfo.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "platform/Log.h"
#include "platform/NotBuiltYet.h"
#include "timeline/PanelMain.h"
#include "tools/ToolSingleton.h"
#include "tools/print/DrillPanel.h"
#include "tools/wizard/Wizard.h"
#include "view/Camera.h"
#include "view/Gui.h"

namespace framedocument_detail
{
constexpr int kFirstRecentId = 16002;
constexpr int kPerformerMode = 1101;
constexpr int k2D = 702;
} // namespace framedocument_detail

void DrillFrame::prv_CreateDocument()
{
    document = std::make_unique<DrillDocument>();
    document->SetParentWindow(this);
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
    };
    hooks.refresh = [this] {
        Refresh(false);
        Update();
    };
    hooks.importShareArchive = [this](const wxString& path) { ImportProduction(path, true); };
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
    EnsembleFile::Save(this);
}

std::shared_ptr<PerformerMetadataList> DrillFrame::LoadEnsemble()
{
    return EnsembleFile::Load(this);
}

void DrillFrame::ImportProduction(const wxString&, bool)
{
    NOT_BUILT_YET_VOID("DrillFrame::ImportProduction");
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
    NOT_BUILT_YET_VOID("DrillFrame::OnExportProduction");
}

void DrillFrame::OnExportShow(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnExportShow");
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
    if (wizard)
    {
        wizard->Destroy();
        wizard = nullptr;
    }
    wizard = new Wizard(this, true);
    if (wxSizer* sizer = wizard->GetSizer())
        sizer->Layout();
    wizard->RunWizard(wizard->GetFirstPage());
    // A close of the main window while the wizard ran has already destroyed it.
    if (wizard)
    {
        wizard->Destroy();
        wizard = nullptr;
    }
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

bool DrillFrame::IsActiveForAutoSave() const
{
    for (const wxWindow* window = wxWindow::FindFocus(); window; window = window->GetParent())
    {
        if (window == this)
            return true;
        // A dialog (modal or not) or another top-level window holds the focus.
        if (window->IsTopLevel())
            return false;
    }
    return false;
}

void DrillFrame::OnTimerAutoSave(wxTimerEvent&)
{
    const bool playing = performerList && performerList->IsPlaying();
    document->AutoSaveTick(playing, IsActiveForAutoSave());
}
