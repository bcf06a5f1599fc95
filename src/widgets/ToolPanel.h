// The base window of every tool panel, of the information panel, the timeline panel and the editor
// panel base: a 155-pixel column over a faded background strip, up to four collapsible sections
// headed by skinned header buttons (ids 0 to 3), an optional 13-pixel skinned scroll bar at
// x = 142, scrolling by wheel and by dragging with either button, and the operations through
// which the tool framework asks about undo and asks for a refresh.
//
// A subclass is built in this order: the ToolPanel constructor, CreateSection0 to CreateSection3
// for the sections it uses, its controls added to sectionSizer[n], then LayoutSections.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/panel.h>
#include <wx/sizer.h>

class Tool;
class wxSkinButton;
class wxSkinSlider;

class ToolPanel : public wxPanel
{
public:
    static constexpr int kWidth = 155;
    static constexpr int kContentWidth = 142;
    static constexpr int kScrollBarWidth = 13;
    static constexpr int kHeaderHeight = 18;
    static constexpr int kSectionCount = 4;
    // A button command with this id only releases the mouse capture.
    static constexpr int kReleaseButtonId = 5034;
    // A section header's id is its section's number.
    static constexpr int kSectionHeader0 = 0;
    static constexpr int kSectionHeader1 = 1;
    static constexpr int kSectionHeader2 = 2;
    static constexpr int kSectionHeader3 = 3;

    // flag is accepted and ignored.
    ToolPanel(wxWindow* parent, bool flag, bool withScrollBar);
    ~ToolPanel() override;

    virtual bool CanRedo();
    virtual bool CanUndo();
    // The faded strip at (0, 0), then a drop shadow under each header that is not hidden with
    // its section, or one at (0, 0) when there is none.
    virtual void DrawBackground(wxDC& dc);
    // True: the tool's undo and redo go to the panel instead of the undo history.
    virtual bool HasOwnUndoList();
    virtual void OnPaint(wxPaintEvent& event);
    virtual bool Undo();
    virtual bool Redo();
    // Refreshes the controls from the document.
    virtual void UpdateToolDisplay();

    // Create the section's header (id = section number) and empty sizer, once.
    void CreateSection0(const wxString& title) { CreateSection(0, title); }
    void CreateSection1(const wxString& title) { CreateSection(1, title); }
    void CreateSection2(const wxString& title) { CreateSection(2, title); }
    void CreateSection3(const wxString& title) { CreateSection(3, title); }
    // Puts the created sections' headers and sizers into the panel, then lays it out.
    void LayoutSections();
    // Enables or disables every window of the section, nested sizers included.
    void EnableSection(int section, bool enable);
    // Hide the section's windows; with hideHeader the header too (and its drop shadow), else the
    // header shows the collapsed look.
    void HideSection0(bool hideHeader) { HideSection(0, hideHeader); }
    void HideSection1(bool hideHeader) { HideSection(1, hideHeader); }
    void HideSection2(bool hideHeader) { HideSection(2, hideHeader); }
    // Show the section and its header in the expanded look.
    void ShowSection0() { ShowSection(0); }
    void ShowSection1() { ShowSection(1); }
    void ShowSection2() { ShowSection(2); }

    // Moves the content by delta pixels (positive: toward the top), keeping the offset within
    // [-(content height - client height), 0], and sets the scroll bar to match.
    void ScrollBy(int delta);

    void SetTool(Tool* owner) { tool = owner; }
    Tool* GetTool() const { return tool; }

    // The toolkit's layout; then the scroll offset and the scroll bar go back to 0.
    bool Layout() override;
    // A drop-down, list box or tree added to the panel passes the wheel to the panel while the
    // panel is taller than its pane (see OnControlWheel).
    void AddChild(wxWindowBase* child) override;
    // Whether the list box or tree would scroll its own items for a wheel rotation of that sign
    // (positive: toward the top); false for any other window.
    static bool ScrollsItself(wxWindow* control, int rotation);
    void SetFocus() override;

    int GetScrollOffset() const { return scrollOffset; }
    bool IsDragging() const { return dragging; }
    // The drag that scrolls the panel ends where the last move left it.
    void EndDrag();
    int GetLastSliderPosition() const { return lastSliderPosition; }
    wxSkinSlider* GetScrollSlider() const { return scrollSlider; }
    wxSkinButton* GetSectionHeader(int section) const;
    wxBoxSizer* GetSectionSizer(int section) const;
    // The rows at which DrawBackground draws drop shadows.
    std::vector<int> GetShadowRows() const;

    static wxSkinButton* CreateSectionHeader(wxWindow* panel, int id, const wxString& title);
    // Expanded: the minus images; collapsed: the plus images.
    static void SetHeaderLook(wxSkinButton* header, bool expanded);
    // The shared header font, copied from the first panel asking for it.
    static wxFont GetHeaderFont(const wxWindow* panel);
    // The largest height among the displays' geometries.
    static int GetTallestDisplayHeight();
    static wxSkinSlider* CreateScrollSlider(wxWindow* panel);
    static void EnableSizerWindows(wxSizer* sizer, bool enable);
    // The shared faded strip and drop shadow (empty while their files are missing).
    static const wxBitmap& GetFadedStrip();
    static const wxBitmap& GetDropShadow();

protected:
    // Re-lays the sections out after controls were shown or hidden, keeping the view where it
    // was as far as the new content height allows.
    void RelayoutKeepingOffset();

    wxBoxSizer* mainSizer = nullptr;
    wxBoxSizer* outerSizer = nullptr;
    wxBoxSizer* sectionSizer[kSectionCount] = {};
    wxSkinButton* sectionHeader[kSectionCount] = {};
    wxSkinSlider* scrollSlider = nullptr;
    bool hiddenWithHeader[kSectionCount] = {};
    int lastDragY = 0;
    int scrollOffset = 0;
    int lastSliderPosition = 0;
    bool dragging = false;
    Tool* tool = nullptr;

private:
    void CreateSection(int section, const wxString& title);
    void HideSection(int section, bool hideHeader);
    void ShowSection(int section);
    void ToggleSection(int section);
    void ReleaseCapture();
    void PlaceScrollSlider();
    void MoveChildren(int dy);
    // Builds the strip and loads the drop shadow while they are not valid.
    static void PrepareSharedBitmaps();

    void OnClose(wxCloseEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnReleaseButton(wxCommandEvent& event);
    void OnSectionHeader0(wxCommandEvent& event);
    void OnSectionHeader1(wxCommandEvent& event);
    void OnSectionHeader2(wxCommandEvent& event);
    void OnSectionHeader3(wxCommandEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnControlWheel(wxMouseEvent& event);
    // Scrolls by a wheel rotation: a quarter of it beyond 100, the whole of a smaller one.
    void ScrollByWheel(int rotation);
    void OnMouseRightDown(wxMouseEvent& event);
    void OnMouseUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSlider(wxCommandEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);

    wxDECLARE_EVENT_TABLE();
};
