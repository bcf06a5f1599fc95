/*
 * Drives the field view's camera from buttons and chooses which performer it follows. Button ids
 * carry the meaning: an id range selects a built-in preset or a stored user view, and the offset
 * in the range is the index. Handlers change the camera, the performer list or the settings, then
 * have the host redraw or update its toolbar where needed. UpdateToolDisplay goes the other way,
 * reading the shared state back into the controls; the constructor calls it last, when the
 * controls it writes to exist.
 */
#include "tools/ToolCPanel.h"

#include <wx/wupdlock.h>

#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/CameraView.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ViewModeIds.h"
#include "tools/host/ToolHost.h"
#include "widgets/myButtonArrow.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/myStaticText.h"
#include "view/Camera.h"
#include "view/Gui.h"

namespace toolcpanel_detail
{
constexpr int k2D = zeq::view_id::k2D;
constexpr int k3D = zeq::view_id::k3D;

// A built-in view: the button's label, the point the camera stands at and the point it looks at,
// both as x, y, z.
struct Preset
{
    const char* label;
    float eye[3];
    float focus[3];
};

// The order is tied to the button ids: entry i belongs to id kFirstPresetId + i. Entry 0 is also
// the one GetViewOfButton shows in 2D, so moving it changes which button switches the mode.
constexpr Preset kPresets[ToolCPanel::kPresetCount] = {
    {"Overhead (F5)", {0.0f, -0.1f, 21.0f}, {0.0f, 0.0f, 0.0f}},
    {"High Press Box (F6)", {0.0f, -21.49f, 21.62f}, {0.0f, 0.0f, 0.0f}},
    {"Low Press Box (F7)", {0.0f, -15.71f, 14.14f}, {0.0f, 0.0f, 0.0f}},
    {"Backfield", {17.8f, 18.08f, 9.65f}, {2.67f, -1.99f, 0.0f}},
    {"Medium Right", {12.42f, -16.1f, 7.37f}, {5.29f, -3.52f, 0.0f}},
    {"Medium Left", {-12.42f, -16.1f, 7.37f}, {-5.29f, -3.52f, 0.0f}},
};

// Indexed like the stored camera views, so entry 0 (F8) labels user view 0 and entry 4 (F12) user
// view 4.
constexpr const char* kKeys[ToolCPanel::kUserViewCount] = {"F8", "F9", "F10", "F11", "F12"};

// The name of the performer an entry of the choice stands for; the choice owns it.
class PerformerNameData : public wxClientData
{
public:
    explicit PerformerNameData(std::string name) : name(std::move(name)) {}
    const std::string& GetName() const { return name; }

private:
    std::string name;
};
} // namespace toolcpanel_detail

using namespace toolcpanel_detail;

