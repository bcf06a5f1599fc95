// The print-layout page view: the current subset of the drill as one printed page (a white sheet
// with the paper's proportions filling the panel's height, a desk texture to its right). The same
// object draws the page into printer and PDF drawing contexts, so what is printed is what the view
// shows.
//
// Coordinates: field points in field units (10 feet, origin at the field's centre, y to the back);
// canvas points as the field manager draws the printed canvas (100 per field unit, y down, see
// Gui::GetCanvasImageOrigin); page (device) points in pixels of the panel, printer or PDF page,
// origin at the sheet's top-left corner. Each subset keeps a print origin and a print scale that
// place the canvas on its page.
//
// Files: DrillPanel.cpp (state, geometry, transforms), DrillPanelDrawing.cpp (the page),
// DrillPanelRuler.cpp (header ruler, lock icon, notes), DrillPanelTextBoxes.cpp (text boxes) and
// DrillPanelMouse.cpp (mouse, zoom, pan, focus).
#pragma once

#include <list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <wx/bitmap.h>
#include <wx/graphics.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "drill/DrillLocation.h"
#include "drill/DrillTextCtrlObj.h"
#include "drill/Groups.h"
#include "foundation/PrintPageMapping.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"
#include "print/PrintPageLayout.h"

class DrillSet;
class DrillSetListSingleton;
class Gui;
class HighlightTextCtrl;
class PerformerListSingleton;
class PrintPageTools;
class wxDC;

class DrillPanel : public wxPanel, public PrintPageMapping
{
public:
    // What a page of the PDF layer needs besides the screen's rules. This layer measures and
    // places text as the screen does, so nothing is enlarged or moved.
    struct PdfAdjustments
    {
        double headerFontFactor;
        double textBoxFontFactor;
        bool lowerTextByAscent;
        bool enlargePerformerLabels;
        int fieldYOffset;
        // The notes of a PDF page are wrapped into at most this many lines.
        int maxNoteLines;
    };
    static constexpr PdfAdjustments kPdfAdjustments{1.0, 1.0, false, false, 0, 6};

    // The group of the page's drawing steps, and the selection square's step in it.
    static constexpr const char* kDrawGroup = "DrillPanel";
    static constexpr const char* kSelectionSquare = "DrawSelectionSquare";
    // The performer-list group of the performers the selection square covers.
    static constexpr const char* kSquareSelection = "SELECTION2";
    // Scale limits (single-precision values widened) and the deferred redraw's delay.
    static constexpr double kMinPrintScale = static_cast<double>(0.01f);
    static constexpr double kMaxPrintScale = static_cast<double>(0.5f);
    static constexpr int kRedrawDelayMs = 200;
    // Squared field distance under which a press hits a performer, a label or an arrow node.
    static constexpr float kHitDistanceSquared = 0.03515625f;

    explicit DrillPanel(wxWindow* parent);
    ~DrillPanel() override;

    // ---- State
    DrillSet* SetDrillSet(int set);
    DrillSet* GetDrillSet() const { return _drillSet; }
    // Recomputes the page geometry for a drawing context of that size.
    void SetPageSize(const wxSize& size);
    // Centres the field in the printable area and redraws.
    void ResetPageView();
    void SetNeedsRedraw(bool value) { _needsRedraw = value; }
    bool GetNeedsRedraw() const { return _needsRedraw; }
    // Refreshes the whole page and updates it at once.
    void RequestRedraw();
    bool IsPageViewLocked() const { return _pageViewLocked; }
    void SetPageViewLocked(bool locked) { _pageViewLocked = locked; }
    void ToggleLockPageView();
    void SetPrinting(bool printing) { _printing = printing; }
    bool IsPrinting() const { return _printing; }
    void SetDrawingForPdf(bool pdf) { _drawingForPdf = pdf; }
    bool IsDrawingForPdf() const { return _drawingForPdf; }
    // Neither printing nor drawing for PDF: screen-only decorations are drawn.
    bool IsOnScreen() const { return !_drawingForPdf && !_printing; }
    // Every vertical position of the field layer is shifted down by this on PDF pages.
    int GetPdfYOffset() const { return _drawingForPdf ? kPdfAdjustments.fieldYOffset : 0; }
    // Halt subsets get no page of their own.
    bool GetMergeHalts() const { return _mergeHalts; }
    void ShowNotesTextCtrl(bool show);
    // The page group "DrillPanel" is deleted (a drill was loaded, the canvas changed).
    void RemoveDrillPanelGroup();
    Groups& GetPageGroups() { return _groups; }

