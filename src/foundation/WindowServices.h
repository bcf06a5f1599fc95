// What model code asks of the program's windows: redraws, the active tool, the timeline, the
// print-layout page, the field view's camera and drawing resources. Model code calls the installed
// services and never includes a window header. The default services do nothing and answer as the
// program does while a window is missing (no tool, no timeline, no page, no camera); the main
// window installs the services that reach its windows at start-up, and tests install their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class Form;
class TextBoxEditor;
class wxFont;
class wxDC;

// The camera's state as the handles and the display settings read it.
struct CameraSummary
{
    // 701 perspective 3-D, 702 orthographic top view, 703 without overlays, 704 model preview.
    int viewType = 0;
    // Field units per pixel in the orthographic views.
    float orthoZoom = 0.0f;
    // The eye's distance in the perspective views.
    float zoom = 0.0f;
};

class WindowServices
{
public:
    virtual ~WindowServices() = default;

    // ---- The main view ----
    // 700 print layout, 701 3-D view, 702 2-D view, 99 while a video is rendered; 0 without a view.
    virtual int GetViewMode() { return 0; }
    // Redraws the view that is shown.
    virtual void UpdateView() {}
    // Draws the field view's playback frame ahead, unseen, so that the first frames of playback
    // do not pay the renderer's first use of that drawing; called as playback starts, before its
    // clock starts.
    virtual void PrepareViewForPlayback() {}
    // Ends what the user has under way in the windows, so that nothing changes the drill while it
    // plays: a drag of the field view, the print page or the timeline ends as its release would
    // end it at the last point handled (its undo step recorded, in the set it was made in), the
    // print page's text box open for typing closes as the text tool's Confirm closes it, the page's
    // notes take no typing until playback stops, and the timeline's performer-focus pop-up closes.
    // Called as playback starts, while the location is still the one the edits were made at.
    virtual void EndEditsForPlayback() {}
    // Called once playback has started (a loop's next round too): the main view's ticks of the
    // playback clock begin, a frame apart, paced by time; they end with playback.
    virtual void StartPlaybackTicks() {}
    // Marks the print-layout page for redrawing and updates the field view.
    virtual void RefreshDrillView() {}
    // Rebuild the field's drawing, its grid, or the sky box after a display switch changed.
    virtual void CreateField() {}
    virtual void CreateGrid() {}
    virtual void CreateSkyboxTextures() {}
    // Loads the floor image onto the field (its path and extent are stored in the field model);
    // false when it cannot be found or read, or without a view.
    virtual bool LoadFloorTexture(const wxString& path) { return false; }
    // Drops the floor image's texture.
    virtual void ClearFloorTexture() {}

    // ---- Field-view drawing ----
    // Draws the dot sprite at the current origin.
    virtual void DrawDot() {}
    // Draws the focus marker at the current matrix.
    virtual void DrawFocusMarker() {}
    // Draws the triangle marker of a group member at the current matrix.
    virtual void DrawTriangleMarker() {}
    // The marker image from the markers folder tinted in the colour; empty without a view.
    virtual wxBitmap CreatePerformerMarkerBitmap(const wxString& markerFile, const wxColour& colour)
    {
        return wxBitmap();
    }

    // ---- Performers in the field view (the caller has translated the matrix to the point) ----
    // The marker sprite of that file in the current colour (lowered when the picture is taller
    // than a standard marker).
    virtual void DrawPerformerMarker(const wxString& markerFile) {}
    // Markers drawn together: QueuePerformerMarker keeps the marker sprite of that file in the
    // colour (red, green, blue, alpha) at (x, y, z) of the current matrix, and
    // DrawQueuedPerformerMarkers draws every kept marker in the current matrix with the pixels of
    // drawing them one by one in queue order, leaving the last one's colour current. Queuing makes
    // no GL call. False when these services do not queue: the caller then draws the marker itself.
    virtual bool QueuePerformerMarker(const wxString& markerFile, float x, float y, float z, const float rgba[4])
    {
        return false;
    }
    virtual void DrawQueuedPerformerMarkers() {}
    // The 2-D icon of the equipment with that id.
    virtual void DrawEquipmentIcon(int equipmentId) {}
    // The low-poly figure in that colour.
    virtual void DrawSimpleFigure(const wxColour& colour) {}
    // The current figure's upper body (912) or lower body (913).
    virtual void RenderCurrentFigure(int part) {}
    // Text in the view's GL font, centred on the current origin.
    virtual void DrawGLChars(const wxString& text) {}
    // Text drawn together with other texts: each queued text is kept, laid out as DrawGLChars lays
    // it out but centred on (x, y, 0), until DrawQueuedGLChars draws every queued text in the
    // current colour and matrix, the sprites of one glyph picture in one go. Queuing makes no GL
    // call, so it may happen between a begin and an end.
    virtual void QueueGLChars(const wxString& text, float x, float y) {}
    virtual void DrawQueuedGLChars() {}
    // The selection highlight and the count-event diamond at the current origin.
    virtual void DrawSelectionHighlight() {}
    virtual void DrawDiamondMarker() {}
    // The marker picture of that file, untinted; empty when it cannot be loaded.
    virtual wxBitmap GetPlainPerformerMarker(const wxString& markerFile) { return wxBitmap(); }
    // The red selection mark centred on the point of a device context.
    virtual void DrawSelectionMark(wxDC& dc, const wxPoint& point) {}
    // The field centre's pixel position on the printed canvas.
    virtual wxPoint GetCanvasImageOrigin() { return wxPoint(0, 0); }

