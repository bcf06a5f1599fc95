// The display toggles of the toggle bar: each flips one stored switch (of the current view's
// display settings, the roster's drawing switches or the field view's snap), shows the new state
// on its toggle and redraws.
#include "ensemble/PerformerListSingleton.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "frame/DrillFrame.h"
#include "frame/ToggleToolbar.h"
#include "frame/PanelMain.h"
#include "tools/ToolSingleton.h"
#include "view/Camera.h"
#include "view/Gui.h"

namespace frame_display_toggles
{
// Flips a switch of the current view's display settings and returns its new state.
bool Flip(bool (DisplaySettings::*get)() const, void (DisplaySettings::*set)(bool))
{
    DisplaySettings& settings = GetCurrentDisplaySettings();
    // The new state is the opposite of what the getter reports now, so get and set must name the
    // same switch. With a mismatched pair, a second click would not undo the first.
    const bool on = !(settings.*get)();
    (settings.*set)(on);
    return on;
}
} // namespace frame_display_toggles

// Without a toolbar this does nothing. Callers change the stored switch regardless, so the setting
// does not depend on the toggle being there to show it.
void DrillFrame::prv_ShowToggle(int id, bool on)
{
    if (toggleToolbar)
        toggleToolbar->SetToggle(id, on);
}

// Common path for switches kept in the display settings: flip, show, then exactly one kind of
// redraw. For a switch that is off, Flip stores and returns true, the toggle with this id is set
// on, and refreshDrillView picks RefreshDrillView (true) or UpdateView (false).
void DrillFrame::prv_FlipDisplaySwitch(int id, bool (DisplaySettings::*get)() const,
                                       void (DisplaySettings::*set)(bool), bool refreshDrillView)
{
    // The flip happens while the argument is evaluated, before either redraw below, so the redraw
    // already finds the new value.
    prv_ShowToggle(id, frame_display_toggles::Flip(get, set));
    if (refreshDrillView)
        RefreshDrillView();
    else
        UpdateView();
}

void DrillFrame::OnToggleNextPath(wxCommandEvent& event)
{
    prv_FlipDisplaySwitch(event.GetId(), &DisplaySettings::GetShowPathsTo, &DisplaySettings::SetShowPathsTo, false);
}

void DrillFrame::OnTogglePreviousPath(wxCommandEvent& event)
{
    prv_FlipDisplaySwitch(event.GetId(), &DisplaySettings::GetShowPathsFrom, &DisplaySettings::SetShowPathsFrom,
                          false);
}

void DrillFrame::OnToggleGroups(wxCommandEvent& event)
{
    prv_FlipDisplaySwitch(event.GetId(), &DisplaySettings::GetShowGroups, &DisplaySettings::SetShowGroups, true);
}

void DrillFrame::OnToggleLabels(wxCommandEvent& event)
{
    prv_FlipDisplaySwitch(event.GetId(), &DisplaySettings::GetShowLabels, &DisplaySettings::SetShowLabels, false);
}

void DrillFrame::OnToggleForms(wxCommandEvent&)
{
    // Also reached through the menu's Ctrl+Shift+F (16031): the toggle set is always 325.
    prv_FlipDisplaySwitch(325, &DisplaySettings::GetShowForms, &DisplaySettings::SetShowForms, true);
}

// Steps through three styles rather than two: full, marquee 2D, simple 3D, then full again. The
// toggle is on for the full style alone, so three clicks starting from full show off, off, on.
void DrillFrame::OnTogglePerformerDetail(wxCommandEvent& event)
{
    DisplaySettings& settings = GetCurrentDisplaySettings();
    PerformerStyle style = PERFORMER_STYLE_FULL;
    switch (settings.GetPerformerStyle())
    {
    case PERFORMER_STYLE_FULL:
        style = PERFORMER_STYLE_MARQUEE_2D;
        break;
    case PERFORMER_STYLE_MARQUEE_2D:
        style = PERFORMER_STYLE_SIMPLE_3D;
        break;
    // Takes simple 3D and any value not listed above back to full, so the cycle cannot get stuck
    // on an unexpected style.
    default:
        style = PERFORMER_STYLE_FULL;
        break;
    }
    settings.SetPerformerStyle(style);
    prv_ShowToggle(event.GetId(), style == PERFORMER_STYLE_FULL);
    UpdateView();
}

// This switch belongs to the roster and not to the display settings, so it cannot go through
// prv_FlipDisplaySwitch and repeats the same steps on performerList.
void DrillFrame::OnTogglePerformers(wxCommandEvent& event)
{
    const bool on = !performerList->GetDrawPerformers();
    performerList->SetDrawPerformers(on);
    prv_ShowToggle(event.GetId(), on);
    UpdateView();
}

