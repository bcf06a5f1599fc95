/*
 * Stacks collapsible sections in one column and scrolls them without the toolkit's own scrolling.
 * scrollOffset, zero or negative, says how far the children stand from their unscrolled places.
 * The wheel, a mouse drag and the slider all end in ScrollBy, which clamps the offset, moves the
 * children by the difference and sets the slider to match. A sizer layout puts the children back
 * unscrolled, so ToggleSection goes through RelayoutKeepingOffset to apply the offset again.
 * Sections are made with CreateSection and then put into the column together by LayoutSections.
 */
#include "widgets/ToolPanel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/scrolwin.h>
#include <wx/treectrl.h>
#include <wx/wupdlock.h>

#include "foundation/Header.h"
#include "foundation/HeldGestures.h"
#include "foundation/InterfaceBitmaps.h"
#include "platform/Log.h"
#include "widgets/wxSkinButton.h"
#include "widgets/wxSkinSlider.h"

namespace
{
// The bitmap is constructed on the first call rather than at program start, when the toolkit is
// not yet initialised, and is shared by all panels.
wxBitmap& FadedStrip()
{
    static wxBitmap strip;
    return strip;
}

wxBitmap& DropShadow()
{
    static wxBitmap shadow;
    return shadow;
}

// Every row of the strip shows the top row of the strip image; the rest of a row past the
// image's width stays black.
wxBitmap BuildFadedStrip(const wxImage& source, int height)
{
    wxImage strip(ToolPanel::kWidth, height, true);
    // An image holds three bytes a pixel with no padding between rows, so row y starts at y *
    // kWidth * 3. Copying the smaller of the two widths keeps the copy inside both images.
    const int width = std::min(ToolPanel::kWidth, source.GetWidth());
    const unsigned char* top = source.GetData();
    unsigned char* rows = strip.GetData();
    for (int y = 0; y < height; ++y)
        std::memcpy(rows + std::size_t(y) * ToolPanel::kWidth * 3, top, std::size_t(width) * 3);
    return wxBitmap(strip);
}
} // namespace

wxBEGIN_EVENT_TABLE(ToolPanel, wxPanel)
    EVT_CLOSE(ToolPanel::OnClose)
    EVT_ERASE_BACKGROUND(ToolPanel::OnEraseBackground)
    EVT_BUTTON(ToolPanel::kReleaseButtonId, ToolPanel::OnReleaseButton)
    EVT_BUTTON(ToolPanel::kSectionHeader0, ToolPanel::OnSectionHeader0)
    EVT_BUTTON(ToolPanel::kSectionHeader1, ToolPanel::OnSectionHeader1)
    EVT_BUTTON(ToolPanel::kSectionHeader2, ToolPanel::OnSectionHeader2)
    EVT_BUTTON(ToolPanel::kSectionHeader3, ToolPanel::OnSectionHeader3)
    EVT_MOTION(ToolPanel::OnMouseMotion)
    EVT_MOUSEWHEEL(ToolPanel::OnMouseWheel)
    EVT_LEFT_DOWN(ToolPanel::OnMouseRightDown)
    EVT_LEFT_UP(ToolPanel::OnMouseUp)
    EVT_RIGHT_DOWN(ToolPanel::OnMouseRightDown)
    EVT_RIGHT_UP(ToolPanel::OnMouseUp)
    EVT_MOUSE_CAPTURE_LOST(ToolPanel::OnCaptureLost)
    EVT_KILL_FOCUS(ToolPanel::OnKillFocus)
    EVT_SET_FOCUS(ToolPanel::OnKillFocus)
    EVT_PAINT(ToolPanel::OnPaint)
    EVT_SLIDER(wxID_ANY, ToolPanel::OnSlider)
    EVT_SCROLLWIN(ToolPanel::OnScroll)
    EVT_ACTIVATE(ToolPanel::OnActivate)
    EVT_ACTIVATE_APP(ToolPanel::OnActivate)
    EVT_HIBERNATE(ToolPanel::OnActivate)
    EVT_CHILD_FOCUS(ToolPanel::OnChildFocus)
