// The toggle toolbar's commands (which the View menu shares): view mode, selection shape and the
// display switches. Each stores the new state and writes it back into its toggle.
#include "frame/DrillFrame.h"

#include "ensemble/PerformerListSingleton.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "frame/ToggleToolbar.h"
#include "timeline/PanelMain.h"
#include "tools/ToolSingleton.h"
#include "view/Gui.h"

namespace frametoggles_impl
{
using DisplayGetter = bool (DisplaySettings::*)() const;
using DisplaySetter = void (DisplaySettings::*)(bool);

// Stores the opposite of the current view's switch and returns it.
bool FlipDisplay(DisplayGetter get, DisplaySetter set)
{
    // The settings are looked up on each call, so the flip lands on whichever view is current when
    // the command runs.
    DisplaySettings& display = GetCurrentDisplaySettings();
    const bool on = !(display.*get)();
    (display.*set)(on);
    // This is the value handed to the setter, not a fresh read, and it is what the toggle will
    // show.
    return on;
}

// What a display toggle redraws afterwards.
enum class Redraw
{
    // View leads to UpdateView and Drill to RefreshDrillView; Show runs at most one of them.
    View,
    Drill,
    // Only the toggle changes, with no redraw from here.
    Nothing
};

// The closing step shared by the display toggles. It stores nothing itself: the caller must have
// saved the new state first, because the redraw starts from here and would otherwise run with the
// old one.
void Show(DrillFrame& frame, int id, bool on, Redraw redraw)
{
    // The toolbar may be absent; the redraw below still has to happen then.
    if (ToggleToolbar* toggles = frame.GetToggleToolbar())
        toggles->SetToggle(id, on);
    if (redraw == frametoggles_impl::Redraw::View)
        frame.UpdateView();
    else if (redraw == frametoggles_impl::Redraw::Drill)
        frame.RefreshDrillView();
}

// Covers the switches that are a plain bool in DisplaySettings. For example, if GetShowGrid gives
// false, SetShowGrid receives true, toggle 400 is set on and the view is updated.
void FlipAndShow(DrillFrame& frame, int id, DisplayGetter get, DisplaySetter set, Redraw redraw)
{
    // FlipDisplay runs as an argument, so the setting is stored before the body of Show begins.
    Show(frame, id, FlipDisplay(get, set), redraw);
}
} // namespace frametoggles_impl

void DrillFrame::OnViewMode(wxCommandEvent& event)
{
    // The command's id is itself the view mode, so a menu item or button bound here must carry the
    // mode's value as its id.
    SetViewMode(event.GetId(), true);
}

void DrillFrame::OnSelectionType(wxCommandEvent& event)
{
    // One id serves as both the selection type and the toggle to mark. The two null checks are
    // independent, so either part can be missing without stopping the other.
    if (Gui* gui = GetGui())
        gui->SetSelectionType(event.GetId());
    if (toggleToolbar)
        toggleToolbar->SetSelectionToggle(event.GetId());
}

void DrillFrame::OnToggleNextPath(wxCommandEvent&)
{
    // The toggle id is fixed rather than taken from the event, so the right toggle is updated
    // whatever id the command came with.
    frametoggles_impl::FlipAndShow(*this, 320, &DisplaySettings::GetShowPathsTo,
                                   &DisplaySettings::SetShowPathsTo, frametoggles_impl::Redraw::View);
}

void DrillFrame::OnTogglePreviousPath(wxCommandEvent&)
{
    frametoggles_impl::FlipAndShow(*this, 321, &DisplaySettings::GetShowPathsFrom,
                                   &DisplaySettings::SetShowPathsFrom, frametoggles_impl::Redraw::View);
}

void DrillFrame::OnToggleGroups(wxCommandEvent&)
{
    // Groups ask for the drill refresh, not the view update that the path and label switches use.
    frametoggles_impl::FlipAndShow(*this, 322, &DisplaySettings::GetShowGroups,
                                   &DisplaySettings::SetShowGroups, frametoggles_impl::Redraw::Drill);
}

void DrillFrame::OnToggleLabels(wxCommandEvent&)
{
    frametoggles_impl::FlipAndShow(*this, 323, &DisplaySettings::GetShowLabels,
                                   &DisplaySettings::SetShowLabels, frametoggles_impl::Redraw::View);
}

void DrillFrame::OnToggleForms(wxCommandEvent&)
{
    frametoggles_impl::FlipAndShow(*this, 325, &DisplaySettings::GetShowForms, &DisplaySettings::SetShowForms,
                                   frametoggles_impl::Redraw::Drill);
}

void DrillFrame::OnTogglePathColours(wxCommandEvent&)
{
    frametoggles_impl::FlipAndShow(*this, 346, &DisplaySettings::GetPathColours,
                                   &DisplaySettings::SetPathColours, frametoggles_impl::Redraw::View);
}

