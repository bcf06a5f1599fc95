// The camera and view commands: camera presets, zoom steps, centring, the view modes and the
// field view's snap kind.
#include "foundation/CameraView.h"
#include "foundation/GlobalSettings.h"
#include "foundation/VECTOR3.h"
#include "foundation/ViewModeIds.h"
#include "frame/DrillFrame.h"
#include "frame/PanelMain.h"
#include "view/Camera.h"
#include "view/Gui.h"

namespace frame_camera_commands
{
constexpr int k3dView = zeq::view_id::k3D;
constexpr int k2dView = zeq::view_id::k2D;

struct Preset
{
    VECTOR3 eye;
    VECTOR3 target;
};

// The eye and target of a camera preset command (70-79), in field units.
Preset PresetFor(int id)
{
    const VECTOR3 centre(0.0f, 0.0f, 0.0f);
    switch (id)
    {
    case 71:
        return {VECTOR3(0.0f, -21.49f, 21.62f), centre};
    case 72:
        return {VECTOR3(0.0f, -15.71f, 14.14f), centre};
    case 73:
    case 74:
    case 75:
    case 76:
    case 77: {
        // The saved views are numbered from 0, so id 73 reads view 0 and id 77 reads view 4.
        const CameraView view = GlobalSettings::Instance()->GetCameraView(id - 73);
        return {view.GetEye(), view.GetTarget()};
    }
    default:
        // Id 70 and the ids without a case of their own land here: an eye 21 units up, set back by
        // 0.1 so that the line of sight is not exactly vertical.
        return {VECTOR3(0.0f, -0.1f, 21.0f), centre};
    }
}
} // namespace frame_camera_commands

void DrillFrame::OnCameraPreset(wxCommandEvent& event)
{
    const int id = event.GetId();
    const frame_camera_commands::Preset preset = frame_camera_commands::PresetFor(id);
    const int view = id == 70 ? frame_camera_commands::k2dView : frame_camera_commands::k3dView;
    // The mode is switched before the camera is fetched, so the preset goes to the camera in place
    // after the switch. Only id 70 asks for the 2D view.
    if (GetViewMode() != view)
        SetViewMode(view, true);
    if (Gui* gui = GetGui())
    {
        if (Camera* camera = gui->GetCamera())
            camera->SetLocationAndFocus(preset.eye, preset.target);
    }
    RefreshDrillView();
}

void DrillFrame::OnZoomIn(wxCommandEvent& event)
{
    const int id = event.GetId();
    // Id 1020 zooms by 5, id 1021 by 3 and any other id bound here by 1. OnZoomOut mirrors this
    // with negative steps.
    if (panelMain)
        panelMain->Zoom(id == 1020 ? 5 : id == 1021 ? 3 : 1);
}

void DrillFrame::OnZoomOut(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (panelMain)
        panelMain->Zoom(id == 1023 ? -5 : id == 1024 ? -3 : -1);
}

void DrillFrame::OnCenterView(wxCommandEvent&)
{
    if (Gui* gui = GetGui())
    {
        if (Camera* camera = gui->GetCamera())
            camera->CenterOnField();
    }
    RefreshDrillView();
}

void DrillFrame::OnViewMode(wxCommandEvent& event)
{
    // The command id is itself the mode value, which OnUpdateViewRadio compares with GetViewMode.
    SetViewMode(event.GetId(), true);
}

void DrillFrame::OnSnap(wxCommandEvent& event)
{
    // The id is stored as the snap kind, and OnUpdateSnap compares the two.
    if (Gui* gui = GetGui())
        gui->SetSnapType(event.GetId());
}