    // ---- Music and the bell, for playback (GUI thread) ----
    virtual bool IsMusicLoaded() { return false; }
    virtual bool IsMusicPlaying() { return false; }
    // Plays the music from that time; a negative time starts it from 0 after as many ms.
    virtual void PlayMusicFrom(std::int64_t ms) {}
    // Stops the music and rewinds it.
    virtual void StopMusic() {}
    virtual void RingBell() {}

    // ---- The camera ----
    // False while there is no camera; the state is then left alone.
    virtual bool GetCameraState(CameraSummary& state) { return false; }
    // Follows a performer (focus 0.4 above the ground, left drags orbit) or stops (focus on the
    // ground, left drags pan).
    virtual void SetCameraFollowing(bool following) {}

    // ---- The active tool ----
    virtual bool IsToolBusy() { return false; }
    // 1101 (performers and forms) while there is no tool manager.
    virtual int GetToolMode() { return 1101; }
    // The current tool's id; 0 when there is none.
    virtual int GetToolId() { return 0; }
    // Makes the tool with that id current.
    virtual void SetTool(int id) {}
    // The tool that a switch to 0 opens (the resting tool of the current view and mode); 0 when
    // there is none.
    virtual int GetDefaultToolId() { return 0; }
    // A tool is set and no switch of tools is under way.
    virtual bool HasActiveTool() { return false; }
    // Refreshes the active tool's panel.
    virtual void UpdateToolDisplay() {}
    // The current form tool takes the form as its current form, or drops the form of that name.
    virtual void SetCurrentFormOfTool(std::shared_ptr<Form> form) {}
    virtual void DeselectFormInTool(const std::string& name) {}
    // The paths tool edits the path of that performer at (set, subset).
    virtual void SetPathToolTarget(const std::string& performerId, int set, int subset) {}
    // The groups tool shows or clears its hover over a group outline.
    virtual void SetGroupToolHover(bool hover) {}
    // The props tool is open and its current prop performer has that name.
    virtual bool IsCurrentPropOfTool(const std::string& performerName) { return false; }

    // ---- The timeline ----
    // Lets the user work the timeline (true) or holds it still while a tool needs the current
    // count kept (false).
    virtual void EnableTimeline(bool enable) {}
    // Repaints the timeline.
    virtual void RepaintTimeline() {}

    // ---- The print-layout page ----
    // Whether a print-layout page exists.
    virtual bool HasPrintPage() { return false; }
    // Repaints the page, its background too.
    virtual void RepaintPrintPage() {}
    // Gives the page the keyboard focus, where the page is shown.
    virtual void FocusPrintPage() {}
    // Makes the hidden control a text box is edited in, on the page at rect in the font; null
    // without a page.
    virtual std::shared_ptr<TextBoxEditor> CreateTextBoxEditor(const wxRect& rect, const wxFont& font)
    {
        return nullptr;
    }
    // Shows that set and marks the page for redrawing.
    virtual void ShowSetOnPrintPage(int set) {}
    virtual void RequestPrintPageRedraw() {}
    // Places the live text controls of the current subset's text boxes on the page.
    virtual void PositionTextBoxes() {}
    // Halt subsets get no page of their own (true while there is no page).
    virtual bool GetMergeHalts() { return true; }
    // The page is being drawn for a printer or a PDF file, where the screen's selection marks have no
    // place (false while there is no page).
    virtual bool IsPrintPagePrinting() { return false; }

    // ---- The application ----
    // Whether the interface language is Chinese (print fonts then use the Song face).
    virtual bool IsChineseLocale() { return false; }

    // ---- Work on the drill's files ----
    // Reading, saving and exporting run between these two calls (nested calls count): their
    // progress windows and message boxes run event loops, and a close of the main window asked for
    // meanwhile waits until the outermost work has ended.
    virtual void BeginDocumentWork() {}
    virtual void EndDocumentWork() {}
    // A close of the main window has been asked for: its request has come in (settled or not
    // yet), it waits for the work to end, or it has begun. A read gives up as its Cancel would,
    // and a question answered meanwhile leads to nothing more being read or asked.
    virtual bool IsCloseHeld() { return false; }

    // The installed services; the default ones when none was installed.
    static WindowServices& Instance();
    // Installs the services later calls go through (not owned; null restores the default) and
    // returns the ones installed before.
    static WindowServices* Install(WindowServices* services);
};

// The installed window services.
inline WindowServices& GetWindowServices()
{
    return WindowServices::Instance();
}

// Work on the drill's files for its lifetime (see WindowServices::BeginDocumentWork), also when
// the scope is left by an exception.
class DocumentWorkScope
{
public:
    DocumentWorkScope() : services(GetWindowServices()) { services.BeginDocumentWork(); }
    ~DocumentWorkScope() { services.EndDocumentWork(); }
    DocumentWorkScope(const DocumentWorkScope&) = delete;
    DocumentWorkScope& operator=(const DocumentWorkScope&) = delete;

private:
    WindowServices& services;
};
