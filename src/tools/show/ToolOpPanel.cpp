/*
 * Shows four switches and writes their changes to the global settings. Auto Scroll is read from
 * the settings object itself, the other three from its administration part. The three plain
 * handlers follow one path: store the value, reload the panel, save. Operate adds a password
 * prompt before the value may be switched on, and the reload afterwards brings the box back in
 * line with what was stored.
 */
#include "tools/show/ToolOpPanel.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "foundation/AdministrationSettings.h"
#include "foundation/GlobalSettings.h"
#include "platform/ConfigStore.h"
#include "platform/PromptService.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/myStaticText.h"

ToolOpPanel::ToolOpPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    // Must be set before UpdateToolDisplay runs below, which reads three of the switches through
    // this pointer. The panel does not own the object.
    administration = &GlobalSettings::Instance()->GetAdministrationSettings();
    CreateSection0(_("General"));
    wxSizer* section = sectionSizer[0];
    section->Add(new myStaticText(this, wxID_ANY, _("Preferences:")), 0, wxALL, 5);
    autoScroll = new mySkinCheckBox(this, wxID_ANY, _("Auto Scroll"));
    section->Add(autoScroll, 0, wxLEFT, 10);
    section->Add(new myStaticText(this, wxID_ANY, _("Logging:")), 0, wxALL, 5);
    auto* logging = new wxBoxSizer(wxVERTICAL);
    sendLogs = new mySkinCheckBox(this, wxID_ANY, _("Send Logs"));
    askToSendLogs = new mySkinCheckBox(this, wxID_ANY, _("Ask To Send Logs"));
    logging->Add(sendLogs, 0, wxLEFT, 10);
    logging->Add(askToSendLogs, 0, wxLEFT | wxTOP, 10);
    section->Add(logging, 0, wxBOTTOM, 5);
    section->Add(new myStaticText(this, wxID_ANY, _("Tremolan Operatives:")), 0, wxALL, 5);
    operate = new mySkinCheckBox(this, wxID_ANY, _("Operate"));
    section->Add(operate, 0, wxLEFT | wxTOP, 10);
    LayoutSections();
    Layout();
    // Filling the boxes before binding keeps the initial values from reaching the handlers, which
    // would save the settings.
    UpdateToolDisplay();
    prv_Bind();
}

void ToolOpPanel::prv_Bind()
{
    const std::pair<mySkinCheckBox*, void (ToolOpPanel::*)(wxCommandEvent&)> hooks[] = {
        {autoScroll, &ToolOpPanel::OnCheckAutoScroll},
        {sendLogs, &ToolOpPanel::OnCheckSendLogs},
        {askToSendLogs, &ToolOpPanel::OnCheckAskToSendLogs},
        {operate, &ToolOpPanel::OnCheckOperate}};
    // The event comes from the inner control, so the binding goes there and the boxes must already
    // exist. A new switch needs a row in the table above.
    for (const auto& [box, handler] : hooks)
        bound.Bind(box->GetControl(), wxEVT_CHECKBOX, handler, this);
}

void ToolOpPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    autoScroll->SetValue(GlobalSettings::Instance()->GetAutoScroll());
    sendLogs->SetValue(administration->GetSendLogs());
    askToSendLogs->SetValue(administration->GetAskToSendLogs());
    operate->SetValue(administration->GetOperative());
    Refresh(false);
    Update();
}

void ToolOpPanel::OnCheckAutoScroll(wxCommandEvent& event)
{
    // The setter comes first, because the reload reads the setting back and Save should write the
    // new value.
    GlobalSettings::Instance()->SetAutoScroll(event.IsChecked());
    UpdateToolDisplay();
    GlobalSettings::Instance()->Save();
}

void ToolOpPanel::OnCheckSendLogs(wxCommandEvent& event)
{
    administration->SetSendLogs(event.IsChecked());
    UpdateToolDisplay();
    GlobalSettings::Instance()->Save();
}

void ToolOpPanel::OnCheckAskToSendLogs(wxCommandEvent& event)
{
    administration->SetAskToSendLogs(event.IsChecked());
    UpdateToolDisplay();
    GlobalSettings::Instance()->Save();
}

bool ToolOpPanel::prv_IsAccessCode(const wxString& entry)
{
    const wxString code = zeq::config::ReadString(kStore, kAccessCodeKey, "QuartzPilgrim");
    // An empty code matches nothing, so a blank entry can't switch Operate on. The comparison is
    // case-sensitive.
    return !code.empty() && entry == code;
}

void ToolOpPanel::OnCheckOperate(wxCommandEvent& event)
{
    // Switching off needs no password, so it returns before the prompt.
    if (!event.IsChecked())
    {
        administration->SetOperative(false);
        return;
    }
    PromptService& prompts = PromptService::Instance();
    {
        // The inner block destroys the dialog, and the entry with it, before the panel reloads.
        wxPasswordEntryDialog dialog(this, _("Please enter the password to enable Tremolan Operative Status."),
                                     _("Tremolan Operatives password"), wxEmptyString, wxOK | wxCANCEL | wxCENTRE);
        if (prompts.ShowDialog(dialog) == wxID_OK)
        {
            if (prv_IsAccessCode(dialog.GetValue()))
            {
                administration->SetOperative(true);
                prompts.ShowMessage(_("Tremolan Operative Status has been enabled"), _("Congratulations!"),
                                    wxOK | wxICON_INFORMATION, this);
            }
            else
                prompts.ShowMessage(_("You have not entered the correct password."), _("Invalid password"),
                                    wxOK | wxICON_INFORMATION, this);
        }
    }
    // After a cancel or a wrong entry the setting is unchanged, so the reload takes back the tick
    // the user just made.
    UpdateToolDisplay();
    GlobalSettings::Instance()->Save();
}