void DrillFrame::OnToggleProps(wxCommandEvent& event)
{
    const bool on = !performerList->GetDrawProps();
    performerList->SetDrawProps(on);
    prv_ShowToggle(event.GetId(), on);
    UpdateView();
}

// Same steps as for performers and props, but this one ends in RefreshDrillView instead of
// UpdateView.
void DrillFrame::OnToggleEquipment(wxCommandEvent& event)
{
    const bool on = !performerList->GetDrawEquipment();
    performerList->SetDrawEquipment(on);
    prv_ShowToggle(event.GetId(), on);
    RefreshDrillView();
}

void DrillFrame::OnToggleCanvasTextures(wxCommandEvent& event)
{
    const bool on = !GetCurrentDisplaySettings().GetCanvasTexturesEnabled();
    GlobalSettings::Instance()->SetCanvasTexturesEnabled(on);
    prv_ShowToggle(event.GetId(), on);
    UpdateView();
}

void DrillFrame::OnTogglePathColours(wxCommandEvent& event)
{
    prv_FlipDisplaySwitch(event.GetId(), &DisplaySettings::GetPathColours, &DisplaySettings::SetPathColours, false);
}

void DrillFrame::OnTogglePaperMode(wxCommandEvent& event)
{
    DisplaySettings& settings = GetCurrentDisplaySettings();
    // Anything other than the field texture goes to field, so paper is reached from field alone.
    // From field the result is paper and the toggle is on; from paper, or any third texture, it is
    // field and the toggle is off.
    const CanvasTexture kind =
        settings.GetCanvasTexture() == CANVAS_TEXTURE_FIELD ? CANVAS_TEXTURE_PAPER : CANVAS_TEXTURE_FIELD;
    settings.SetCanvasTexture(kind);
    prv_ShowToggle(event.GetId(), kind == CANVAS_TEXTURE_PAPER);
    RefreshDrillView();
    if (tools)
        tools->UpdateToolDisplay();
}

void DrillFrame::OnToggleFollowPerformer(wxCommandEvent& event)
{
    // The name is chosen only when following is being turned on, and before SetFollowPerformer is
    // called; turning it off leaves the name alone.
    const bool wanted = !performerList->IsFollowingPerformer();
    if (wanted)
    {
        if (PerformerGroup* selection = performerList->GetSelection(false))
        {
            // The first member of the selection is the one followed. With no selection or an empty
            // one, the name set earlier stays; front() must not be called on an empty list.
            if (!selection->GetMembers().empty())
                performerList->SetFollowPerformerName(selection->GetMembers().front().name);
        }
    }
    // The toggle shows what SetFollowPerformer returns, not what was asked for, so the two may
    // differ.
    prv_ShowToggle(event.GetId(), performerList->SetFollowPerformer(wanted));
    // Runs whether following was turned on or off, and is skipped when there is no view or no
    // camera.
    if (Gui* gui = GetGui())
    {
        if (Camera* camera = gui->GetCamera())
        {
            camera->AddAzimuth(1.0f);
            camera->Zoom(1.0f, -1, -1);
        }
    }
    UpdateView();
}

// Calls Flip directly because prv_FlipDisplaySwitch would always redraw; this handler requests no
// redraw itself.
void DrillFrame::OnToggleAutoFit(wxCommandEvent& event)
{
    prv_ShowToggle(event.GetId(), frame_display_toggles::Flip(&DisplaySettings::GetAutoFitPerformers,
                                                              &DisplaySettings::SetAutoFitPerformers));
}

void DrillFrame::OnToggleAllPaths(wxCommandEvent& event)
{
    prv_FlipDisplaySwitch(event.GetId(), &DisplaySettings::GetShowAllPaths, &DisplaySettings::SetShowAllPaths,
                          false);
}

void DrillFrame::OnToggleScenery(wxCommandEvent& event)
{
    prv_FlipDisplaySwitch(event.GetId(), &DisplaySettings::GetShowScenery, &DisplaySettings::SetShowScenery, false);
}

void DrillFrame::OnToggleSnapToGrid(wxCommandEvent&)
{
    Gui* gui = GetGui();
    // The snap switch is held by the field view, so without one there is nothing to flip and the
    // toggle keeps its state.
    if (!gui)
        return;
    const bool on = !gui->GetSnapEnabled();
    gui->SetSnapEnabled(on);
    // The toggle is addressed by its fixed id, whatever id the event carries.
    prv_ShowToggle(355, on);
    UpdateView();
}

void DrillFrame::OnToggleGrid(wxCommandEvent& event)
{
    prv_FlipDisplaySwitch(event.GetId(), &DisplaySettings::GetShowGrid, &DisplaySettings::SetShowGrid, false);
}