wxEND_EVENT_TABLE()

ToolPanel::ToolPanel(wxWindow* parent, bool, bool withScrollBar)
{
    // The base panel is default-constructed, so that the style is set before Create makes the
    // window. With this style the toolkit leaves the background to OnPaint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, wxPoint(0, 0), wxSize(0, 0), 0, "panel");
    wxSkinWindow::InheritParentLook(*this);

    mainSizer = new wxBoxSizer(wxVERTICAL);
    outerSizer = new wxBoxSizer(wxHORIZONTAL);
    PrepareSharedBitmaps();
    outerSizer->Add(mainSizer, 1, wxEXPAND);
    if (withScrollBar)
    {
        // The spacer keeps the sections clear of the slider, which is in no sizer and is placed by
        // Layout and PlaceScrollSlider.
        outerSizer->AddSpacer(kScrollBarWidth);
        scrollSlider = CreateScrollSlider(this);
    }
    SetSizer(outerSizer);
}

ToolPanel::~ToolPanel()
{
    ZLOG_STATUS("ToolPanel::~ToolPanel", "");
    // The callback given to the drag in OnMouseRightDown holds this panel's pointer, so the drag
    // has to end before the panel is gone. The mouse must also be released before its window is
    // destroyed.
    zeq::gestures::Finish(dragging);
    ReleaseCapture();
    ZLOG_STATUS("ToolPanel::~ToolPanel", "End");
}

void ToolPanel::PrepareSharedBitmaps()
{
    // A failed load leaves the bitmap invalid: the next call tries again, and DrawBackground does
    // without it meanwhile. The strip is built once, for the tallest display at that time; the
    // lower limit of 1 keeps the image height valid when no display is reported.
    if (!FadedStrip().IsOk())
    {
        wxImage source;
        if (source.LoadFile("bitmaps/Interface/BGFade.gif", wxBITMAP_TYPE_GIF))
            FadedStrip() = BuildFadedStrip(source, std::max(1, GetTallestDisplayHeight()));
    }
    if (!DropShadow().IsOk())
        DropShadow().LoadFile("bitmaps/Interface/BgDropshadow.gif", wxBITMAP_TYPE_GIF);
}

const wxBitmap& ToolPanel::GetFadedStrip()
{
    return FadedStrip();
}

const wxBitmap& ToolPanel::GetDropShadow()
{
    return DropShadow();
}

int ToolPanel::GetTallestDisplayHeight()
{
    int tallest = 0;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
        tallest = std::max(tallest, wxDisplay(i).GetGeometry().GetHeight());
    return tallest;
}

wxFont ToolPanel::GetHeaderFont(const wxWindow* panel)
{
    static wxFont font;
    static std::once_flag copied;
    // The first panel passed in settles the font for every later call; after that the argument has
    // no effect.
    std::call_once(copied, [panel] { font = panel->GetFont(); });
    return font;
}

wxSkinButton* ToolPanel::CreateSectionHeader(wxWindow* panel, int id, const wxString& title)
{
    auto* header =
        new wxSkinButton(panel, id, title, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "wxSkinButton");
    SetHeaderLook(header, true);
    header->SetMinSize(wxSize(kContentWidth, kHeaderHeight));
    header->SetShape(InterfaceBitmaps::Instance().headerMinusImages[0]);
    wxFont font = GetHeaderFont(panel);
    if (font.IsOk())
    {
        // This changes a copy, so the shared font keeps its size. A width of 0 lets the toolkit
        // choose the width that suits the height.
        font.SetPixelSize(wxSize(0, 12));
        header->SetFont(font);
    }
    return header;
}

void ToolPanel::SetHeaderLook(wxSkinButton* header, bool expanded)
{
    const InterfaceBitmaps& bitmaps = InterfaceBitmaps::Instance();
    // The minus images mark an open section, the plus images a closed one.
    const wxImage* images = expanded ? bitmaps.headerMinusImages : bitmaps.headerPlusImages;
    header->SetImages(images, 3);
}