void DrillFrame::OnToggleAutoFit(wxCommandEvent&)
{
    // Storing the switch redraws nothing here; the command itself leaves the picture as it is.
    frametoggles_impl::FlipAndShow(*this, 352, &DisplaySettings::GetAutoFitPerformers,
                                   &DisplaySettings::SetAutoFitPerformers,
                                   frametoggles_impl::Redraw::Nothing);
}

void DrillFrame::OnToggleAllPaths(wxCommandEvent&)
{
    frametoggles_impl::FlipAndShow(*this, 353, &DisplaySettings::GetShowAllPaths,
                                   &DisplaySettings::SetShowAllPaths, frametoggles_impl::Redraw::View);
}

void DrillFrame::OnToggleScenery(wxCommandEvent&)
{
    frametoggles_impl::FlipAndShow(*this, 354, &DisplaySettings::GetShowScenery,
                                   &DisplaySettings::SetShowScenery, frametoggles_impl::Redraw::View);
}

void DrillFrame::OnToggleGrid(wxCommandEvent&)
{
    frametoggles_impl::FlipAndShow(*this, 400, &DisplaySettings::GetShowGrid, &DisplaySettings::SetShowGrid,
                                   frametoggles_impl::Redraw::View);
}

void DrillFrame::OnToggleSnapToGrid(wxCommandEvent&)
{
    // Snapping is kept by Gui, not by DisplaySettings, so FlipAndShow cannot be used: the flip is
    // done by hand and only Show is shared.
    Gui* gui = GetGui();
    const bool on = !gui->GetSnapEnabled();
    gui->SetSnapEnabled(on);
    frametoggles_impl::Show(*this, 355, on, frametoggles_impl::Redraw::View);
}

void DrillFrame::OnTogglePerformerDetail(wxCommandEvent&)
{
    DisplaySettings& display = GetCurrentDisplaySettings();
    // Steps through three styles in a ring: full, marquee 2D, simple 3D, then full again. The last
    // branch also catches any other value, so an unexpected style returns to full.
    const PerformerStyle style =
        display.GetPerformerStyle() == PERFORMER_STYLE_FULL         ? PERFORMER_STYLE_MARQUEE_2D
        : display.GetPerformerStyle() == PERFORMER_STYLE_MARQUEE_2D ? PERFORMER_STYLE_SIMPLE_3D
                                                                    : PERFORMER_STYLE_FULL;
    display.SetPerformerStyle(style);
    // A two-state toggle stands for three styles and is on only for full. Starting from full, the
    // first two presses show it off and the third shows it on.
    frametoggles_impl::Show(*this, 327, style == PERFORMER_STYLE_FULL, frametoggles_impl::Redraw::View);
}

void DrillFrame::OnTogglePerformers(wxCommandEvent&)
{
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    // This flag belongs to the performer list, not to the view's display settings. The toggle is
    // then set from a second read, so it shows what the list reports after the change.
    performers->SetDrawPerformers(!performers->GetDrawPerformers());
    frametoggles_impl::Show(*this, 342, performers->GetDrawPerformers(), frametoggles_impl::Redraw::View);
}

void DrillFrame::OnToggleProps(wxCommandEvent&)
{
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    performers->SetDrawProps(!performers->GetDrawProps());
    frametoggles_impl::Show(*this, 343, performers->GetDrawProps(), frametoggles_impl::Redraw::View);
}

void DrillFrame::OnToggleEquipment(wxCommandEvent&)
{
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    // Follows the same pattern as the performers and props switches, but asks for the drill
    // refresh instead of the view update.
    performers->SetDrawEquipment(!performers->GetDrawEquipment());
    frametoggles_impl::Show(*this, 344, performers->GetDrawEquipment(), frametoggles_impl::Redraw::Drill);
}

void DrillFrame::OnToggleCanvasTextures(wxCommandEvent&)
{
    GlobalSettings* settings = GlobalSettings::Instance();
    // The switch is held in GlobalSettings, so it is not tied to the current view's display
    // settings.
    settings->SetCanvasTexturesEnabled(!settings->GetCanvasTexturesEnabled());
    frametoggles_impl::Show(*this, 345, settings->GetCanvasTexturesEnabled(),
                            frametoggles_impl::Redraw::View);
}

void DrillFrame::OnTogglePaperMode(wxCommandEvent&)
{
    DisplaySettings& display = GetCurrentDisplaySettings();
    // Only field changes to paper; every other texture, paper included, goes to field. The toggle
    // is therefore on exactly when paper has just been chosen.
    const CanvasTexture kind =
        display.GetCanvasTexture() == CANVAS_TEXTURE_FIELD ? CANVAS_TEXTURE_PAPER : CANVAS_TEXTURE_FIELD;
    display.SetCanvasTexture(kind);
    frametoggles_impl::Show(*this, 350, kind == CANVAS_TEXTURE_PAPER, frametoggles_impl::Redraw::Drill);
    // Comes after the texture is stored, so a tool display that reads it finds the new value.
    if (ToolSingleton* tools = ToolSingleton::Instance())
        tools->UpdateToolDisplay();
}
