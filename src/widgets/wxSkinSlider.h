// A skinned slider, horizontal or vertical (wxSL_VERTICAL): a track image stretched to the window
// and a knob drawn at the value's place (its dragged image while dragged). Pressing on it puts the
// knob's centre under the mouse and starts a drag; each change of the value while dragging sends
// a slider command event with the value (min at the left or top, max at the right or bottom).
// While dragged (it holds the mouse capture) it ignores values given by SetValue. A command that
// comes during the drag ends it where the knob stands (EndDrag).
#pragma once

#include "widgets/wxSkinWindow.h"

class wxSkinSlider : public wxSkinWindow
{
public:
    wxSkinSlider(wxWindow* parent, wxWindowID id, int value, int minValue, int maxValue,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxSL_HORIZONTAL, const wxString& name = "wxSkinSlider");
    ~wxSkinSlider() override;

    void SetTrackImage(const wxImage& image) { SetNormalImage(image); }
    void SetKnobImage(const wxImage& image);
    void SetDraggedKnobImage(const wxImage& image);

    int GetValue() const { return value; }
    // Clamped to the range; ignored while the slider is dragged.
    void SetValue(int newValue);
    void SetRange(int minValue, int maxValue);
    int GetMin() const { return minimum; }
    int GetMax() const { return maximum; }
    bool IsVertical() const { return HasFlag(wxSL_VERTICAL); }
    bool IsDragging() const { return dragging; }
    // Ends the drag under way at the value it has reached; its moves and release change nothing.
    void EndDrag();

    // The value whose knob is centred on the client point.
    int ValueAt(const wxPoint& point) const;
    // The knob's top-left corner for the present value.
    wxPoint KnobPosition() const;

protected:
    void Draw(wxDC& dc) override;
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;
    void OnMotion(wxMouseEvent& event) override;
    void OnCaptureLost(wxMouseCaptureLostEvent& event) override;

private:
    wxSize KnobSize() const;
    // Pixels the knob can travel along the slider.
    int Travel() const;
    void DragTo(const wxPoint& point);

    wxImage knob;
    wxImage draggedKnob;
    wxBitmap knobBitmap;
    wxBitmap draggedKnobBitmap;
    int minimum = 0;
    int maximum = 100;
    int value = 0;
    bool dragging = false;
};