wxSkinSlider* ToolPanel::CreateScrollSlider(wxWindow* panel)
{
    const InterfaceBitmaps& bitmaps = InterfaceBitmaps::Instance();
    // The slider runs from 0 to 100, the percentage of the hidden height that is scrolled past.
    // The panel is still 0 x 0 when its constructor calls this, hence the minimum height of 1.
    auto* slider = new wxSkinSlider(panel, wxID_ANY, 0, 0, 100, wxPoint(kContentWidth, 0),
                                    wxSize(kScrollBarWidth, std::max(1, panel->GetClientSize().y)),
                                    long(wxSL_VERTICAL) | long(wxBORDER_NONE), "wxSkinSlider");
    slider->SetTrackImage(bitmaps.vSliderImages[0]);
    slider->SetKnobImage(bitmaps.vSliderImages[1]);
    slider->SetDraggedKnobImage(bitmaps.vSliderImages[2]);
    return slider;
}

// The section number is also the header's window id and an unchecked array index, so it must lie
// from 0 to kSectionCount - 1. A repeated call changes nothing, not even the title. The new sizer
// has no owner until LayoutSections adds it to mainSizer.
void ToolPanel::CreateSection(int section, const wxString& title)
{
    if (sectionHeader[section] != nullptr)
        return;
    sectionHeader[section] = CreateSectionHeader(this, section, title);
    sectionSizer[section] = new wxBoxSizer(wxVERTICAL);
}

// Call this once, after the last CreateSection: a section made later would not be in the column,
// and a second call would add the same headers and sizers again.
void ToolPanel::LayoutSections()
{
    for (int i = 0; i < kSectionCount; ++i)
    {
        if (sectionHeader[i] == nullptr)
            continue;
        mainSizer->Add(sectionHeader[i], 0, 0, 0);
        mainSizer->Add(sectionSizer[i], 0, wxEXPAND, 0);
    }
    SetVirtualSize(150, 5000);
    Layout();
}

void ToolPanel::EnableSizerWindows(wxSizer* sizer, bool enable)
{
    // EnableSection passes null for a section that was never created.
    if (sizer == nullptr)
        return;
    for (wxSizerItem* item : sizer->GetChildren())
    {
        if (item->IsWindow())
            item->GetWindow()->Enable(enable);
        else if (item->IsSizer())
            EnableSizerWindows(item->GetSizer(), enable);
    }
}

void ToolPanel::EnableSection(int section, bool enable)
{
    if (section < 0 || section >= kSectionCount)
        return;
    EnableSizerWindows(sectionSizer[section], enable);
}

wxSkinButton* ToolPanel::GetSectionHeader(int section) const
{
    return section >= 0 && section < kSectionCount ? sectionHeader[section] : nullptr;
}

wxBoxSizer* ToolPanel::GetSectionSizer(int section) const
{
    return section >= 0 && section < kSectionCount ? sectionSizer[section] : nullptr;
}

void ToolPanel::HideSection(int section, bool hideHeader)
{
    if (sectionHeader[section] == nullptr)
        return;
    wxWindowUpdateLocker frozen(this);
    mainSizer->Show(sectionSizer[section], false, true);
    if (hideHeader)
    {
        // Without its header the section must also lose its drop shadow, which GetShadowRows
        // decides from this flag. ShowSection brings both back.
        sectionHeader[section]->Hide();
        hiddenWithHeader[section] = true;
    }
    else
        SetHeaderLook(sectionHeader[section], false);
    mainSizer->Layout();
    Refresh(false);
    Update();
}

void ToolPanel::ShowSection(int section)
{
    if (sectionHeader[section] == nullptr)
        return;
    wxWindowUpdateLocker frozen(this);
    sectionHeader[section]->Show();
    mainSizer->Show(sectionSizer[section], true, true);
    SetHeaderLook(sectionHeader[section], true);
    hiddenWithHeader[section] = false;
    mainSizer->Layout();
    Refresh(false);
    Update();
}

