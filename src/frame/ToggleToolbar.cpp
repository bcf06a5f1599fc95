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
#include "tools/myStaticText.h"
#include "view/Gui.h"

wxBEGIN_EVENT_TABLE(ToggleToolbar, wxPanel) EVT_PAINT(ToggleToolbar::OnPaint) wxEND_EVENT_TABLE()

    namespace toggletoolbar_impl
{
    constexpr int kViewGroup[3] = {702, 701, 700};
    constexpr int kModeGroup[3] = {1101, 1102, 1103};
    constexpr int kSelectionGroup[3] = {1150, 1151, 1152};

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
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    background = LoadGif("bitmaps/Toggles/ToggleBG.gif");
    const wxBitmap ender = LoadGif("bitmaps/Toggles/ToggleEnder.gif");
    const wxBitmap split = LoadGif("bitmaps/Toggles/ToggleSplit.gif");
    const auto picture = [this](const wxBitmap& bitmap) {
        return new wxStaticBitmap(this, wxID_ANY, bitmap, wxDefaultPosition, wxDefaultSize, 0,
                                  "staticBitmap");
    };
    wxStaticBitmap* end = picture(ender);
    wxStaticBitmap* splits[3] = {picture(split), picture(split), picture(split)};
    sizer = new wxBoxSizer(wxHORIZONTAL);

    const wxSize wide(50, 24);
    const wxSize narrow(25, 24);
    AddToggleButton(700, _("Printed Page Mode"), "Print", wide);
    AddToggleButton(701, _("3D Mode"), "3D", wide);
    AddToggleButton(702, _("2D Mode"), "2D", wide);
    sizer->Add(splits[0], 0, 0, 0);
    AddToggleButton(1103, _("Path Mode"), "EditPath", narrow);
    AddToggleButton(1102, _("Form Selection Mode"), "Editform", narrow);
    AddToggleButton(1101, _("Performer Selection Mode"), "EditPerformer", narrow);
    sizer->Add(splits[1], 0, 0, 0);
    AddToggleButton(1150, _("Rectangle selection"), "RecSelect", narrow);
    AddToggleButton(1151, _("Lasso Selection"), "LassoSelect", narrow);
    AddToggleButton(1152, _("Proximity Selection"), "ProxSelect", narrow);
    sizer->Add(splits[2], 0, 0, 0);
    AddToggleButton(355, _("Snap to Grid"), "Snap", narrow);
    AddToggleButton(400, _("Toggle Grid"), "Grid", narrow);
    AddToggleButton(321, _("Toggle Prev. Path"), "PathFrom", narrow);
    AddToggleButton(320, _("Toggle Next Path"), "PathTo", narrow);
    AddToggleButton(346, _("Toggle Path Colors"), "PathColour", narrow);
    AddToggleButton(353, _("Toggle All Paths"), "AllPaths", narrow);
    AddToggleButton(323, _("Toggle Labels"), "Tags", narrow);
    AddToggleButton(322, _("Toggle Groups"), "Groups", narrow);
    AddToggleButton(325, _("Toggle Forms (Ctrl+Shift+F)"), "Forms", narrow);
    AddToggleButton(343, _("Toggle Props"), "Props", narrow);
    AddToggleButton(345, _("Toggle Canvas Textures"), "CanTex", narrow);
    AddToggleButton(342, _("Toggle Performers Drawn"), "Performers", narrow);
    AddToggleButton(327, _("Performer Detail"), "PerfType", narrow);
    AddToggleButton(350, _("Toggle Paper Mode"), "PaperMode", narrow);
    AddToggleButton(351, _("Toggle Following Performer"), "FollowCam", narrow);
    AddToggleButton(352, _("Toggle Auto Fit Performers"), "AutoFitCam", narrow);
    AddToggleButton(354, _("Toggle Scenery(Stands)"), "Scenery", narrow);

    KeyHintRegistry* hints = KeyHintRegistry::Instance();
    hints->SetToolbar(this);
    auto* hintField = new myStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                       wxTRANSPARENT_WINDOW, "staticText");
    hints->SetHintWindow(hintField);
    auto* hintLabel = new myStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(20, -1),
                                       wxTRANSPARENT_WINDOW, "staticText");
    hints->SetHintLabel(hintLabel);

    sizer->Add(end, 0, 0, 0);
    sizer->Add(hintField, 2, wxALIGN_CENTER_VERTICAL, 0);
    sizer->Add(hintLabel, 6, wxALIGN_CENTER_VERTICAL, 0);
    SetSizer(sizer, true);
    UpdateFromSettings();
}

ToggleToolbar::~ToggleToolbar() = default;

void ToggleToolbar::AddToggleButton(int id, const wxString& tooltip, const wxString& name, const wxSize& size,
                                    int style)
{
    const ToolbarArt::ButtonImages images = ToolbarArt::LoadButtonImages("bitmaps/Toggles/" + name);
    const long buttonStyle = style == -1 ? long(wxBORDER_NONE) : long(style);
    auto* button =
        new wxBitmapToggleButton(this, id, ToolbarArt::BitmapOf(images[ToolbarArt::kOff]), wxDefaultPosition,
                                 size, buttonStyle, wxDefaultValidator, "check");
    if (images[ToolbarArt::kClick].IsOk())
        button->SetBitmapPressed(wxBitmap(images[ToolbarArt::kClick]));
    if (images[ToolbarArt::kOnOver].IsOk())
        button->SetBitmapCurrent(wxBitmap(images[ToolbarArt::kOnOver]));
    if (images[ToolbarArt::kDisabled].IsOk())
        button->SetBitmapDisabled(wxBitmap(images[ToolbarArt::kDisabled]));
    button->SetToolTip(tooltip);
    sizer->Add(button, 0, 0, 0);
}

void ToggleToolbar::MoveFocusOffIfHeld(wxWindow* button)
{
    if (button != nullptr && FindFocus() == button && GetParent() != nullptr)
        GetParent()->SetFocus();
}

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

bool ToggleToolbar::GetToggle(int id) const
{
    const auto* button = dynamic_cast<const wxBitmapToggleButton*>(FindWindow(id));
    return button != nullptr && button->GetValue();
}

void ToggleToolbar::UpdateFromSettings()
{
    wxWindowUpdateLocker frozen(this);
    const DisplaySettings& display = GetCurrentDisplaySettings();
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    Gui* gui = GetGui();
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
    SetToggle(327, display.GetPerformerStyle() == PERFORMER_STYLE_FULL);
    SetToggle(350, display.GetCanvasTexture() == CANVAS_TEXTURE_PAPER);
    SetToggle(351, performers->IsFollowingPerformer());
    SetToggle(352, display.GetAutoFitPerformers());
    SetToggle(354, display.GetShowScenery());
}

void ToggleToolbar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    ToolbarArt::PaintStrip(dc, background, GetClientSize());
}
