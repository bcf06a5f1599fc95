/*
 * Holds the page view's state and works out where a field point lands on the page. SetPageSize
 * turns the paper of the page setup and a pixel size into _layout. prv_Placement joins that
 * layout's zoom with the field's size and a set's print scale and origin, and the device
 * transforms go through it, so a new drawing size needs SetPageSize before they are used.
 * _drillSet is the set last chosen through SetDrillSet; while it is null the placement falls back
 * on the list's current set. Typing in the notes goes straight into the current subset.
 */
#include "print/DrillPanel.h"

#include <algorithm>

#include <wx/cmndata.h>
#include <wx/dcclient.h>
#include <wx/filefn.h>
#include <wx/font.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "foundation/HeldGestures.h"
#include "widgets/HighlightTextCtrl.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "platform/PdfDocument.h"
#include "print/PrintPageTools.h"
#include "view/MainWindowServices.h"
#include "undo/UndoSingleton.h"
#include "view/Gui.h"

// clang-format off
wxBEGIN_EVENT_TABLE(DrillPanel, wxPanel)
    EVT_ERASE_BACKGROUND(DrillPanel::OnEraseBackground)
    EVT_LEFT_DOWN(DrillPanel::LeftMouseDown)
    EVT_LEFT_UP(DrillPanel::LeftMouseUp)
    EVT_MIDDLE_DOWN(DrillPanel::MiddleMouseDown)
    EVT_RIGHT_DOWN(DrillPanel::RightMouseDown)
    EVT_RIGHT_UP(DrillPanel::RightMouseUp)
    EVT_MOTION(DrillPanel::MouseMotion)
    EVT_MOUSEWHEEL(DrillPanel::MouseWheel)
    EVT_PAINT(DrillPanel::OnPaint)
    EVT_SET_FOCUS(DrillPanel::OnSetFocusEvent)
    EVT_TIMER(wxID_ANY, DrillPanel::OnRedrawTimer)
    EVT_SIZE(DrillPanel::Reshape)
wxEND_EVENT_TABLE()
// clang-format on

namespace drillpanel_state
{
// A bitmap of the content folder, or an empty one when the file is missing.
wxBitmap LoadBitmap(const wxString& path, wxBitmapType type)
{
    wxBitmap bitmap;
    // A failed LoadFile logs an error, so a missing file is ruled out first. The path is relative
    // and depends on the working directory.
    if (wxFileExists(path))
        bitmap.LoadFile(path, type);
    return bitmap;
}
} // namespace drillpanel_state

DrillPanel::DrillPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, "DrillPanel")
{
    // The 20 is a point size in the first branch but a pixel height in the second, where a width
    // of 0 leaves the glyph width to the toolkit.
    if (GetWindowServices().IsChineseLocale())
    {
        PdfDocument::MapFontFaces();
        _font = std::make_unique<wxFont>(20, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                                         PdfDocument::kSongFaceName);
    }
    else
        _font = std::make_unique<wxFont>(wxSize(0, 20), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    _performerList = PerformerListSingleton::Instance();
    _setList = DrillSetListSingleton::Instance();
    _gui = Gui::GetInstance();
    _tools = PrintPageTools::Get();
    RemoveDrillPanelGroup();

    _deskBitmap = drillpanel_state::LoadBitmap("bitmaps/Desk_Texture.jpg", wxBITMAP_TYPE_JPEG);
    _logoBitmap = drillpanel_state::LoadBitmap("bitmaps/Tremolan.png", wxBITMAP_TYPE_PNG);
    // The paint handler draws the background itself; together with the empty OnEraseBackground
    // this keeps the toolkit from clearing the panel first, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A provisional size, so that _layout is filled before the first size event. It reads _gui and
    // _setList and so has to follow their assignment.
    SetPageSize(wxSize(800, 600));

    _notesTextCtrl = new HighlightTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(25, 475), wxSize(480, 80),
                                           wxTE_MULTILINE | wxTE_NO_VSCROLL, wxDefaultValidator, "text");
    ShowNotesTextCtrl(false);
    _notesTextCtrl->Bind(wxEVT_TEXT, &DrillPanel::OnNotesText, this);
    _notesTextCtrl->Bind(wxEVT_UPDATE_UI, &DrillPanel::OnUpdateNotes, this);
    _redrawTimer = std::make_unique<wxTimer>(this, wxID_ANY);
}

DrillPanel::~DrillPanel()
{
    // Both flags are members of this panel, so their addresses must not stay in use once it is
    // gone.
    zeq::gestures::Release(&_leftDragLive);
    zeq::gestures::Release(&_panLive);
    if (_redrawTimer)
        _redrawTimer->Stop();
    if (_notesTextCtrl)
    {
        // The control is a child window and is destroyed by the base class, after this destructor
        // has run. Without the unbinding, a late event could reach a handler of a panel already
        // torn down.
        _notesTextCtrl->Unbind(wxEVT_TEXT, &DrillPanel::OnNotesText, this);
        _notesTextCtrl->Unbind(wxEVT_UPDATE_UI, &DrillPanel::OnUpdateNotes, this);
    }
    _groups.DeleteGroup(kDrawGroup, true);
}

