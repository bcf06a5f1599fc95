/*
 * Builds the row of tool buttons from a fixed table and keeps their look in step with the program.
 * The constructor creates the panel, loads the strip picture and walks the table, and
 * AddToolButton records each button in a map under its id. Highlighting later works through that
 * map, so a tool id has to be turned into a button id with ButtonOfTool first. Undo and Redo are
 * found by window id instead, and a paint draws only the strip behind the buttons.
 */
#include "frame/MainToolbar.h"

#include <wx/bmpbuttn.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "foundation/CommandIds.h"
#include "foundation/ConfigurationValues.h"
#include "foundation/ToolModeIds.h"
#include "platform/Log.h"
#include "tools/Tool.h"
#include "tools/ToolSingleton.h"
#include "tools/show/ToolRevert.h"
#include "undo/UndoSingleton.h"

namespace maintoolbar_impl
{
// The buttons from left to right; an id of 0 stands for a divider. The cascade button (832) is
// added only when the configuration enables it.
struct ButtonRow
{
    // One number serves as the button's window id, the id of its click event and its key in the
    // button map.
    int id;
    // wxTRANSLATE only marks the text for the translation catalogue. The translation itself is
    // done in the constructor, when the program's language can be known; a constant table cannot
    // hold it.
    const char* tooltip;
    // The last part of the picture path: "Save" becomes the base name "bitmaps/Tools/Save".
    const char* name;
};
constexpr ButtonRow kButtons[] = {
    {wxID_SAVE, wxTRANSLATE("Save Production"), "Save"},
    {wxID_OPEN, wxTRANSLATE("Open Production"), "Open"},
    {wxID_UNDO, wxTRANSLATE("Undo Last Action"), "Undo"},
    {wxID_REDO, wxTRANSLATE("Redo Last Action"), "Redo"},
    {zeq::tool_id::kShowManagerTool, wxTRANSLATE("Show Manager"), "ShowManager"},
    {0, nullptr, nullptr},
    {zeq::command_id::kAddPerformer, wxTRANSLATE("Add Performer Tool"), "AddPerf"},
    {zeq::tool_id::kPerformerLabelTool, wxTRANSLATE("Edit Performer Labels"), "Labels"},
    {zeq::tool_id::kGroupsTool, wxTRANSLATE("Groups"), "Groups"},
    {zeq::tool_id::kOrderingTool, wxTRANSLATE("Selection Ordering"), "Order"},
    {zeq::tool_id::kSetPropertiesTool, wxTRANSLATE("Set Properties"), "Sets"},
    {zeq::command_id::kRevertPerformer, wxTRANSLATE("Revert Performer Tool"), "Revert"},
    {zeq::tool_id::kSwitchPerformersTool, wxTRANSLATE("Switch Performers"), "Switch"},
    {0, nullptr, nullptr},
    {zeq::tool_id::kLineTool, wxTRANSLATE("Line Form Tool"), "Line"},
    {zeq::tool_id::kCurveTool, wxTRANSLATE("Multi Curve Form Tool"), "Curve"},
    {zeq::tool_id::kArcTool, wxTRANSLATE("Arc Form Tool"), "Arc"},
    {zeq::tool_id::kBlockTool, wxTRANSLATE("Block Form Tool"), "Block"},
    {zeq::tool_id::kCircleTool, wxTRANSLATE("Circle Form Tool"), "Circle"},
    {zeq::tool_id::kCloneTool, wxTRANSLATE("Clone Form Tool"), "Clone"},
    {0, nullptr, nullptr},
    {zeq::tool_id::kRotatePathTool, wxTRANSLATE("Rotate Path"), "Rotation"},
    {zeq::tool_id::kFollowLeaderTool, wxTRANSLATE("Follow the Leader"), "Follow"},
    {zeq::tool_id::kCascadeTool, wxTRANSLATE("Cascade Stepoff and Halt"), "Cascade"},
    {0, nullptr, nullptr},
    {zeq::tool_id::kPerformanceDetailTool, wxTRANSLATE("Performance Detail (Events)"), "Facing"},
    {zeq::tool_id::kCanvasEditorTool, wxTRANSLATE("Canvas Editor"), "Floors"},
    {zeq::tool_id::kUniformEditorTool, wxTRANSLATE("Uniform Editor"), "UniformEd"},
    {zeq::tool_id::kFlagEditorTool, wxTRANSLATE("Flag Editor"), "FlagEd"},
    {zeq::tool_id::kPropsTool, wxTRANSLATE("Prop Editor"), "Props"},
    {0, nullptr, nullptr},
    {zeq::tool_id::kCameraTool, wxTRANSLATE("Camera Tool"), "Camera"},
    {zeq::tool_id::kDisplayOptionsTool, wxTRANSLATE("Display Options"), "Display"},
};
constexpr int kCascadeButton = zeq::tool_id::kCascadeTool;
} // namespace maintoolbar_impl

