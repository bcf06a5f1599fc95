// The options panel: "Auto Scroll", "Send Logs", "Ask To Send Logs" and "Operate". Each switch is
// written to the settings file the moment it changes, but for Operate switched off, which reaches
// the file with the next save. Switching Operate on asks for the access code, a setting of the
// configuration store that is read only here and never written, logged or shown.
#pragma once

#include "widgets/BoundHandlers.h"
#include "widgets/ToolPanel.h"

class AdministrationSettings;
class mySkinCheckBox;

class ToolOpPanel : public ToolPanel
{
public:
    // Where the access code lives in the configuration store.
    static constexpr const char* kStore = "Tremolan";
    static constexpr const char* kAccessCodeKey = "OperativeAccessCode";

    explicit ToolOpPanel(wxWindow* parent);
    ~ToolOpPanel() override;

    void UpdateToolDisplay() override;

    mySkinCheckBox* GetAutoScroll() const { return autoScroll; }
    mySkinCheckBox* GetSendLogs() const { return sendLogs; }
    mySkinCheckBox* GetAskToSendLogs() const { return askToSendLogs; }
    mySkinCheckBox* GetOperate() const { return operate; }

private:
    void prv_Bind();
    // True when the entry equals the stored access code exactly.
    static bool prv_IsAccessCode(const wxString& entry);

    void OnCheckAutoScroll(wxCommandEvent& event);
    void OnCheckSendLogs(wxCommandEvent& event);
    void OnCheckAskToSendLogs(wxCommandEvent& event);
    void OnCheckOperate(wxCommandEvent& event);

    AdministrationSettings* administration = nullptr;
    mySkinCheckBox* autoScroll = nullptr;
    mySkinCheckBox* sendLogs = nullptr;
    mySkinCheckBox* askToSendLogs = nullptr;
    mySkinCheckBox* operate = nullptr;
    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;
};
