/*
 * Builds a strip of bitmap toggle buttons from one static table and mirrors the application's
 * state in them. The constructor walks the table, fills the sizer with buttons and separators,
 * gives the hint fields to KeyHintRegistry and ends by reading the current settings. After that
 * the setters find a button by its window id, so the ids in the table, in the three groups and in
 * UpdateFromSettings have to agree. An id without a button is passed over. Setting a value from
 * code raises no toggle event, so refreshing the bar does not run the commands behind the buttons.
 */
#include "frame/ToggleToolbar.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/tglbtn.h>
#include <wx/wupdlock.h>

#include "ensemble/PerformerListSingleton.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/KeyHintRegistry.h"
#include "frame/ToolbarArt.h"
#include "widgets/myStaticText.h"
#include "view/Gui.h"

namespace toggletoolbar_impl
{
// Each group lists buttons of which at most one should be down. SetRadioGroup lifts the listed ids
// before it presses one, so a button added to a group in kToggles has to be added here too, and
// the array sizes raised.
constexpr int kViewGroup[3] = {702, 701, 700};
constexpr int kModeGroup[3] = {1101, 1102, 1103};
constexpr int kSelectionGroup[3] = {1150, 1151, 1152};

// The toggles from left to right, with their widths; an id of 0 stands for a separator.
struct ToggleRow
{
    // Doubles as the window id, the key by which FindWindow gets the button back later.
    int id;
    // wxTRANSLATE just marks the text for the catalogue; the lookup waits for wxGetTranslation in
    // the constructor, when the language is known.
    const char* tooltip;
    // The base of the picture files: "Print" leads to bitmaps/Toggles/Print_off.gif and its
    // companions.
    const char* name;
    // In pixels; the height is 24 for every button.
    int width;
};
// The three rows with id 0 match the three bitmaps in the constructor's splits array. A further
// separator row needs a larger array, or the index there runs past its end.
constexpr ToggleRow kToggles[] = {
    {700, wxTRANSLATE("Printed Page Mode"), "Print", 50},
    {701, wxTRANSLATE("3D Mode"), "3D", 50},
    {702, wxTRANSLATE("2D Mode"), "2D", 50},
    {0, nullptr, nullptr, 0},
    {1103, wxTRANSLATE("Path Mode"), "EditPath", 25},
    {1102, wxTRANSLATE("Form Selection Mode"), "Editform", 25},
    {1101, wxTRANSLATE("Performer Selection Mode"), "EditPerformer", 25},
    {0, nullptr, nullptr, 0},
    {1150, wxTRANSLATE("Rectangle selection"), "RecSelect", 25},
    {1151, wxTRANSLATE("Lasso Selection"), "LassoSelect", 25},
    {1152, wxTRANSLATE("Proximity Selection"), "ProxSelect", 25},
    {0, nullptr, nullptr, 0},
    {355, wxTRANSLATE("Snap to Grid"), "Snap", 25},
    {400, wxTRANSLATE("Toggle Grid"), "Grid", 25},
    {321, wxTRANSLATE("Toggle Prev. Path"), "PathFrom", 25},
    {320, wxTRANSLATE("Toggle Next Path"), "PathTo", 25},
    {346, wxTRANSLATE("Toggle Path Colors"), "PathColour", 25},
    {353, wxTRANSLATE("Toggle All Paths"), "AllPaths", 25},
    {323, wxTRANSLATE("Toggle Labels"), "Tags", 25},
    {322, wxTRANSLATE("Toggle Groups"), "Groups", 25},
    {325, wxTRANSLATE("Toggle Forms (Ctrl+Shift+F)"), "Forms", 25},
    {343, wxTRANSLATE("Toggle Props"), "Props", 25},
    {345, wxTRANSLATE("Toggle Canvas Textures"), "CanTex", 25},
    {342, wxTRANSLATE("Toggle Performers Drawn"), "Performers", 25},
    {327, wxTRANSLATE("Performer Detail"), "PerfType", 25},
    {350, wxTRANSLATE("Toggle Paper Mode"), "PaperMode", 25},
    {351, wxTRANSLATE("Toggle Following Performer"), "FollowCam", 25},
    {352, wxTRANSLATE("Toggle Auto Fit Performers"), "AutoFitCam", 25},
    {354, wxTRANSLATE("Toggle Scenery(Stands)"), "Scenery", 25},
};

// A file that does not load gives an invalid bitmap and no message box; PaintStrip tests for that
// before drawing.
wxBitmap LoadGif(const char* file)
{
    wxLogNull quiet;
    wxBitmap bitmap;
    bitmap.LoadFile(file, wxBITMAP_TYPE_GIF);
    return bitmap;
}
} // namespace toggletoolbar_impl

