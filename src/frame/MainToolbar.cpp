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

wxBEGIN_EVENT_TABLE(MainToolbar, wxPanel) EVT_PAINT(MainToolbar::OnPaint) wxEND_EVENT_TABLE()

    MainToolbar::MainToolbar(wxWindow* parent)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, kId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    {
        wxLogNull quiet;
        background.LoadFile("bitmaps/Tools/BarBG.gif", wxBITMAP_TYPE_GIF);
    }
    sizer = new wxBoxSizer(wxHORIZONTAL);

    AddToolButton(5003, _("Save Production"), "bitmaps/Tools/Save");
    AddToolButton(5000, _("Open Production"), "bitmaps/Tools/Open");
    AddToolButton(5007, _("Undo Last Action"), "bitmaps/Tools/Undo");
    AddToolButton(5008, _("Redo Last Action"), "bitmaps/Tools/Redo");
    AddToolButton(808, _("Show Manager"), "bitmaps/Tools/ShowManager");
    AddDivider();
    AddToolButton(311, _("Add Performer Tool"), "bitmaps/Tools/AddPerf");
    AddToolButton(821, _("Edit Performer Labels"), "bitmaps/Tools/Labels");
    AddToolButton(802, _("Groups"), "bitmaps/Tools/Groups");
    AddToolButton(809, _("Selection Ordering"), "bitmaps/Tools/Order");
    AddToolButton(804, _("Set Properties"), "bitmaps/Tools/Sets");
    AddToolButton(1009, _("Revert Performer Tool"), "bitmaps/Tools/Revert");
    AddToolButton(824, _("Switch Performers"), "bitmaps/Tools/Switch");
    AddDivider();
    AddToolButton(811, _("Line Form Tool"), "bitmaps/Tools/Line");
    AddToolButton(810, _("Multi Curve Form Tool"), "bitmaps/Tools/Curve");
    AddToolButton(814, _("Arc Form Tool"), "bitmaps/Tools/Arc");
    AddToolButton(813, _("Block Form Tool"), "bitmaps/Tools/Block");
    AddToolButton(812, _("Circle Form Tool"), "bitmaps/Tools/Circle");
    AddToolButton(815, _("Clone Form Tool"), "bitmaps/Tools/Clone");
    AddDivider();
    AddToolButton(831, _("Rotate Path"), "bitmaps/Tools/Rotation");
    AddToolButton(830, _("Follow the Leader"), "bitmaps/Tools/Follow");
    if (Tremolan::GetConfigBool("ENABLE_CASCADE_TOOL"))
        AddToolButton(832, _("Cascade Stepoff and Halt"), "bitmaps/Tools/Cascade");
    AddDivider();
    AddToolButton(820, _("Performance Detail (Events)"), "bitmaps/Tools/Facing");
    AddToolButton(805, _("Canvas Editor"), "bitmaps/Tools/Floors");
    AddToolButton(850, _("Uniform Editor"), "bitmaps/Tools/UniformEd");
    AddToolButton(851, _("Flag Editor"), "bitmaps/Tools/FlagEd");
    AddToolButton(823, _("Prop Editor"), "bitmaps/Tools/Props");
    AddDivider();
    AddToolButton(806, _("Camera Tool"), "bitmaps/Tools/Camera");
    AddToolButton(861, _("Display Options"), "bitmaps/Tools/Display");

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
