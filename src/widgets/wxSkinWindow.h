// The base of our skinned windows: a control that draws itself from up to four images (normal,
// pressed or checked, hover, disabled) instead of the platform's look. Images are stretched to
// the window unless that is switched off. A shape image makes the pixels that are transparent in
// it no part of the window: mouse events over them go to the parent, and drawing shows the
// parent's background there. A missing (empty) image draws nothing and reports nothing.
#pragma once

#include <array>

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/image.h>

class wxSkinWindow : public wxControl
{
public:
    enum State
    {
        StateNormal,
        StatePressed, // checked, for check boxes and radio buttons
        StateHover,
        StateDisabled,
        StateCount
    };

    wxSkinWindow(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                 const wxSize& size, long style, const wxString& name);
    ~wxSkinWindow() override;

    void SetNormalImage(const wxImage& image) { SetImage(StateNormal, image); }
    void SetPressedImage(const wxImage& image) { SetImage(StatePressed, image); }
    void SetHoverImage(const wxImage& image) { SetImage(StateHover, image); }
    void SetDisabledImage(const wxImage& image) { SetImage(StateDisabled, image); }
    void SetImage(State state, const wxImage& image);
    // The first count images in the order normal, pressed, hover, disabled.
    void SetImages(const wxImage* images, int count);
    // SetImages, and the shape from the first image.
    void SetSkin(const wxImage* images, int count);
    const wxImage& GetImage(State state) const { return images[state]; }

    // Off: images are drawn at their own size from the top-left corner.
    void SetStretched(bool stretched);
    bool IsStretched() const { return stretched; }

    // Pixels transparent in the image (mask colour or zero alpha) are outside the window; the
    // image is scaled to the window when the window's images are stretched. An empty image
    // makes the whole window opaque again.
    void SetShape(const wxImage& shape);
    // Whether the client point belongs to the window.
    bool IsOpaqueAt(const wxPoint& point) const;

    // The image drawn for the window's present state.
    virtual State GetDrawnState() const;
    bool IsHovering() const { return hovering; }
    bool IsPressing() const { return pressing; }
    // The press held on the window ends as a release off the window would, with no click.
    void EndPress();

    // Paints what the window's parent shows under the window: the background of a tool panel or
    // of a SkinBackground at the window's offset, or else the parent's background colour.
    static void DrawParentBackground(wxWindow& window, wxDC& dc);

    // Gives the window its parent's font, text colour and background colour.
    static void InheritParentLook(wxWindow& window);

    bool Enable(bool enable = true) override;
    void SetLabel(const wxString& label) override;

protected:
    wxSize DoGetBestSize() const override;

    // A press and release of the left button inside the window, while enabled.
    virtual void OnClick() {}
    // Draws the window over the parent's background; the base draws the image of the state and
    // the label centred.
    virtual void Draw(wxDC& dc);
    // Drawn over the window after Draw while it has the keyboard focus: a dotted frame in the text
    // colour just inside its edge.
    virtual void DrawFocus(wxDC& dc);
    // The image of a state at the size it is drawn (stretched or not); empty when missing.
    const wxBitmap& GetDrawBitmap(State state);
    // Sends a command event of the type with the window's id to the window's handlers, which
    // pass it on to the parent.
    void SendCommand(wxEventType type, int value);

    // Mouse events over transparent pixels, and those of subclasses that do not use them.
    void ForwardToParent(const wxMouseEvent& event);

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event) {}
    virtual void OnLeftDown(wxMouseEvent& event);
    virtual void OnLeftUp(wxMouseEvent& event);
    virtual void OnMotion(wxMouseEvent& event);
    void OnOtherMouse(wxMouseEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    virtual void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnFocus(wxFocusEvent& event);

private:
    void SetHovering(bool hover);

    std::array<wxImage, StateCount> images;
    std::array<wxBitmap, StateCount> drawn;
    wxSize drawnSize;
    // The size asked for at construction; default parts follow the normal image.
    wxSize requestedSize;
    bool stretched = true;
    wxImage shape;
    bool hovering = false;
    bool pressing = false;

    wxDECLARE_EVENT_TABLE();
};