ToggleToolbar::ToggleToolbar(wxWindow* parent)
{
    using toggletoolbar_impl::LoadGif;
    // wxAutoBufferedPaintDC in OnPaint requires this style. It is set before Create, so the native
    // window has it from the start.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    Bind(wxEVT_PAINT, &ToggleToolbar::OnPaint, this);
    background = LoadGif("bitmaps/Toggles/ToggleBG.gif");
    const wxBitmap ender = LoadGif("bitmaps/Toggles/ToggleEnder.gif");
    const wxBitmap split = LoadGif("bitmaps/Toggles/ToggleSplit.gif");
    const auto picture = [this](const wxBitmap& bitmap) {
        return new wxStaticBitmap(this, wxID_ANY, bitmap, wxDefaultPosition, wxDefaultSize, 0,
                                  "staticBitmap");
    };
    // The end piece is created first but added to the sizer after the buttons; the order of the
    // Add calls decides where a picture stands, not the order of creation.
    wxStaticBitmap* end = picture(ender);
    wxStaticBitmap* splits[3] = {picture(split), picture(split), picture(split)};
    // AddToggleButton appends to this member, so it must exist before the loop below. SetSizer
    // later passes its ownership to the panel.
    sizer = new wxBoxSizer(wxHORIZONTAL);

    int separator = 0;
    for (const toggletoolbar_impl::ToggleRow& row : toggletoolbar_impl::kToggles)
    {
        // Each separator row uses up the next split bitmap, since one window can stand in one
        // place only.
        if (row.id == 0)
            sizer->Add(splits[separator++], 0, 0, 0);
        else
            AddToggleButton(row.id, wxGetTranslation(row.tooltip), row.name, wxSize(row.width, 24));
    }

    KeyHintRegistry* hints = KeyHintRegistry::Instance();
    hints->SetToolbar(this);
    auto* hintField = new myStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                       wxTRANSPARENT_WINDOW, "staticText");
    hints->SetHintWindow(hintField);
    auto* hintLabel = new myStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(20, -1),
                                       wxTRANSPARENT_WINDOW, "staticText");
    hints->SetHintLabel(hintLabel);

    sizer->Add(end, 0, 0, 0);
    // Proportions 2 and 6 divide the width left over by the buttons: 400 spare pixels give this
    // field 100 and the label 300.
    sizer->Add(hintField, 2, wxALIGN_CENTER_VERTICAL, 0);
    sizer->Add(hintLabel, 6, wxALIGN_CENTER_VERTICAL, 0);
    SetSizer(sizer, true);
    // Comes last because the buttons are found by id and must exist by now.
    UpdateFromSettings();
}

ToggleToolbar::~ToggleToolbar() = default;

void ToggleToolbar::AddToggleButton(int id, const wxString& tooltip, const wxString& name, const wxSize& size,
                                    int style)
{
    const ToolbarArt::ButtonImages images = ToolbarArt::LoadButtonImages("bitmaps/Toggles/" + name);
    // A style of -1 stands for "not given" and makes the button borderless.
    const long buttonStyle = style == -1 ? long(wxBORDER_NONE) : long(style);
    auto* button =
        new wxBitmapToggleButton(this, id, ToolbarArt::BitmapOf(images[ToolbarArt::kOff]), wxDefaultPosition,
                                 size, buttonStyle, wxDefaultValidator, "check");
    // The extra pictures are set only when they loaded; without one, wxWidgets shows the normal
    // picture in that state.
    if (images[ToolbarArt::kClick].IsOk())
        button->SetBitmapPressed(wxBitmap(images[ToolbarArt::kClick]));
    if (images[ToolbarArt::kOnOver].IsOk())
        button->SetBitmapCurrent(wxBitmap(images[ToolbarArt::kOnOver]));
    if (images[ToolbarArt::kDisabled].IsOk())
        button->SetBitmapDisabled(wxBitmap(images[ToolbarArt::kDisabled]));
    button->SetToolTip(tooltip);
    sizer->Add(button, 0, 0, 0);
}

