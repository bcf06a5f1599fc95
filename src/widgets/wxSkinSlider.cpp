/*
 * Converts mouse positions to values and back for a slider drawn from track and knob images.
 * Press, motion and release all pass through DragTo, which sends a slider event only when the
 * value changes. EndDrag or a lost capture finishes the drag. While dragging is set, SetValue does
 * nothing, so the program cannot move the knob away from the user's pointer.
 */
#include "widgets/wxSkinSlider.h"

#include <algorithm>
#include <cmath>

#include "foundation/HeldGestures.h"

wxSkinSlider::wxSkinSlider(wxWindow* parent, wxWindowID id, int initial, int minValue, int maxValue,
                           const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxSkinWindow(parent, id, wxEmptyString, pos, size, style, name)
{
    // The range comes first because SetValue clamps to it.
    SetRange(minValue, maxValue);
    SetValue(initial);
}

wxSkinSlider::~wxSkinSlider()
{
    // The callback given to Begin captures this, so the gesture is released before the slider goes
    // away.
    zeq::gestures::Release(&dragging);
}

void wxSkinSlider::SetKnobImage(const wxImage& image)
{
    knob = image;
    knobBitmap = image.IsOk() ? wxBitmap(image) : wxBitmap();
    Refresh(false);
}

void wxSkinSlider::SetDraggedKnobImage(const wxImage& image)
{
    draggedKnob = image;
    draggedKnobBitmap = image.IsOk() ? wxBitmap(image) : wxBitmap();
    Refresh(false);
}

void wxSkinSlider::SetValue(int newValue)
{
    if (dragging)
        return;
    newValue = std::clamp(newValue, minimum, maximum);
    if (newValue == value)
        return;
    value = newValue;
    Refresh(false);
}

void wxSkinSlider::SetRange(int minValue, int maxValue)
{
    minimum = minValue;
    // A maximum below the minimum shrinks the range to minValue alone; std::clamp needs its bounds
    // in order.
    maximum = std::max(minValue, maxValue);
    // Unlike SetValue, this can change the value during a drag; it sends no event.
    value = std::clamp(value, minimum, maximum);
    Refresh(false);
}

wxSize wxSkinSlider::KnobSize() const
{
    return knob.IsOk() ? knob.GetSize() : wxSize(0, 0);
}

// The pixels the knob can move along the slider; negative when the knob is larger than the client
// area, which both callers handle.
int wxSkinSlider::Travel() const
{
    const wxSize client = GetClientSize();
    const wxSize size = KnobSize();
    return IsVertical() ? client.y - size.y : client.x - size.x;
}

int wxSkinSlider::ValueAt(const wxPoint& point) const
{
    const int travel = Travel();
    if (travel <= 0 || maximum == minimum)
        return minimum;
    const wxSize size = KnobSize();
    // Taking off half the knob puts its centre under the pointer. A client width of 120 and a
    // 20-pixel knob give a travel of 100; x = 60 is then 50 along, which is value 5 in 0..10.
    const int along = IsVertical() ? point.y - size.y / 2 : point.x - size.x / 2;
    const double fraction = std::clamp(double(along) / travel, 0.0, 1.0);
    return minimum + int(std::lround(fraction * (double(maximum) - minimum)));
}

wxPoint wxSkinSlider::KnobPosition() const
{
    const int travel = std::max(0, Travel());
    // The division truncates: value 1 in 0..3 over a travel of 100 gives 33. A range of one value
    // would divide by zero, so it puts the knob at 0.
    const int along =
        maximum == minimum ? 0 : int(int64_t(travel) * (value - minimum) / (int64_t(maximum) - minimum));
    const wxSize client = GetClientSize();
    const wxSize size = KnobSize();
    if (IsVertical())
        return wxPoint((client.x - size.x) / 2, along);
    return wxPoint(along, (client.y - size.y) / 2);
}

void wxSkinSlider::Draw(wxDC& dc)
{
    const wxBitmap& track = GetDrawBitmap(StateNormal);
    if (track.IsOk())
        dc.DrawBitmap(track, 0, 0, true);
    const wxBitmap& shown = dragging && draggedKnobBitmap.IsOk() ? draggedKnobBitmap : knobBitmap;
    if (shown.IsOk())
        dc.DrawBitmap(shown, KnobPosition(), true);
}

void wxSkinSlider::DragTo(const wxPoint& point)
{
    const int newValue = ValueAt(point);
    if (newValue == value)
        return;
    // Assigned directly because SetValue is ignored during a drag, and before the event so that
    // handlers read the new value.
    value = newValue;
    Refresh(false);
    SendCommand(wxEVT_SLIDER, value);
}

void wxSkinSlider::OnLeftDown(wxMouseEvent& event)
{
    if (!IsEnabled())
        return;
    zeq::gestures::Begin(dragging, [this] { EndDrag(); });
    if (!HasCapture())
        CaptureMouse();
    Refresh(false);
    // The press itself already moves the knob to the pointer.
    DragTo(event.GetPosition());
}

void wxSkinSlider::OnLeftUp(wxMouseEvent& event)
{
    if (!dragging)
        return;
    // The drag ends where the button is released: the last move handled may lie short of it.
    DragTo(event.GetPosition());
    EndDrag();
}

void wxSkinSlider::EndDrag()
{
    // A false result means there is no drag to end, and the capture is left alone.
    if (!zeq::gestures::Finish(dragging))
        return;
    if (HasCapture())
        ReleaseMouse();
    Refresh(false);
}

void wxSkinSlider::OnMotion(wxMouseEvent& event)
{
    // Motion without the left button down changes nothing, even while dragging is still set.
    if (dragging && event.LeftIsDown())
        DragTo(event.GetPosition());
}

void wxSkinSlider::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone here, so ReleaseMouse is not called as it is in EndDrag.
    zeq::gestures::Finish(dragging);
    Refresh(false);
}