void ToolPanel::ToggleSection(int section)
{
    if (sectionHeader[section] == nullptr)
        return;
    wxWindowUpdateLocker frozen(this);
    if (mainSizer->IsShown(sectionSizer[section]))
    {
        mainSizer->Show(sectionSizer[section], false, true);
        SetHeaderLook(sectionHeader[section], false);
        // Closing a section returns the panel to the top. Section 1 is the exception: its offset
        // is kept, and ScrollBy clamps it to the shorter content.
        if (section != 1)
            scrollOffset = 0;
    }
    else
    {
        mainSizer->Show(sectionSizer[section], true, true);
        SetHeaderLook(sectionHeader[section], true);
    }
    RelayoutKeepingOffset();
    Refresh(false);
    Update();
}

void ToolPanel::RelayoutKeepingOffset()
{
    // The sizer's own Layout does not touch scrollOffset, though it moves the children to their
    // unscrolled places. The offset is therefore zeroed to match them, and the old one is applied
    // again as an ordinary, clamped movement.
    const int remembered = scrollOffset;
    scrollOffset = 0;
    mainSizer->Layout();
    ScrollBy(remembered);
}

// With content 1000 high in a pane of 400 the range is 600. From offset -500 a delta of -200 asks
// for -700 and is held at -600, so the children move by only -100; the slider's step is 6 and its
// value 600 / 6 = 100.
void ToolPanel::ScrollBy(int delta)
{
    const wxSize client = GetClientSize();
    const wxSize content = mainSizer->GetMinSize();
    PlaceScrollSlider();

    const int old = scrollOffset;
    const int wanted = scrollOffset + delta;
    const int range = content.y - client.y;
    // Content shorter than the pane makes the range negative; a negative delta from offset 0 then
    // matches no branch and the panel stays put.
    if (wanted > 0)
        scrollOffset = 0;
    else if (wanted >= -range)
        scrollOffset = wanted;
    else if (content.y > client.y)
        scrollOffset = -range;

    if (scrollOffset != old)
        MoveChildren(scrollOffset - old);

    if (scrollSlider != nullptr)
    {
        const float step = float(range) / 100.0f;
        // The step is zero when the content is exactly as high as the pane, and the test avoids
        // dividing by it.
        scrollSlider->SetValue(step == 0.0f ? 0 : int(float(-scrollOffset) / step));
        PlaceScrollSlider();
    }
    Update();
}

// The toolkit's window scrolling on this platform allocates sizes to hidden children, which the
// platform refuses; the children are moved one by one instead, with the same result.
void ToolPanel::MoveChildren(int dy)
{
    wxWindowUpdateLocker frozen(this);
    // Top-level children, such as dialogs, are placed on the screen and not in the panel, and the
    // slider has to stay beside the moving content.
    for (wxWindow* child : GetChildren())
        if (!child->IsTopLevel() && child != scrollSlider)
            child->Move(child->GetPosition() + wxPoint(0, dy));
    Refresh(false);
}

void ToolPanel::PlaceScrollSlider()
{
    if (scrollSlider != nullptr && scrollSlider->GetPosition() != wxPoint(kContentWidth, 0))
        scrollSlider->Move(kContentWidth, 0);
}

// Laying out the panel also scrolls it to the top and fits the slider to the new height. Calling
// mainSizer->Layout() directly bypasses this.
bool ToolPanel::Layout()
{
    const bool result = wxPanel::Layout();
    // The sizers put the children where they stand unscrolled.
    scrollOffset = 0;
    if (scrollSlider != nullptr)
    {
        const int height = std::max(1, GetClientSize().y);
        scrollSlider->SetSize(kContentWidth, 0, kScrollBarWidth, height);
        scrollSlider->SetValue(0);
    }
    return result;
}

void ToolPanel::SetFocus()
{
    ZLOG_STATUS("ToolPanel::SetFocus", "SetFocus()");
    wxPanel::SetFocus();
}

bool ToolPanel::CanRedo()
{
    return false;
}

bool ToolPanel::CanUndo()
{
    return false;
}

bool ToolPanel::HasOwnUndoList()
{
    return false;
}

bool ToolPanel::Undo()
{
    return false;
}

bool ToolPanel::Redo()
{
    return false;
}