    // ---- Geometry (valid after SetPageSize)
    const PrintPageLayout& GetLayout() const { return _layout; }
    double GetZoom() const { return _layout.zoom; }
    double GetPageScale() const { return _layout.pageScale; }
    int GetPageWidth() const { return _layout.pageWidth; }
    int GetPrintableWidth() const { return _layout.printableWidth; }
    int GetPrintableHeight() const { return _layout.printableHeight; }
    wxPoint GetFieldAreaOrigin() const { return _fieldAreaOrigin; }
    // The paper of the main window's page setup and the stored print orientation.
    static PrintPageLayout::Paper GetPaper();

    // ---- Transforms
    VECTOR3 FieldToCanvas(const VECTOR3& p) const;
    wxPoint FieldToCanvasPoint(float x, float y) const override;
    wxRect FieldToCanvasRect(float x1, float y1, float x2, float y2) const;
    VECTOR3 FieldToDevice(const VECTOR3& p) const;
    wxPoint FieldToDevicePoint(float x, float y) const override;
    wxRect FieldToDeviceRect(float x1, float y1, float x2, float y2) const;
    wxSize FieldToDeviceSize(float width, float height) const override;
    float DeviceToFieldLength(float pixels) const;
    VECTOR3 DeviceToField(const VECTOR3& device) const;
    VECTOR3 MouseToField(const wxMouseEvent& event) const;
    // The canvas point under the centre of the printable area, and the origin that puts one there.
    std::pair<double, double> GetPageCentre() const;
    void SetPrintOriginForCentre(double x, double y);

    // ---- Drawing (DrillPanelDrawing.cpp)
    // Draws the whole page; updateRect is the screen's damaged area or null.
    void DrawDrillPage(wxDC& dc, const wxRect* updateRect);
    // The field layer: canvas, performers, text boxes, print arrows.
    void DrawGrid(wxDC& dc, bool forPdf, const wxRect* updateRect);
    void DrawBackgroundBitmap(wxDC& dc, int x);
    void DrawPrintArrows(wxDC& dc);
    void DrawSelectionSquare(wxDC& dc);
    bool IsPointInLockIcon(const wxPoint& p) const;
    // The grid cache is drawn and matches the page now.
    bool IsGridCacheValid() const { return _gridCacheValid; }
    void InvalidateGridCache() { _gridCacheValid = false; }
    // How many times the grid cache was drawn.
    int GetGridCacheRenders() const { return _gridCacheRenders; }
    wxRect GetLockIconRect() const { return _lockIconRect; }
    HighlightTextCtrl* GetNotesTextCtrl() const { return _notesTextCtrl; }
    // The header texts of the last drawing (name, title, writer, print date, measures) and where
    // they went, in page pixels.
    const std::vector<std::pair<wxString, wxRect>>& GetHeaderTexts() const { return _headerTexts; }
    static wxBitmap LoadTintedSvgBitmap(const wxString& file, int width, int height, const wxColour& tint);

    // ---- Text boxes (DrillPanelTextBoxes.cpp)
    void DrawTextBoxes(wxDC& dc, bool forPdf);
    // Wraps text into lines no wider than width with dc's font: (text, line count).
    std::pair<wxString, int> prv_FormatTextBoxString(wxDC& dc, const wxString& text, int width);
    void PositionTextBoxes();
    void CopyTextCtrl(const DrillTextCtrlObj& box, const DrillLocation& location);
    void SetTextCtrlStyle(const DrillTextCtrlObj& box);
    void ScaleFontForPdf();
    std::optional<DrillTextCtrlObj> copiedTextCtrl;
    DrillLocation copiedTextCtrlLocation{1, 0, 0};
    std::optional<DrillTextCtrlObj> textCtrlStyle;

