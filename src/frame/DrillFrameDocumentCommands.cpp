// The drill document commands: new, open, save, export, import, recovery and autosave.
#include "frame/DrillFrame.h"

#include <wx/timer.h>

#include "platform/NotBuiltYet.h"
#include "platform/PromptService.h"
#include "undo/UndoSingleton.h"

bool DrillFrame::PromptSaveChanges()
{
    lastSaveAnswer = SaveAnswer::NothingUnsaved;
    if (UndoSingleton::Instance()->IsSaved())
        return true;
    const wxString message = _("Warning: Some changes have not been saved,") + "\n" +
                             _("would you like to save them now?") + "\n" + _("Any unsaved changes may be lost.");
    const int answer = PromptService::Instance().ShowMessage(
        message, _("Tremolan"), wxYES_NO | wxCANCEL | wxICON_WARNING | wxCENTRE, this);
    if (answer == wxCANCEL)
    {
        lastSaveAnswer = SaveAnswer::Cancelled;
        return false;
    }
    if (answer == wxNO)
    {
        lastSaveAnswer = SaveAnswer::Discarded;
        return true;
    }
    lastSaveAnswer = SaveDrill() ? SaveAnswer::Saved : SaveAnswer::SaveFailed;
    return true;
}

bool DrillFrame::SaveDrill()
{
    NOT_BUILT_YET("DrillFrame::SaveDrill");
}

bool DrillFrame::OfferRecoveredFile()
{
    NOT_BUILT_YET("DrillFrame::OfferRecoveredFile");
}

bool DrillFrame::OpenLatestDrill()
{
    NOT_BUILT_YET("DrillFrame::OpenLatestDrill");
}

void DrillFrame::BuildRecentFilesMenu(wxMenu*)
{
    NOT_BUILT_YET_VOID("DrillFrame::BuildRecentFilesMenu");
}

void DrillFrame::OnExportDrlx(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnExportDrlx");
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
    NOT_BUILT_YET_VOID("DrillFrame::OnLoadDrlx");
}

void DrillFrame::OnNew(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnNew");
}

void DrillFrame::OnNewDrillWizard(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnNewDrillWizard");
}

void DrillFrame::OnOpen(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnOpen");
}

void DrillFrame::OnOpenRecent(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnOpenRecent");
}

void DrillFrame::OnSave(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnSave");
}

void DrillFrame::OnSaveAs(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnSaveAs");
}

void DrillFrame::OnSaveProductionInfoTest(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnSaveProductionInfoTest");
}

void DrillFrame::OnTimerAutoSave(wxTimerEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnTimerAutoSave");
}