void ToolPanel::UpdateToolDisplay() {}

// The rows use the headers' present positions, so the shadows scroll with them. With no header to
// show, a single shadow lies along the top edge.
std::vector<int> ToolPanel::GetShadowRows() const
{
    std::vector<int> rows;
    for (int i = 0; i < kSectionCount; ++i)
        if (sectionHeader[i] != nullptr && !hiddenWithHeader[i])
            rows.push_back(sectionHeader[i]->GetPosition().y + kHeaderHeight);
    if (rows.empty())
        rows.push_back(0);
    return rows;
}

void ToolPanel::DrawBackground(wxDC& dc)
{
    // The strip is drawn at the origin whatever the offset, so it stands still while the shadows
    // move over it.
    if (FadedStrip().IsOk())
        dc.DrawBitmap(FadedStrip(), 0, 0, false);
    if (!DropShadow().IsOk())
        return;
    for (int row : GetShadowRows())
        dc.DrawBitmap(DropShadow(), 0, row, false);
}

void ToolPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DrawBackground(dc);
}

void ToolPanel::ReleaseCapture()
{
    // The toolkit asserts when a window releases a mouse it has not captured, so callers may come
    // here without checking.
    if (HasCapture())
        ReleaseMouse();
}

void ToolPanel::OnClose(wxCloseEvent&)
{
    ReleaseCapture();
    Destroy();
}

// Handling the event without doing anything keeps the toolkit from erasing the background before
// each paint, which would flicker.
void ToolPanel::OnEraseBackground(wxEraseEvent&) {}

void ToolPanel::OnReleaseButton(wxCommandEvent&)
{
    ReleaseCapture();
}

void ToolPanel::OnSectionHeader0(wxCommandEvent&)
{
    ToggleSection(0);
}

void ToolPanel::OnSectionHeader1(wxCommandEvent&)
{
    ToggleSection(1);
}

void ToolPanel::OnSectionHeader2(wxCommandEvent&)
{
    ToggleSection(2);
}

void ToolPanel::OnSectionHeader3(wxCommandEvent&)
{
    ToggleSection(3);
}

void ToolPanel::OnMouseMotion(wxMouseEvent& event)
{
    if (!(event.LeftIsDown() || event.RightIsDown()) || !dragging)
        return;
    ScrollBy(event.GetY() - lastDragY);
    // The position moves on even when ScrollBy stopped at an end, so dragging back the other way
    // scrolls at once.
    lastDragY = event.GetY();
}

void ToolPanel::OnMouseWheel(wxMouseEvent& event)
{
    ScrollByWheel(event.GetWheelRotation());
}

void ToolPanel::ScrollByWheel(int rotation)
{
    // A usual notch of 120 moves the content 30 pixels, while a small rotation of 40 from a finer
    // device moves it 40. Positive rotation scrolls towards the top.
    ScrollBy(std::abs(rotation) <= 100 ? rotation : rotation / 4);
}

// Only direct children pass through here; a list inside a nested window is not bound.
void ToolPanel::AddChild(wxWindowBase* child)
{
    wxPanel::AddChild(child);
    // The toolkit gives the wheel over a drop-down to its value and over a list to its items,
    // whether or not the list has any to scroll: in a panel taller than its pane, a user rolling
    // the wheel down the panel would change a choice or stop at a list instead.
    if (dynamic_cast<wxChoice*>(child) != nullptr || dynamic_cast<wxListBox*>(child) != nullptr ||
        dynamic_cast<wxTreeCtrlBase*>(child) != nullptr)
        child->Bind(wxEVT_MOUSEWHEEL, &ToolPanel::OnControlWheel, this);
}

