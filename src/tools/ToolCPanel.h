// The camera tool's panel: "Center View", "Home", six preset views (Overhead switches to the 2D
// view, the others to 3D), five user views F8 to F12 with their update buttons, and the performer
// the 3D camera follows.
#pragma once

#include <wx/choice.h>

#include "foundation/VECTOR3.h"
#include "tools/ToolPanelIds.h"
#include "widgets/ToolPanel.h"

class Camera;
class myStaticText;
class mySkinCheckBox;
class wxButton;

// The controls of ToolCPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolCPanelControls
{
    wxWindow* centerButton = nullptr;
    wxChoice* performerChoice = nullptr;
    mySkinCheckBox* followCheck = nullptr;
    mySkinCheckBox* autoFitCheck = nullptr;
};

class ToolCPanel : public ToolPanel, public ToolCPanelIds, private ToolCPanelControls
{
public:
    explicit ToolCPanel(wxWindow* parent);

    // Shows the follow and auto-fit states and rebuilds the performer choice: the selection's
    // members, or the whole roster when nothing is selected, with the followed performer chosen.
    void UpdateToolDisplay() override;

    // Eye, focus and view mode (702 or 701) of a preset (0 to 5) or user view (11 to 15).
    static bool GetViewOfButton(int id, VECTOR3& eye, VECTOR3& focus, int& viewMode);

    const ToolCPanelControls& GetControls() const { return *this; }

private:
    void OnCenterView(wxCommandEvent& event);
    void OnHome(wxCommandEvent& event);
    void OnView(wxCommandEvent& event);
    void OnUpdateUserView(wxCommandEvent& event);
    void OnFollowPerformer(wxCommandEvent& event);
    void OnAutoFit(wxCommandEvent& event);
    void OnChoosePerformer(wxCommandEvent& event);
    void prv_RefreshView();

    Camera* camera = nullptr;
    myStaticText* userDefinedLabel = nullptr;
    myStaticText* selectLabel = nullptr;
};
