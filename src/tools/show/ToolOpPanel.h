// The options panel: "Auto Scroll", "Send Logs", "Ask To Send Logs" and "Operate". Each switch is
// written to the settings file the moment it changes, but for Operate switched off, which reaches
// the file with the next save. Switching Operate on asks for the access code, a setting of the
// configuration store that is read only here and never written, logged or shown.
#pragma once

#include "widgets/BoundHandlers.h"
#include "widgets/ToolPanel.h"

class AdministrationSettings;
class mySkinCheckBox;

// The controls of ToolOpPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolOpPanelControls
{
    mySkinCheckBox* autoScroll = nullptr;
    mySkinCheckBox* sendLogs = nullptr;
    mySkinCheckBox* askToSendLogs = nullptr;
    mySkinCheckBox* operate = nullptr;
};

class ToolOpPanel : public ToolPanel, private ToolOpPanelControls
{
public:
    // Where the access code lives in the configuration store.
    static constexpr const char* kStore = "Tremolan";
    static constexpr const char* kAccessCodeKey = "OperativeAccessCode";

    explicit ToolOpPanel(wxWindow* parent);

    void UpdateToolDisplay() override;

    const ToolOpPanelControls& GetControls() const { return *this; }

private:
    void prv_Bind();
    // True when the entry equals the stored access code exactly.
    static bool prv_IsAccessCode(const wxString& entry);

    void OnCheckAutoScroll(wxCommandEvent& event);
    void OnCheckSendLogs(wxCommandEvent& event);
    void OnCheckAskToSendLogs(wxCommandEvent& event);
    void OnCheckOperate(wxCommandEvent& event);

    AdministrationSettings* administration = nullptr;
    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;
};