bool ToolPanel::ScrollsItself(wxWindow* control, int rotation)
{
    // With 20 rows and 8 to a page, a list whose top row is 12 has nothing more below (12 + 8 =
    // 20), so rolling down moves the panel, while rolling up still moves the list.
    if (auto* list = dynamic_cast<wxListBox*>(control))
    {
        const int count = static_cast<int>(list->GetCount());
        const int top = list->GetTopItem();
        const int page = list->GetCountPerPage();
        // Rows the list cannot measure yet are left to it.
        if (top < 0 || page <= 0)
            return count > 0;
        return rotation > 0 ? top > 0 : top + page < count;
    }
    if (auto* scrolled = dynamic_cast<wxScrollHelperBase*>(control))
    {
        int x = 0, y = 0, unitX = 0, unitY = 0;
        scrolled->GetViewStart(&x, &y);
        scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
        const wxWindow* target = scrolled->GetTargetWindow();
        if (target == nullptr || unitY <= 0)
            return false;
        // The view start is counted in scroll units, so it is turned into pixels to compare with
        // the heights: start 5 with units of 10 is 50 pixels, and a 200-pixel window over 250
        // pixels of content is then at its end.
        const int top = y * unitY;
        return rotation > 0 ? top > 0 : top + target->GetClientSize().y < target->GetVirtualSize().y;
    }
    // A drop-down ends up here, so it never claims the wheel.
    return false;
}

// The wheel over a drop-down scrolls a panel taller than its pane and never changes the choice;
// over a list it scrolls the list while the list has rows to bring in that way, then the panel.
// A panel that fits its pane leaves the wheel to the control.
void ToolPanel::OnControlWheel(wxMouseEvent& event)
{
    const int rotation = event.GetWheelRotation();
    auto* control = dynamic_cast<wxWindow*>(event.GetEventObject());
    const bool taller = mainSizer->GetMinSize().y > GetClientSize().y;
    if (!taller || rotation == 0 || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL ||
        (control != nullptr && ScrollsItself(control, rotation)))
    {
        event.Skip();
        return;
    }
    // The event is not skipped, so the control under the mouse does not act on it as well.
    ScrollByWheel(rotation);
}

void ToolPanel::OnMouseRightDown(wxMouseEvent& event)
{
    ZLOG_STATUS("ToolPanel::OnMouseRightDown", "SetFocus()");
    // The focus comes first: gaining it runs OnKillFocus, which releases the capture and finishes
    // a drag, and so would undo the steps below.
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    lastDragY = event.GetY();
    // A command that comes before the release (a key that switches tools and closes the panel, a
    // menu item) ends the drag first, where the last move left the panel.
    zeq::gestures::Begin(dragging, [this] { EndDrag(); });
}

void ToolPanel::OnMouseUp(wxMouseEvent& event)
{
    // A drag last handled at y 140 and released at y 150 still scrolls 10 pixels. A release that
    // ends no drag scrolls nothing.
    ReleaseCapture();
    // The drag ends where the button is released: the last move handled may lie short of it.
    if (zeq::gestures::Finish(dragging) && event.GetY() != lastDragY)
        ScrollBy(event.GetY() - lastDragY);
}

void ToolPanel::EndDrag()
{
    if (zeq::gestures::Finish(dragging))
        ReleaseCapture();
}

// The toolkit requires a window that captures the mouse to handle this event.
void ToolPanel::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    ReleaseCapture();
}

void ToolPanel::OnKillFocus(wxFocusEvent&)
{
    DebugStream() << "ToolPanel::OnKillFocus\n";
    ReleaseCapture();
    zeq::gestures::Finish(dragging);
}

void ToolPanel::OnSlider(wxCommandEvent& event)
{
    // With content 1000 high in a pane of 400 the step is 6, so position 50 means offset -300;
    // from -100 that is a movement of -200.
    const float step = float(mainSizer->GetMinSize().y - GetClientSize().y) / 100.0f;
    const float target = -(step * float(event.GetInt()));
    ScrollBy(int(target - float(scrollOffset)));
    lastSliderPosition = event.GetInt();
}

void ToolPanel::OnScroll(wxScrollWinEvent&)
{
    DebugStream() << "ToolPanel::OnScroll\n";
}

void ToolPanel::OnActivate(wxActivateEvent&) {}

// Handled without skipping, the event goes on to no parent, where a scrolled window would move to
// bring the focused child into view.
void ToolPanel::OnChildFocus(wxChildFocusEvent&) {}