    // ---- Mouse and focus (DrillPanelMouse.cpp)
    void SetFocus() override;
    // Ends what the user has under way on the page as playback starts: a left drag as its release
    // would end it at the last point handled (the moves and the release still to come act on
    // nothing), and typing into a text box or the notes.
    void EndEditsForPlayback();
    // Ends the left drag and the pan under way as their releases would, at the last point handled;
    // the moves and the releases still to come act on nothing.
    void EndHeldGestures();
    void ZoomPage(float step);
    wxRect GetLockIconRefreshRect() const;
    wxRect GetSelectionSquareRect();
    bool IsZoomGestureActive() const { return _zoomGestureActive; }
    int GetDragTextBoxIndex() const { return _dragTextBoxIndex; }
    int GetDragHandle() const { return _dragHandle; }
    wxTimer& GetRedrawTimer() { return *_redrawTimer; }
    void OnRedrawTimer(wxTimerEvent& event);

private:
    // The text boxes of the current subset of the current set.
    std::list<DrillTextCtrlObj>& prv_CurrentTextBoxes();
    PrintPagePlacement prv_Placement() const;
    wxPoint prv_MarginTopLeft() const { return _layout.marginTopLeft; }
    void prv_SetFontPixelHeight(int height);
    void prv_DrawGridCache(wxDC& dc);
    void prv_RenderGridCache(const wxRealPoint& scale, float s, const VECTOR2& origin, const wxSize& area);
    void prv_DrawHeader(wxDC& dc, int H, int& logoX, int& logoW, int& logoH);
    void prv_DrawNotes(wxDC& dc, int H);
    void prv_DrawHeaderText(wxDC& dc, const wxString& text, const wxPoint& at, bool centred);
    void DrawCountRuler(wxDC& dc, double u, bool forPdf);
    void DrawNoPerformersNote(wxDC& dc, double u);
    void DrawLockIcon(wxDC& dc, int H);
    void prv_RefreshLockIcon();
    bool prv_PickPerformerLabel(const VECTOR3& p);
    bool prv_PickArrowNode(const VECTOR3& p);
    bool prv_PickTextBox();
    bool prv_PickPerformer(const VECTOR3& p);
    void prv_UpdateSquareSelection(const VECTOR3& p);
    // One step of a left drag to the field point: the tool that holds a label, a text box or an
    // arrow moves it, else the selection square follows.
    void prv_LeftDragTo(const VECTOR3& p);
    // One step of a right-button pan of the page to the window point (none while the page's view is
    // locked or a text selection holds it).
    void prv_PanTo(const wxPoint& position);
    // The end of a left drag at the page point and the field point: the selection square goes,
    // the pick's step is settled and the page tool gets the release.
    void prv_EndLeftDrag(const wxPoint& position, const VECTOR3& p);
    void prv_RefreshAndUpdate();
    // The page itself takes the keyboard focus, not a child of it.
    void prv_TakeKeys();

    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSetFocusEvent(wxFocusEvent& event);
    void OnNotesText(wxCommandEvent& event);
    // The notes are disabled while the drill plays.
    void OnUpdateNotes(wxUpdateUIEvent& event);
    void LeftMouseDown(wxMouseEvent& event);
    void LeftMouseUp(wxMouseEvent& event);
    void MiddleMouseDown(wxMouseEvent& event);
    void RightMouseDown(wxMouseEvent& event);
    void RightMouseUp(wxMouseEvent& event);
    void MouseMotion(wxMouseEvent& event);
    void MouseWheel(wxMouseEvent& event);
    void Reshape(wxSizeEvent& event);

    Groups _groups{true};
    PerformerListSingleton* _performerList = nullptr;
    DrillSetListSingleton* _setList = nullptr;
    Gui* _gui = nullptr;
    PrintPageTools* _tools = nullptr;
    std::unique_ptr<wxFont> _font;
    wxPoint _lastMousePosition{0, 0};
    PrintPageLayout _layout;
    HighlightTextCtrl* _notesTextCtrl = nullptr;
    wxPoint _fieldAreaOrigin{0, 0};
    wxBitmap _deskBitmap;
    wxBitmap _logoBitmap;
    int _dragTextBoxIndex = -1;
    int _dragHandle = 0;
    bool _overLockIcon = false;
    bool _lockIconPressed = false;
    // The left press picked a performer: its release settles the step the pick recorded.
    bool _performerPressed = false;
    // A left press on the page (not on the lock icon) whose release has not come yet, and the
    // modifiers of its last mouse event (a command that ends it first ends it with those).
    bool _leftDragLive = false;
    int _leftDragModifiers = 0;
    // A right press that pans the page, whose release has not come yet.
    bool _panLive = false;
    // The left press was made while the drill played, or its drag was ended before its release (by
    // playback's start, by a command): its moves and its release act on nothing.
    bool _leftPressIgnored = false;
    wxRect _lockIconRect{0, 0, 0, 0};
    bool _pageViewLocked = true;
    bool _needsRedraw = true;

    // The canvas drawn once for the screen, and what it was drawn with.
    struct GridCacheKeys
    {
        wxRealPoint scale;
        VECTOR2 origin;
        float canvasScale = 0.0f;
        wxSize area;
        wxPoint fieldAreaOrigin;
        unsigned canvasRevision = 0;
        bool showGrid = false;
        bool textures = false;
    };
    wxBitmap _gridCache;
    // The cache as the screen's graphics context draws it, converted once per cache and renderer.
    wxGraphicsBitmap _gridCacheDrawn;
    const wxGraphicsRenderer* _gridCacheRenderer = nullptr;
    GridCacheKeys _gridCacheKeys;
    bool _gridCacheValid = false;
    int _gridCacheRenders = 0;

    std::vector<std::pair<wxString, wxRect>> _headerTexts;
    DrillSet* _drillSet = nullptr;
    wxSize _currentDCSize{0, 0};
    bool _mergeHalts = true;
    bool _printing = false;
    bool _drawingForPdf = false;
    wxRect _selectionSquareRect{0, 0, 0, 0};
    bool _zoomGestureActive = false;
    std::unique_ptr<wxTimer> _redrawTimer;

    wxDECLARE_EVENT_TABLE();
};