MainToolbar::MainToolbar(wxWindow* parent)
{
    // The paint style leaves the whole background to OnPaint, as wxAutoBufferedPaintDC requires;
    // without it the strip could flicker from a separate erase.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, kId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    Bind(wxEVT_PAINT, &MainToolbar::OnPaint, this);
    {
        // Silences wxWidgets' error messages while this scope lasts, so a missing picture shows no
        // message box. The braces end the silence straight after the load.
        wxLogNull quiet;
        background.LoadFile("bitmaps/Tools/BarBG.gif", wxBITMAP_TYPE_GIF);
    }
    // Must exist before the loop below, because AddToolButton and AddDivider both add to it.
    sizer = new wxBoxSizer(wxHORIZONTAL);

    // Read once while the toolbar is built, so a changed setting shows only in a toolbar created
    // afterwards.
    const bool cascade = zeq::configvalues::GetBool("ENABLE_CASCADE_TOOL");
    for (const maintoolbar_impl::ButtonRow& row : maintoolbar_impl::kButtons)
    {
        // A row with id 0 adds a divider. The cascade row with the setting off matches neither
        // branch and adds nothing, and its neighbours close up.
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
    // -1 stands for "not given", which leaves 0 free to be passed as a real style.
    const long buttonStyle = style == -1 ? long(wxBORDER_NONE) : long(style);
    // The toolbar, as parent, owns the button and destroys it; the pointer kept in the entry is
    // only a reference.
    entry.button =
        new wxBitmapButton(this, id, ToolbarArt::BitmapOf(entry.images[ToolbarArt::kOff]), wxDefaultPosition,
                           wxSize(39, 39), buttonStyle, wxDefaultValidator, "button");
    // The pressed, hover and disabled pictures are optional: one that did not load is not set, and
    // wxWidgets falls back on its own handling of that state.
    if (entry.images[ToolbarArt::kClick].IsOk())
        entry.button->SetBitmapPressed(wxBitmap(entry.images[ToolbarArt::kClick]));
    if (entry.images[ToolbarArt::kOnOver].IsOk())
        entry.button->SetBitmapCurrent(wxBitmap(entry.images[ToolbarArt::kOnOver]));
    if (entry.images[ToolbarArt::kDisabled].IsOk())
        entry.button->SetBitmapDisabled(wxBitmap(entry.images[ToolbarArt::kDisabled]));
    entry.button->SetToolTip(tooltip);
    sizer->Add(entry.button, 0, 0, 0);
    // Stored last, when the entry is complete. A second button with the same id would replace the
    // entry, while the first button stayed in the row out of reach of HighlightTool.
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
    // The pointer leads into the map and stays valid while the entry does, since std::map does not
    // move its elements when others are added.
    return found == buttonMap.end() ? nullptr : &found->second;
}

int MainToolbar::ButtonOfTool(int toolId) const
{
    // The revert tool's button carries the command that opens the tool.
    const int id = toolId == ToolRevert::kToolId ? zeq::command_id::kRevertPerformer : toolId;
    // Only ids with a button are returned. For example, kCascadeTool gives 0 when the cascade
    // button was left out, so the caller knows there is nothing to highlight.
    return FindButton(id) != nullptr ? id : 0;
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
    // The highlight swaps the button's normal picture, so it stays after the mouse is released. If
    // the wanted picture did not load, the present one remains.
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
    // Both answers come from the same history, so Undo and Redo cannot describe two different
    // lists.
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
    // 5007 and 5008 are the values of wxID_UNDO and wxID_REDO, the ids that the table gives these
    // two buttons.
    if (wxWindow* undo = FindWindow(5007))
        undo->Enable(canUndo);
    if (wxWindow* redo = FindWindow(5008))
        redo->Enable(canRedo);
}

void MainToolbar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    // Fills the buffer first, so that no stale pixels show where the strip does not cover.
    dc.Clear();
    ToolbarArt::PaintStrip(dc, background, GetClientSize());
}