// ---- State ----

DrillSet* DrillPanel::SetDrillSet(int set)
{
    _drillSet = _setList ? _setList->GetDrillSetAt(set) : nullptr;
    return _drillSet;
}

PrintPageLayout::Paper DrillPanel::GetPaper()
{
    PrintPageLayout::Paper paper;
    // Without a main window or page setup the paper keeps its default size and margins; the
    // orientation is read separately from the global settings.
    if (MainWindowServices* mainWindow = MainWindowServices::Get())
        if (wxPageSetupDialogData* setup = mainWindow->GetPageSetupData())
        {
            paper.sizeMm = setup->GetPaperSize();
            paper.marginTopLeftMm = setup->GetMarginTopLeft();
            paper.marginBottomRightMm = setup->GetMarginBottomRight();
        }
    if (GlobalSettings* settings = GlobalSettings::Instance())
        paper.landscape = settings->GetPrintData().GetOrientation() == wxLANDSCAPE;
    return paper;
}

void DrillPanel::SetPageSize(const wxSize& size)
{
    // Without a Gui or a set list, fixed field dimensions stand in, so a layout can still be
    // computed. Only the depth half of the field size goes into it.
    const VECTOR2 half = _gui ? _gui->GetFieldSize() : VECTOR2(18.0f, 8.0f);
    const float major = _setList ? _setList->GetFieldGeometry().GetMajorGridDistance(FieldGeometry::kDepth) : 7.5f;
    _currentDCSize = size;
    _layout = PrintPageLayout::Compute(GetPaper(), size, half.v[1], major);
}

void DrillPanel::ResetPageView()
{
    if (_drillSet == nullptr)
        SetDrillSet(-1);
    if (_drillSet == nullptr)
        return;
    const VECTOR2 half = _gui ? _gui->GetFieldSize() : VECTOR2(18.0f, 8.0f);
    const wxSize size = FieldToDeviceSize(half.v[0], half.v[1]);
    // The size above is half the field, so subtracting it from half the printable area gives the
    // field's top-left corner: 800 pixels of width and a half field of 300 leave 100 on the left.
    VECTOR2 origin(static_cast<float>(_layout.printableWidth / 2 - size.x),
                   static_cast<float>(_layout.printableHeight / 2 - size.y));
    const PrintPageLayout::Paper paper = GetPaper();
    origin.v[0] += static_cast<float>(_layout.pageScale * paper.marginTopLeftMm.x);
    origin.v[1] += static_cast<float>(_layout.pageScale * paper.marginTopLeftMm.y);
    // The origin is stored before zoom, so pixels are divided by it: 100 plus a 20 pixel margin at
    // zoom 0.5 is stored as 240. A zoom of 0 would divide by zero, hence the fixed origin.
    if (_layout.zoom == 0.0)
        origin = VECTOR2(0.0f, 0.0f);
    else
        origin = VECTOR2(static_cast<float>(origin.v[0] / _layout.zoom), static_cast<float>(origin.v[1] / _layout.zoom));
    _drillSet->SetPrintOrigin(origin);
    SetNeedsRedraw(true);
    Refresh(true);
}

void DrillPanel::RequestRedraw()
{
    Refresh(true);
    Update();
}

void DrillPanel::ToggleLockPageView()
{
    _pageViewLocked = !_pageViewLocked;
    Refresh(true);
}

void DrillPanel::ShowNotesTextCtrl(bool show)
{
    if (_notesTextCtrl)
        _notesTextCtrl->Show(show);
}

void DrillPanel::RemoveDrillPanelGroup()
{
    _groups.DeleteGroup(kDrawGroup, true);
}

void DrillPanel::OnEraseBackground(wxEraseEvent&) {}

void DrillPanel::OnSetFocusEvent(wxFocusEvent& event)
{
    // Index -1 asks for the list's current set, so gaining focus picks up a set chosen elsewhere
    // in the meantime.
    SetDrillSet(-1);
    event.Skip();
}

void DrillPanel::OnNotesText(wxCommandEvent&)
{
    if (_setList == nullptr || _notesTextCtrl == nullptr)
        return;
    DrillSet* set = _setList->GetDrillSetAt(-1);
    Subset* subset = set ? set->GetSubset(-1) : nullptr;
    if (subset == nullptr)
        return;
    // The notes are the playing set's while the drill plays: they take no typing until it stops.
    if (_performerList != nullptr && _performerList->IsPlaying())
    {
        // ChangeValue sends no text event, so putting the notes back does not call this handler
        // again.
        _notesTextCtrl->ChangeValue(subset->GetNotes());
        return;
    }
    const wxString text = _notesTextCtrl->GetValue();
    // Text that already matches the stored notes, as when the control is filled from them, must
    // not mark the drill as changed.
    if (subset->GetNotes() == text)
        return;
    subset->SetNotes(text);
    // Typing changes the drill without an undo step of its own.
    if (UndoSingleton* undo = GetUndoSingleton())
        undo->MarkChanged();
}

