#include "frame/MainToolbar.h"

#include <wx/bmpbuttn.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "app/Tremolan.h"
#include "platform/Log.h"
#include "tools/Tool.h"
#include "tools/ToolSingleton.h"
#include "undo/UndoSingleton.h"

namespace maintoolbar_impl
{
// The buttons from left to right; an id of 0 stands for a divider. The cascade button (832) is
// added only when the configuration enables it.
struct ButtonRow
{
    int id;
    const char* tooltip;
    const char* name;
};
constexpr ButtonRow kButtons[] = {
    {5003, wxTRANSLATE("Save Production"), "Save"},
    {5000, wxTRANSLATE("Open Production"), "Open"},
    {5007, wxTRANSLATE("Undo Last Action"), "Undo"},
    {5008, wxTRANSLATE("Redo Last Action"), "Redo"},
    {808, wxTRANSLATE("Show Manager"), "ShowManager"},
    {0, nullptr, nullptr},
    {311, wxTRANSLATE("Add Performer Tool"), "AddPerf"},
    {821, wxTRANSLATE("Edit Performer Labels"), "Labels"},
    {802, wxTRANSLATE("Groups"), "Groups"},
    {809, wxTRANSLATE("Selection Ordering"), "Order"},
    {804, wxTRANSLATE("Set Properties"), "Sets"},
    {1009, wxTRANSLATE("Revert Performer Tool"), "Revert"},
    {824, wxTRANSLATE("Switch Performers"), "Switch"},
    {0, nullptr, nullptr},
    {811, wxTRANSLATE("Line Form Tool"), "Line"},
    {810, wxTRANSLATE("Multi Curve Form Tool"), "Curve"},
    {814, wxTRANSLATE("Arc Form Tool"), "Arc"},
    {813, wxTRANSLATE("Block Form Tool"), "Block"},
    {812, wxTRANSLATE("Circle Form Tool"), "Circle"},
    {815, wxTRANSLATE("Clone Form Tool"), "Clone"},
    {0, nullptr, nullptr},
    {831, wxTRANSLATE("Rotate Path"), "Rotation"},
    {830, wxTRANSLATE("Follow the Leader"), "Follow"},
    {832, wxTRANSLATE("Cascade Stepoff and Halt"), "Cascade"},
    {0, nullptr, nullptr},
    {820, wxTRANSLATE("Performance Detail (Events)"), "Facing"},
    {805, wxTRANSLATE("Canvas Editor"), "Floors"},
    {850, wxTRANSLATE("Uniform Editor"), "UniformEd"},
    {851, wxTRANSLATE("Flag Editor"), "FlagEd"},
    {823, wxTRANSLATE("Prop Editor"), "Props"},
    {0, nullptr, nullptr},
    {806, wxTRANSLATE("Camera Tool"), "Camera"},
    {861, wxTRANSLATE("Display Options"), "Display"},
};
constexpr int kCascadeButton = 832;
} // namespace maintoolbar_impl

MainToolbar::MainToolbar(wxWindow* parent)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, kId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    Bind(wxEVT_PAINT, &MainToolbar::OnPaint, this);
    {
        wxLogNull quiet;
        background.LoadFile("bitmaps/Tools/BarBG.gif", wxBITMAP_TYPE_GIF);
    }
    sizer = new wxBoxSizer(wxHORIZONTAL);

    const bool cascade = Tremolan::GetConfigBool("ENABLE_CASCADE_TOOL");
    for (const maintoolbar_impl::ButtonRow& row : maintoolbar_impl::kButtons)
    {
        if (row.id == 0)
            AddDivider();
        else if (row.id != maintoolbar_impl::kCascadeButton || cascade)
            AddToolButton(row.id, wxGetTranslation(row.tooltip), wxString("bitmaps/Tools/") + row.name);
    }

    SetSizer(sizer, true);
}

MainToolbar::~MainToolbar() = default;

void MainToolbar::AddToolButton(int id, const wxString& tooltip, const wxString& baseName, int style)
{
    ToolButtonEntry entry;
    entry.images = ToolbarArt::LoadButtonImages(baseName);
    const long buttonStyle = style == -1 ? long(wxBORDER_NONE) : long(style);
    entry.button =
        new wxBitmapButton(this, id, ToolbarArt::BitmapOf(entry.images[ToolbarArt::kOff]), wxDefaultPosition,
                           wxSize(39, 39), buttonStyle, wxDefaultValidator, "button");
    if (entry.images[ToolbarArt::kClick].IsOk())
        entry.button->SetBitmapPressed(wxBitmap(entry.images[ToolbarArt::kClick]));
    if (entry.images[ToolbarArt::kOnOver].IsOk())
        entry.button->SetBitmapCurrent(wxBitmap(entry.images[ToolbarArt::kOnOver]));
    if (entry.images[ToolbarArt::kDisabled].IsOk())
        entry.button->SetBitmapDisabled(wxBitmap(entry.images[ToolbarArt::kDisabled]));
    entry.button->SetToolTip(tooltip);
    sizer->Add(entry.button, 0, 0, 0);
    buttonMap[id] = entry;
}

void MainToolbar::AddDivider()
{
    wxBitmap divider;
    {
        wxLogNull quiet;
        divider.LoadFile("bitmaps/Tools/Divider.gif", wxBITMAP_TYPE_GIF);
    }
    if (!divider.IsOk())
        return;
    auto* picture =
        new wxStaticBitmap(this, wxID_ANY, divider, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    sizer->Add(picture, 0, 0, 0);
}

const MainToolbar::ToolButtonEntry* MainToolbar::FindButton(int id) const
{
    const auto found = buttonMap.find(id);
    return found == buttonMap.end() ? nullptr : &found->second;
}

void MainToolbar::HighlightTool(int id, bool on)
{
    const auto found = buttonMap.find(id);
    if (found == buttonMap.end())
    {
        ZLOG_WARNING("MainToolbar::HighlightTool",
                     "MainToolbar::HighlightTool Button map does not contain key");
        return;
    }
    const ToolButtonEntry& entry = found->second;
    const wxImage& image = entry.images[on ? ToolbarArt::kClick : ToolbarArt::kOff];
    if (image.IsOk())
        entry.button->SetBitmapLabel(wxBitmap(image));
    entry.button->Update();
    entry.button->Refresh(false);
}

void MainToolbar::UpdateUndoRedoButtons()
{
    bool canUndo = false;
    bool canRedo = false;
    ToolSingleton* tools = ToolSingleton::Instance();
    Tool* tool = tools ? tools->GetCurrentTool() : nullptr;
    if (tool && tool->HasOwnUndoList())
    {
        canUndo = tool->CanUndo();
        canRedo = tool->CanRedo();
    }
    else
    {
        UndoSingleton* history = UndoSingleton::Instance();
        canUndo = history->CanUndo();
        canRedo = history->CanRedo();
    }
    if (wxWindow* undo = FindWindow(5007))
        undo->Enable(canUndo);
    if (wxWindow* redo = FindWindow(5008))
        redo->Enable(canRedo);
}

void MainToolbar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    ToolbarArt::PaintStrip(dc, background, GetClientSize());
}
