// The render-to-video panel: capture range (whole production or the timeline's playback range),
// capture size (the field view's drawing area is resized at once and held there by its pane in the
// main window's layout, the window growing when it is too small; closing the panel gives the view,
// its pane and the window their earlier sizes back), view point (moves the camera at once), file name and output folder.
#pragma once

#include <wx/gdicmn.h>

#include "ensemble/PlaybackRange.h"
#include "tools/ToolPanelIds.h"
#include "widgets/ToolPanel.h"

class mySkinRadioButton;
class myStaticText;
class MainPane;
class ZeqTextCtrl;

class ToolRenderPanel : public ToolPanel, public ToolRenderPanelIds
{
public:
    explicit ToolRenderPanel(wxWindow* parent);
    ~ToolRenderPanel() override;

    void UpdateToolDisplay() override;

    // The orthographic zoom (field units per pixel) that fits a canvas with its major-line margins
    // into a view of that many pixels.
    static float WholeCanvasZoom(float widthFeet, float depthFeet, float majorWidthFeet, float majorDepthFeet,
                                 const wxSize& viewPixels);
    // The folder as the readout shows it: in full with up to two folder names, else the volume,
    // "/.../" and the last folder name.
    static wxString ShortFolderText(const wxString& folder);

    const PlaybackRange& GetCaptureRange() const { return captureRange; }
    int GetCaptureRangeChoice() const { return captureRangeChoice; }
    int GetCaptureSizeChoice() const { return captureSizeChoice; }
    const wxString& GetLocation() const { return location; }
    wxString GetLocationText() const;
    ZeqTextCtrl* GetFileName() const { return fileName; }

private:
    void SetCaptureSize(int id);
    // Holds the field view at that client size in the main window's layout.
    void prv_HoldViewSize(const wxSize& size);
    // Gives the view, its pane and the main window the sizes they had before the first hold.
    void prv_ReleaseViewSize();
    void CopyPlaybackRange();
    void UpdateLocationText();
    wxWindow* prv_View() const;

    void OnRadioCaptureRange(wxCommandEvent& event);
    void OnRadioCaptureSize(wxCommandEvent& event);
    void OnRadioViewPoint(wxCommandEvent& event);
    void OnButtonChange(wxCommandEvent& event);
    void OnButtonRender(wxCommandEvent& event);

    MainPane* panelMain = nullptr;
    PlaybackRange captureRange;
    int captureRangeChoice = kPlaybackRange;
    int captureSizeChoice = kCurrentFrame;
    // The layout as it was before a capture size was first held (held is false until then); the
    // view's size before comes back with it.
    struct SavedLayout
    {
        bool held = false;
        wxSize viewMin, viewMax, paneMin, paneMax, frameMin, frameSize;
        bool frameGrown = false;
        bool frameMaximized = false;
    } savedLayout;
    wxString location;
    myStaticText* locationText = nullptr;
    ZeqTextCtrl* fileName = nullptr;
    wxWindow* changeButton = nullptr;
    wxWindow* renderButton = nullptr;
};