// Passes the focus to the parent only if this very button has it. Moving it unconditionally would
// take the focus from whatever control the user is working in whenever code changes a toggle.
void ToggleToolbar::MoveFocusOffIfHeld(wxWindow* button)
{
    if (button != nullptr && FindFocus() == button && GetParent() != nullptr)
        GetParent()->SetFocus();
}

// Lifts the whole group, then presses the chosen button: SetModeToggle(1102) clears 1101, 1102 and
// 1103 and sets 1102. The update lock keeps the moment with nothing pressed off the screen. An id
// without a button leaves the group all up.
void ToggleToolbar::SetRadioGroup(const int (&group)[3], int id)
{
    wxWindowUpdateLocker frozen(this);
    for (int member : group)
        if (auto* button = dynamic_cast<wxBitmapToggleButton*>(FindWindow(member)))
            button->SetValue(false);
    auto* chosen = dynamic_cast<wxBitmapToggleButton*>(FindWindow(id));
    if (chosen == nullptr)
        return;
    chosen->SetValue(true);
    MoveFocusOffIfHeld(chosen);
}

void ToggleToolbar::SetViewToggle(int id)
{
    SetRadioGroup(toggletoolbar_impl::kViewGroup, id);
}

void ToggleToolbar::SetModeToggle(int id)
{
    SetRadioGroup(toggletoolbar_impl::kModeGroup, id);
}

void ToggleToolbar::SetSelectionToggle(int id)
{
    SetRadioGroup(toggletoolbar_impl::kSelectionGroup, id);
}

void ToggleToolbar::SetToggle(int id, bool on)
{
    wxWindowUpdateLocker frozen(this);
    auto* button = dynamic_cast<wxBitmapToggleButton*>(FindWindow(id));
    if (button == nullptr)
        return;
    button->SetValue(on);
    MoveFocusOffIfHeld(button);
}

// False means either up or no such button; the two cannot be told apart here.
bool ToggleToolbar::GetToggle(int id) const
{
    const auto* button = dynamic_cast<const wxBitmapToggleButton*>(FindWindow(id));
    return button != nullptr && button->GetValue();
}

// Covers the display toggles only; the view, mode and selection groups change through their own
// setters. The lock here encloses the one each SetToggle takes, and since freezing nests, the bar
// repaints once at the end.
void ToggleToolbar::UpdateFromSettings()
{
    wxWindowUpdateLocker frozen(this);
    const DisplaySettings& display = GetCurrentDisplaySettings();
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    Gui* gui = GetGui();
    // Without a Gui the snap toggle shows up as off.
    SetToggle(355, gui != nullptr && gui->GetSnapEnabled());
    SetToggle(400, display.GetShowGrid());
    SetToggle(321, display.GetShowPathsFrom());
    SetToggle(320, display.GetShowPathsTo());
    SetToggle(346, display.GetPathColours());
    SetToggle(353, display.GetShowAllPaths());
    SetToggle(343, performers->GetDrawProps());
    SetToggle(323, display.GetShowLabels());
    SetToggle(322, display.GetShowGroups());
    SetToggle(325, display.GetShowForms());
    SetToggle(345, GlobalSettings::Instance()->GetCanvasTexturesEnabled());
    SetToggle(342, performers->GetDrawPerformers());
    // These two buttons stand for one value of a setting with several: down for the full style or
    // the paper texture, up for anything else.
    SetToggle(327, display.GetPerformerStyle() == PERFORMER_STYLE_FULL);
    SetToggle(350, display.GetCanvasTexture() == CANVAS_TEXTURE_PAPER);
    SetToggle(351, performers->IsFollowingPerformer());
    SetToggle(352, display.GetAutoFitPerformers());
    SetToggle(354, display.GetShowScenery());
}

void ToggleToolbar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // The buffer is cleared first because PaintStrip draws nothing when the background did not
    // load.
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    ToolbarArt::PaintStrip(dc, background, GetClientSize());
}