void DrillPanel::OnUpdateNotes(wxUpdateUIEvent& event)
{
    event.Enable(_performerList == nullptr || !_performerList->IsPlaying());
}

// ---- Transforms ----

std::list<DrillTextCtrlObj>& DrillPanel::prv_CurrentTextBoxes()
{
    // Goes by the list's current set, not by _drillSet. Callers need a loaded list with a current
    // set, as neither pointer is checked here.
    return _setList->GetDrillSetAt(-1)->GetTextCtrlList(-1);
}

PrintPagePlacement DrillPanel::prv_Placement() const
{
    // Built anew on each call, so a changed scale, origin or layout takes effect at once with
    // nothing to invalidate.
    PrintPagePlacement placement;
    if (_gui)
        placement.half = _gui->GetFieldSize();
    if (_setList)
        placement.majorDepthFeet = _setList->GetFieldGeometry().GetMajorGridDistance(FieldGeometry::kDepth);
    const DrillSet* set = _drillSet ? _drillSet : (_setList ? _setList->GetDrillSetAt(-1) : nullptr);
    if (set)
    {
        const wxRealPoint scale = set->GetPrintScale();
        placement.scaleX = scale.x;
        placement.scaleY = scale.y;
        placement.origin = set->GetPrintOrigin();
    }
    placement.zoom = _layout.zoom;
    return placement;
}

VECTOR3 DrillPanel::FieldToCanvas(const VECTOR3& p) const
{
    const int* origin = _gui ? _gui->GetCanvasImageOrigin() : nullptr;
    const float ox = origin ? static_cast<float>(origin[0]) : 0.0f;
    const float oy = origin ? static_cast<float>(origin[1]) : 0.0f;
    // Field y grows to the back and canvas y grows downwards, hence the negative factor. With an
    // image origin of (1800, 800), field point (1, 2) lands on (1900, 600).
    return VECTOR3(p.v[0] * 100.0f + ox, p.v[1] * -100.0f + oy, 0.0f);
}

wxPoint DrillPanel::FieldToCanvasPoint(float x, float y) const
{
    const VECTOR3 c = FieldToCanvas(VECTOR3(x, y, 0.0f));
    // The casts drop the fraction towards zero: 12.9 becomes 12 and -0.5 becomes 0.
    return wxPoint(static_cast<int>(c.v[0]), static_cast<int>(c.v[1]));
}

namespace drillpanel_state
{
// The rectangle spanned by two corners in any order, both included.
wxRect Spanned(const wxPoint& a, const wxPoint& b)
{
    // The flipped y axis swaps which corner is on top, so the corners are sorted first. Corners
    // (10, 40) and (30, 20) give position (10, 20) and size 21 by 21.
    return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)), wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}
} // namespace drillpanel_state

wxRect DrillPanel::FieldToCanvasRect(float x1, float y1, float x2, float y2) const
{
    return drillpanel_state::Spanned(FieldToCanvasPoint(x1, y1), FieldToCanvasPoint(x2, y2));
}

VECTOR3 DrillPanel::FieldToDevice(const VECTOR3& p) const
{
    return prv_Placement().FieldToDevice(p);
}

wxPoint DrillPanel::FieldToDevicePoint(float x, float y) const
{
    const VECTOR3 d = FieldToDevice(VECTOR3(x, y, 0.0f));
    return wxPoint(static_cast<int>(d.v[0]), static_cast<int>(d.v[1]));
}

wxRect DrillPanel::FieldToDeviceRect(float x1, float y1, float x2, float y2) const
{
    return drillpanel_state::Spanned(FieldToDevicePoint(x1, y1), FieldToDevicePoint(x2, y2));
}

wxSize DrillPanel::FieldToDeviceSize(float width, float height) const
{
    return prv_Placement().FieldToDeviceSize(width, height);
}

float DrillPanel::DeviceToFieldLength(float pixels) const
{
    return prv_Placement().DeviceToFieldLength(pixels);
}

VECTOR3 DrillPanel::DeviceToField(const VECTOR3& device) const
{
    return prv_Placement().DeviceToField(device);
}

VECTOR3 DrillPanel::MouseToField(const wxMouseEvent& event) const
{
    const wxPoint p = event.GetPosition();
    return DeviceToField(VECTOR3(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f));
}

std::pair<double, double> DrillPanel::GetPageCentre() const
{
    double x = 0.0, y = 0.0;
    prv_Placement().GetCanvasPointAt(_layout.printableWidth / 2.0, _layout.printableHeight / 2.0, x, y);
    return {x, y};
}

// Counterpart of GetPageCentre: reading the centre, changing the print scale and passing the
// centre back here keeps the same canvas point in the middle. It only stores the origin; redrawing
// is left to the caller.
void DrillPanel::SetPrintOriginForCentre(double x, double y)
{
    if (_drillSet == nullptr)
        return;
    _drillSet->SetPrintOrigin(
        prv_Placement().OriginForCanvasPointAt(_layout.printableWidth / 2.0, _layout.printableHeight / 2.0, x, y));
}