ToolCPanel::ToolCPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    Gui* gui = GetGui();
    // The camera stays null when there is no Gui; the handlers that use it test for that.
    camera = gui != nullptr ? gui->GetCamera() : nullptr;

    // The sections are made first, because their sizers are picked up from sectionSizer just
    // below.
    CreateSection0(_("Presets"));
    CreateSection1(_("Follow Performer"));
    wxBoxSizer* presets = sectionSizer[0];
    wxBoxSizer* follow = sectionSizer[1];

    auto* center = new myPropertiesButton(this, wxID_ANY, _("Center View"));
    center->SetToolTip(_("Center View (Ctrl-Shift-c)"));
    center->Bind(wxEVT_BUTTON, &ToolCPanel::OnCenterView, this);
    centerButton = center;
    presets->Add(center, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

    auto* home = new myPropertiesButton(this, kHomeId, _("Home"));
    home->Bind(wxEVT_BUTTON, &ToolCPanel::OnHome, this);
    presets->Add(home, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    for (int i = 0; i < kPresetCount; ++i)
    {
        // Ids run from 0 to 5 here. They must stay clear of the update buttons (6 to 10) and user
        // views (11 to 15), since OnView tells its buttons apart by id alone.
        auto* button = new myPropertiesButton(this, kFirstPresetId + i, wxGetTranslation(kPresets[i].label));
        button->Bind(wxEVT_BUTTON, &ToolCPanel::OnView, this);
        presets->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    }

    userDefinedLabel = new myStaticText(this, wxID_ANY, _("User Defined:"));
    presets->Add(userDefinedLabel, 0, wxRIGHT | wxTOP | wxBOTTOM, 10);

    // Two columns, so the update and view buttons added in one pass of the loop form one row.
    auto* grid = new wxFlexGridSizer(2, 0, 20);
    grid->SetFlexibleDirection(wxBOTH);
    for (int i = 0; i < kUserViewCount; ++i)
    {
        const wxString key = kKeys[i];
        // The update and view buttons of a key share the offset i: for F10, i is 2, giving update
        // id 8 and view id 13, and both lead to stored view 2.
        auto* update = new myPropertiesButtonHalf(this, kFirstUpdateId + i, wxGetTranslation("Update " + key));
        update->SetMinSize(wxSize(66, 18));
        update->SetToolTip(_("Assign this Function key to the current 3D view"));
        update->Bind(wxEVT_BUTTON, &ToolCPanel::OnUpdateUserView, this);
        grid->Add(update, 0, wxTOP, 5);

        auto* view = new myButtonArrow(this, kFirstUserViewId + i, key, wxDefaultPosition, wxSize(50, 18), 0,
                                       myButtonArrow::Plain);
        view->SetToolTip(_("View this camera angle"));
        view->Bind(wxEVT_BUTTON, &ToolCPanel::OnView, this);
        grid->Add(view, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    }
    presets->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL);

    selectLabel = new myStaticText(this, wxID_ANY, _("Select Performer:"));
    follow->Add(selectLabel, 0, wxRIGHT | wxTOP | wxBOTTOM, 10);
    performerChoice = new wxChoice(this, kChoiceId, wxDefaultPosition, wxSize(112, -1), 0, nullptr, 0,
                                   wxDefaultValidator, "choice");
    performerChoice->Bind(wxEVT_CHOICE, &ToolCPanel::OnChoosePerformer, this);
    follow->Add(performerChoice, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    followCheck = new mySkinCheckBox(this, kFollowId, _("Follow Performer"));
    // The check box proper is an inner control, so the handler is bound to that and not to the
    // wrapper.
    followCheck->GetControl()->Bind(wxEVT_CHECKBOX, &ToolCPanel::OnFollowPerformer, this);
    follow->Add(followCheck, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    autoFitCheck = new mySkinCheckBox(this, kAutoFitId, _("Auto Fit Performers"));
    autoFitCheck->GetControl()->Bind(wxEVT_CHECKBOX, &ToolCPanel::OnAutoFit, this);
    follow->Add(autoFitCheck, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

// Maps a button id to a view by testing the two id ranges in turn. Id 4 gives preset 4, "Medium
// Right", in 3D; id 13 gives stored user view 2. For an id outside both ranges it returns false
// and leaves the outputs untouched, so callers must check the result before using them.
bool ToolCPanel::GetViewOfButton(int id, VECTOR3& eye, VECTOR3& focus, int& viewMode)
{
    if (id >= kFirstPresetId && id < kFirstPresetId + kPresetCount)
    {
        const Preset& preset = kPresets[id - kFirstPresetId];
        eye = VECTOR3(preset.eye[0], preset.eye[1], preset.eye[2]);
        focus = VECTOR3(preset.focus[0], preset.focus[1], preset.focus[2]);
        viewMode = id == kFirstPresetId ? k2D : k3D;
        return true;
    }
    if (id >= kFirstUserViewId && id < kFirstUserViewId + kUserViewCount)
    {
        // Read from the settings at the moment of the click, so a view just stored by
        // OnUpdateUserView is the one shown.
        const CameraView view = GlobalSettings::Instance()->GetCameraView(id - kFirstUserViewId);
        eye = view.GetEye();
        focus = view.GetTarget();
        viewMode = k3D;
        return true;
    }
    return false;
}

// Does nothing when the parent is not a ToolHost, so the panel also works under a plain window.
void ToolCPanel::prv_RefreshView()
{
    if (auto* frame = dynamic_cast<ToolHost*>(GetParent()))
        frame->RefreshDrillView();
}

void ToolCPanel::OnCenterView(wxCommandEvent&)
{
    if (camera != nullptr)
        camera->CenterOnField();
    prv_RefreshView();
    UpdateToolDisplay();
}

void ToolCPanel::OnHome(wxCommandEvent&)
{
    if (camera != nullptr)
        camera->ResetView();
    prv_RefreshView();
    UpdateToolDisplay();
}

// Serves both the presets and the user views. It switches the view mode first when the current one
// differs, then moves the camera, redraws and refreshes the controls.
void ToolCPanel::OnView(wxCommandEvent& event)
{
    VECTOR3 eye;
    VECTOR3 focus;
    int viewMode = k3D;
    if (!GetViewOfButton(event.GetId(), eye, focus, viewMode))
        return;
    if (auto* frame = dynamic_cast<ToolHost*>(GetParent()))
    {
        MainPane* main = frame->GetPanelMain();
        // A refusal (an editor that would not close) does not stop the camera move.
        if (main != nullptr && main->GetViewMode() != viewMode)
            frame->SetViewMode(viewMode, true);
    }
    if (camera != nullptr)
        camera->SetLocationAndFocus(eye, focus);
    prv_RefreshView();
    UpdateToolDisplay();
}

// Stores where the camera stands and what it looks at under the key's index. The view mode is not
// stored; GetViewOfButton shows a user view in 3D. The view on the field does not change, so
// nothing is redrawn.
void ToolCPanel::OnUpdateUserView(wxCommandEvent& event)
{
    if (camera == nullptr)
        return;
    const CameraView view(camera->GetLocation(), camera->GetFocus());
    GlobalSettings::Instance()->SetCameraView(view, event.GetId() - kFirstUpdateId);
}

void ToolCPanel::OnFollowPerformer(wxCommandEvent&)
{
    // The performer list may refuse to follow; the box is then cleared so that it does not claim a
    // state that was not reached.
    if (!PerformerListSingleton::Instance()->SetFollowPerformer(followCheck->GetValue()))
        followCheck->SetValue(false);
    // Pan mode is the opposite of following. The box is read again here, after the possible
    // correction above, so a refused request leaves pan mode on.
    if (camera != nullptr)
        camera->SetPanMode(!followCheck->GetValue());
    prv_RefreshView();
    if (auto* frame = dynamic_cast<ToolHost*>(GetParent()))
        frame->UpdateToggleToolbar();
}

// Writes the setting through to the shared display settings and has the toolbar's toggles brought
// into line with it.
void ToolCPanel::OnAutoFit(wxCommandEvent&)
{
    GetCurrentDisplaySettings().SetAutoFitPerformers(autoFitCheck->GetValue());
    if (auto* frame = dynamic_cast<ToolHost*>(GetParent()))
        frame->UpdateToggleToolbar();
}

// Passes on the name kept in the entry's client data, not the visible text, which is the
// performer's tag. No selection or an entry with empty text changes nothing.
void ToolCPanel::OnChoosePerformer(wxCommandEvent&)
{
    const int index = performerChoice->GetSelection();
    if (index == wxNOT_FOUND || performerChoice->GetString(index).empty())
        return;
    if (auto* data = dynamic_cast<PerformerNameData*>(performerChoice->GetClientObject(index)))
        PerformerListSingleton::Instance()->SetFollowedPerformerName(data->GetName());
    prv_RefreshView();
}

// Rebuilds the choice from scratch, so it must run again after the selection, the roster or the
// followed performer changes. The update locker holds back repainting until the method returns,
// which avoids flicker while the list is emptied and refilled.
void ToolCPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    followCheck->SetValue(performers->IsFollowingPerformer());
    autoFitCheck->SetValue(GetCurrentDisplaySettings().GetAutoFitPerformers());

    // Clearing also deletes the name objects of the old entries, so no pointer to one may be kept
    // across a refresh.
    performerChoice->Clear();
    const std::shared_ptr<Performer> followed = performers->GetFollowedPerformer();
    // Null performers are skipped, so an entry's index need not match its place in the selection
    // or the roster; this is why the name travels with the entry.
    const auto add = [this](const std::shared_ptr<Performer>& performer) {
        if (performer)
            performerChoice->Append(wxString::FromUTF8(performer->GetTag()),
                                    new PerformerNameData(performer->GetName()));
    };
    PerformerGroup* selection = performers->GetSelection(false);
    if (selection != nullptr && !selection->IsEmpty())
    {
        for (int i = 0; i < selection->GetSize(); ++i)
            add(selection->GetPerformerAt(i));
    }
    else
    {
        for (const std::shared_ptr<Performer>& performer : PerformerListSingleton::GetPerformers())
            add(performer);
    }
    // With no entries there is no valid index to select.
    if (performerChoice->IsEmpty())
        return;
    // Entry 0 is the fallback when nobody is followed or the followed performer is not listed, for
    // instance because the selection leaves that performer out.
    int chosen = 0;
    if (followed)
        for (unsigned i = 0; i < performerChoice->GetCount(); ++i)
            if (auto* data = dynamic_cast<PerformerNameData*>(performerChoice->GetClientObject(i)))
                if (data->GetName() == followed->GetName())
                {
                    chosen = static_cast<int>(i);
                    break;
                }
    // SetSelection sends no choice event, so showing the fallback entry does not change which
    // performer is followed.
    performerChoice->SetSelection(chosen);
}
