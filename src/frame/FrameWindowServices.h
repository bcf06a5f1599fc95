// The window services of the running program: each call reaches the main window, the field view,
// the timeline, the active tool or the print-layout page when that window exists, and otherwise
// answers as the default services do. The main window installs one at start-up.
#pragma once

#include "foundation/WindowServices.h"

// Declares no data members of its own: everything is looked up during the call, so one object can
// be installed before the windows exist and stay in use while they come and go. The override on
// each method ties its signature to WindowServices; if the base signature changes, the build stops
// instead of quietly leaving the default answer in force.
class FrameWindowServices : public WindowServices
{
public:
    int GetViewMode() override;
    void UpdateView() override;
    void PrepareViewForPlayback() override;
    void EndEditsForPlayback() override;
    void StartPlaybackTicks() override;
    void RefreshDrillView() override;
    void DrawTriangleMarker() override;
    void CreateField() override;
    void CreateGrid() override;
    void CreateSkyboxTextures() override;
    bool LoadFloorTexture(const wxString& path) override;
    void ClearFloorTexture() override;

    void DrawDot() override;
    void DrawFocusMarker() override;
    wxBitmap CreatePerformerMarkerBitmap(const wxString& markerFile, const wxColour& colour) override;
    void DrawPerformerMarker(const wxString& markerFile) override;
    // The caller must supply four floats: the 4 in the parameter is not enforced, since an array
    // parameter is really a pointer.
    bool QueuePerformerMarker(const wxString& markerFile, float x, float y, float z, const float rgba[4]) override;
    void DrawQueuedPerformerMarkers() override;
    void DrawEquipmentIcon(int equipmentId) override;
    void DrawSimpleFigure(const wxColour& colour) override;
    void RenderCurrentFigure(int part) override;
    void DrawGLChars(const wxString& text) override;
    // Queued text and text drawn with DrawGLChars take separate paths; queued text needs a later
    // DrawQueuedGLChars call.
    void QueueGLChars(const wxString& text, float x, float y) override;
    void DrawQueuedGLChars() override;
    void DrawSelectionHighlight() override;
    void DrawDiamondMarker() override;
    wxBitmap GetPlainPerformerMarker(const wxString& markerFile) override;
    void DrawSelectionMark(wxDC& dc, const wxPoint& point) override;
    wxPoint GetCanvasImageOrigin() override;

    bool IsMusicLoaded() override;
    bool IsMusicPlaying() override;
    // The time is signed on purpose, because a value below zero asks for a delayed start.
    void PlayMusicFrom(std::int64_t ms) override;
    void StopMusic() override;
    void RingBell() override;

    // Check the result before reading state, which is filled only on success.
    bool GetCameraState(CameraSummary& state) override;
    void SetCameraFollowing(bool following) override;

    bool IsToolBusy() override;
    // The one query here that passes its fallback to the base class.
    int GetToolMode() override;
    int GetToolId() override;
    int GetDefaultToolId() override;
    bool IsChineseLocale() override;
    void SetTool(int id) override;
    bool HasActiveTool() override;
    void UpdateToolDisplay() override;
    void SetCurrentFormOfTool(std::shared_ptr<Form> form) override;
    void DeselectFormInTool(const std::string& name) override;
    void SetPathToolTarget(const std::string& performerId, int set, int subset) override;
    bool IsCurrentPropOfTool(const std::string& performerName) override;

    void EnableTimeline(bool enable) override;
    void RepaintTimeline() override;

    bool HasPrintPage() override;
    void RepaintPrintPage() override;
    void FocusPrintPage() override;
    // Null when there is no print page, so callers must test the result.
    std::shared_ptr<TextBoxEditor> CreateTextBoxEditor(const wxRect& rect, const wxFont& font) override;
    void ShowSetOnPrintPage(int set) override;
    void RequestPrintPageRedraw() override;
    void PositionTextBoxes() override;
    bool GetMergeHalts() override;
    bool IsPrintPagePrinting() override;

    void BeginDocumentWork() override;
    void EndDocumentWork() override;
    bool IsCloseHeld() override;
};
