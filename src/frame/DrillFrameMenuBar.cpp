// The main window's menu bar: ten menus whose items carry the program's command ids. Every title,
// text and non-empty help string is looked up in the catalog when the bar is built; an appended
// accelerator text is added after the lookup and never translated.
#include <wx/menu.h>

#include "foundation/CommandIds.h"
#include "foundation/ConfigurationValues.h"
#include "foundation/ToolModeIds.h"
#include "foundation/ViewModeIds.h"
#include "frame/DrillFrame.h"

namespace
{
// What a row of a menu table becomes. Append turns Check and Radio into the matching wx item kinds
// and Separator into a dividing line.
enum Kind
{
    Normal,
    Check,
    Radio,
    Separator,
    Submenu
};

// One row of a menu table. It is a plain aggregate, so rows are written as braced lists in member
// order. The strings are borrowed pointers, here to literals, and are only read while the menu is
// being built.
struct Item
{
    // Handlers and wxMenu::Check find an item by this id. wxID_ values, command ids, tool ids and
    // view ids all share the one menu bar, so a new id must not clash with any of these groups.
    int id;
    // Both the label and the catalog key. A row may carry its accelerator here after a tab, as
    // "Save\tCtrl-S" does; the key then includes the accelerator, and a translation has to supply
    // one as well.
    const char* text;
    // Accelerator text starting with a tab, or null when the row has none or already holds it in
    // the text.
    const char* appended;
    const char* help;
    // Defaults to Normal, so that rows for ordinary commands can leave it out.
    Kind kind = Normal;
};

// wxGetTranslation gives back the text it was passed when no catalog has an entry for it, so an
// untranslated label shows as written here. The literal is the key: changing even its spelling or
// its ampersand drops the existing translations until the catalogs are changed to match.
wxString Lookup(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

// Adds one row at the end of the menu. For the Open row it looks up "Open" and then adds
// "\tCtrl-O"; for the Save row the whole of "Save\tCtrl-S" is looked up and nothing is added.
void Append(wxMenu* menu, const Item& item)
{
    // Has to come first: a separator row has null strings, which must not reach the lookup.
    if (item.kind == Separator)
    {
        menu->AppendSeparator();
        return;
    }
    wxString text = Lookup(item.text);
    if (item.appended)
        text += wxString::FromUTF8(item.appended);
    // An empty help string is not looked up.
    const wxString help = item.help && *item.help ? Lookup(item.help) : wxString();
    const wxItemKind kind = item.kind == Check ? wxITEM_CHECK : item.kind == Radio ? wxITEM_RADIO : wxITEM_NORMAL;
    menu->Append(item.id, text, help, kind);
}

// Makes a menu from its rows, in their order. The menu is on the heap and belongs to nobody until
// the caller attaches it to a parent menu or the menu bar, which then deletes it. Neighbouring
// Radio rows form one group in wx; a row of another kind between them would split it.
wxMenu* Build(std::initializer_list<Item> items)
{
    auto* menu = new wxMenu();
    for (const Item& item : items)
        Append(menu, item);
    return menu;
}

// Stands for a dividing line wherever a table needs one. Its id is never used, since Append
// returns before reading it.
const Item kSeparator {0, nullptr, nullptr, nullptr, Separator};
} // namespace

// Builds the menus, then puts them on the bar, then gives the bar to the frame. Submenus are
// attached by hand between two runs of rows, because a row cannot hold a menu; this is why some
// menus are built in several steps. The members recentMenu, editMenu and menuBar keep pointers for
// later use but do not own what they point to.
void DrillFrame::CreateMenuBar()
{
    // File
    auto* file = Build({
        {wxID_NEW, "New", "\tCtrl-Shift-Alt-N", "New Drill"},
        {wxID_OPEN, "Open", "\tCtrl-O", "Open Drill File"},
    });
    // Attached between the two runs of File rows, so that it stands right below Open.
    recentMenu = new wxMenu();
    BuildRecentFilesMenu(recentMenu);
    file->AppendSubMenu(recentMenu, Lookup("Recently Loaded"));
    // Each element names Item because a loop over a bare braced list has no parameter type to
    // convert to, as Build has; the elements must all have the same type.
    for (const Item& item : {Item {wxID_SAVE, "Save\tCtrl-S", nullptr, "Save Current Drill"},
                             Item {wxID_SAVEAS, "Save As", "\tCtrl-Shift-S", "Save Current Drill"}, kSeparator,
                             Item {zeq::command_id::kWizard, "Wizard", "\tHome", ""}, kSeparator,
                             Item {zeq::command_id::kExportProduction, "Export Production", "\tCtrl-E", "Prepare this production for sharing"},
                             Item {zeq::command_id::kExportShow, "Export Show\tCtrl-Shift-E", nullptr, "Prepare your show for sharing"},
                             Item {zeq::command_id::kExportDrlx, "Export drlx\tCtrl-Shift-R", nullptr, "Export drill in drlx format"},
                             Item {zeq::command_id::kImportDrlx, "Import drlx / JSON\tCtrl-Shift-I", nullptr,
                                   "Import drill in drlx / JSON format"},
                             kSeparator, Item {zeq::command_id::kLoadMusic, "Load Music", "\tCtrl-Shift-M", "Load a Piece of Music"},
                             Item {zeq::command_id::kSyncMusic, "Sync Music", "\tCtrl-M", "Sync Music with the Drill"}, kSeparator,
                             Item {wxID_PAGE_SETUP, "Page Set&up...", "\tCtrl-U", "Page setup"},
                             Item {wxID_PREVIEW, "Print Pre&view", "\tCtrl-Alt-P", "Print Preview"},
                             Item {zeq::command_id::kPreviewDotSheets, "Preview Dot Sheets", "\tCtrl-D", "Preview Dot Sheets"},
                             Item {wxID_PRINT, "&Print\tCtrl+P", nullptr, ""},
                             Item {zeq::command_id::kPrintToPdf, "Print to PDF\tCtrl-Alt+F", nullptr, ""}, kSeparator,
                             Item {zeq::tool_id::kShowManagerTool, "Show Manager", "\tCtrl-1", ""}, Item {zeq::command_id::kChangeLanguage, "Language", "\tCtrl-Alt-l", ""},
                             kSeparator, Item {wxID_EXIT, "E&xit\tAlt-X", nullptr, "Quit Tremolan"}})
        Append(file, item);

    // Edit, with its two submenus
    editMenu = Build({
        {wxID_UNDO, "Undo\tCtrl-z", nullptr, "Undo Last Action"},
        {wxID_REDO, "Redo\tCtrl-y", nullptr, "Redo Action"},
        kSeparator,
        {wxID_COPY, "Copy\tCtrl-c", nullptr, "Copy Selected Form/Performers"},
        {wxID_PASTE, "Paste\tCtrl-v", nullptr, "Paste the Form/Performers"},
        kSeparator,
        {wxID_SELECTALL, "Select All\tCtrl-a", nullptr, "Select All Forms/Performers"},
        kSeparator,
    });
    // One radio group, so the menu shows a single mode as chosen.
    auto* modes = Build({
        {zeq::tool_id::kPathMode, "Path Mode", "\tAlt-1", "Edit Performer Paths", Radio},
        {zeq::tool_id::kFormMode, "Form Mode", "\tAlt-2", "Edit Forms", Radio},
        {zeq::tool_id::kPerformerMode, "Peformer Mode", "\tAlt-3", "Edit Performer Locations", Radio},
    });
    // wx marks the first item of a radio group, which would be Path Mode. This moves the mark to
    // the mode prv_ToolMode falls back on when there are no tools. It sets the mark only and runs
    // no command.
    modes->Check(zeq::tool_id::kPerformerMode, true);
    editMenu->AppendSubMenu(modes, Lookup("Selection Mode"));
    for (const Item& item : {kSeparator, Item {zeq::command_id::kHideSelected, "Hide", "\tCtrl-H", "Hide Selected Performers"},
                             Item {zeq::command_id::kShowAll, "Show All", "\tCtrl-Alt-H", "Show All Performers"},
                             Item {zeq::command_id::kFlipHorizontally, "Flip Horizontally\tCtrl-Shift-H", nullptr, ""},
                             Item {zeq::command_id::kFlipVertically, "Flip Verticallly\tCtrl-Shift-V", nullptr, ""}, kSeparator})
        Append(editMenu, item);
    // A radio group with no explicit Check, so the 1 pace item starts out marked.
    auto* snap = Build({
        {zeq::command_id::kSnapOnePace, "&Snap to 1 pace", "\tCtrl-Alt-1", "Snap to 1 Pace", Radio},
        {zeq::command_id::kSnapHalfPace, "&Snap to 1/2 pace", "\tCtrl-Alt-2", "Snap to 1/2 Pace", Radio},
        {zeq::command_id::kSnapQuarterPace, "&Snap to 1/4 pace", "\tCtrl-Alt-3", "Snap to 1/4 Pace", Radio},
    });
    editMenu->AppendSubMenu(snap, Lookup("Snap To.."));
    Append(editMenu, {zeq::tool_id::kOptionsTool, "Options..", "\tCtrl-Alt-O", "Options"});

    // The separator keeps the ordinary tool items apart from the radio group, in which Rectangle
    // starts out marked. OnSelectionType passes the event's id straight on as the selection kind,
    // so these ids are values the view and the toggle toolbar work with, not just menu numbers.
    auto* selection = Build({
        {zeq::tool_id::kGroupsTool, "Groups", "\tCtrl-g", "Open Group Editor Tool"},
        {zeq::tool_id::kOrderingTool, "Ordering", "\tCtrl-4", "Change the Order of Current Selection"},
        kSeparator,
        {zeq::command_id::kRectangleSelection, "Rectangle", "\tAlt-4", "Rectangle Selection", Radio},
        {zeq::command_id::kLassoSelection, "Lasso", "\tAlt-5", "Lasso Selection", Radio},
        {zeq::command_id::kProximitySelection, "Proximity", "\tAlt-6", "Proximity Selection", Radio},
    });

    // The accelerators here mix "Ctrl+" and "Ctrl-"; wx reads both alike. An ampersand marks the
    // letter that picks the item from the keyboard and is part of the catalog key, so a
    // translation can choose its own letter.
    auto* drill = Build({
        {zeq::command_id::kNextSet, "Next Set", "\tCtrl+]", "Move to the Next Set"},
        {zeq::command_id::kPreviousSet, "Previous Set", "\tCtrl+[", "Move to the Previous Set"},
        {zeq::command_id::kGoToSet, "&Go to Set...", "\tCtrl-Alt-G", "Go to Set..."},
        {zeq::command_id::kGoToStartOfDrill, "&Go to Start", "\tCtrl-Home", "Go to Start"},
        {zeq::command_id::kGoToEndOfDrill, "&Go to End", "\tCtrl-End", "Go to End"},
        kSeparator,
        {zeq::command_id::kNextCount, "Next Count", "\tCtrl+Right", "Move to the Next Count"},
        {zeq::command_id::kPreviousCount, "Previous Count", "\tCtrl+Left", "Move to the Previous Count"},
        kSeparator,
        {zeq::tool_id::kSetPropertiesTool, "Set Properties", "\tCtrl-5", "Edit Set Properties"},
        kSeparator,
        {zeq::command_id::kAddSet, "&Add", "\tCtrl-N", "Add a set after the current last Set"},
        {zeq::command_id::kDeleteSet, "&Delete", "\tCtrl-J", "Delete current Set or Subset"},
        {zeq::command_id::kInsertSubset, "&Insert Subset", "\tCtrl-Alt-N", "Insert Subset"},
        kSeparator,
        {zeq::command_id::kConvertSetToSubset, "&Convert to Subset", "\tCtrl-Alt-K", "Convert Set to Subset"},
        {zeq::command_id::kConvertSubsetToSet, "Conver&t to Set", "\tCtrl-K", "Convert Subset to Set"},
        kSeparator,
        {zeq::command_id::kRemoveSelectedFromSubset, "&Remove Selected From Subset", "\tCtrl-Q",
         "Remove Selected Performers From this Subset (they will no longer have a subset here)"},
        {zeq::command_id::kCropSelectedFromSubset, "&Crop Selected From Subset", "\tCtrl-Alt-Q",
         "Keep Selected Performers on Subset, Remove all others (they will no longer have a subset here)"},
    });

    // Clone has null for its accelerator, so its translated label is used as it is.
    auto* forms = Build({
        {zeq::tool_id::kCurveTool, "Multi-Curve", "\tAlt-M", "Open Multi-Curve Tool"},
        {zeq::tool_id::kLineTool, "Line", "\tAlt-L", "Open Line Tool"},
        {zeq::tool_id::kCircleTool, "Circle", "\tAlt-C", "Open Circle Tool"},
        {zeq::tool_id::kArcTool, "Arc", "\tAlt-A", "Open Arc Tool"},
        {zeq::tool_id::kBlockTool, "Block", "\tAlt-B", "Open Block Tool"},
        {zeq::tool_id::kCloneTool, "Clone", nullptr, "Open Clone Tool"},
        kSeparator,
        {zeq::command_id::kSaveForms, "Save Forms", "\tAlt-S", "Save Selected Forms"},
        {zeq::command_id::kLoadForms, "Load Forms", "\tAlt-O", "Load Forms"},
    });

    auto* performer = Build({
        {zeq::tool_id::kPerformerEditorTool, "Performer Editor", "\tCtrl-Alt-2", "Edit Performer Properties"},
        {zeq::command_id::kAddPerformer, "Add Performer", "\tCtrl-2", "Open Add Performer Tool"},
        {zeq::command_id::kDeleteSelectedPerformers, "Delete Selected Performer", "\tDelete", "Delete the Selected Performer"},
        kSeparator,
        {zeq::tool_id::kPerformanceDetailTool, "Performance Detail (Events)", "\tCtrl-Shift-1", "Open Performance Detail (Events) Editor"},
        {zeq::tool_id::kPerformerLabelTool, "Labels", "\tCtrl-3", "Open Performer Labels Tool"},
        kSeparator,
        {zeq::tool_id::kSwitchPerformersTool, "Switch Performer", "\tCtrl-7", "Open Switch Performer Tool"},
        {zeq::command_id::kRevertPerformer, "Revert Performer", "\tCtrl-R", "Open Revert Tool"},
        kSeparator,
        {zeq::tool_id::kRotatePathTool, "Rotate Path", "\tAlt-R", "Open Rotate Path Tool"},
        {zeq::tool_id::kFollowLeaderTool, "Follow Leader", "\tAlt-F", "Open Follow the Leader Tool"},
    });
    // The setting is read once, while the bar is built; changing it later neither adds nor removes
    // the item in an existing menu.
    if (zeq::configvalues::GetBool("ENABLE_CASCADE_TOOL"))
        Append(performer, {zeq::tool_id::kCascadeTool, "Cascade Stepoff and Halt\tAlt-C", nullptr, "Open Cascade Tool"});

    auto* design = Build({
        {zeq::tool_id::kCanvasEditorTool, "Canvas Editor", "\tCtrl-Shift-2", "Open Canvas Editor"},
        {zeq::tool_id::kUniformEditorTool, "Uniform Editor", "\tCtrl-Shift-3", "Edit & Save Uniforms"},
        {zeq::tool_id::kFlagEditorTool, "Flag Editor", "\tCtrl-Shift-4", "Open Flag Editor"},
        {zeq::tool_id::kPropsTool, "Props", "\tCtrl-Shift-5", "Open Prop Editor"},
        {zeq::tool_id::kDrumEditorTool, "Drum Editor", "\tCtrl-Shift-6", "Open Drum Editor"},
    });

    // "(space)" after the tab is a hint for the reader, not a key name wx can bind. The space bar
    // is handled by prv_HandleEditKey, which starts or stops playback and leaves the key alone
    // when a modifier is down or a text field has the focus. Loop and the two speeds are Check
    // items, so the menu itself lets any combination be ticked.
    auto* playback = Build({
        {zeq::command_id::kPlayAll, "Play &All\tctrl-shift-p", nullptr, "Play the entire production from the beginning"},
        {zeq::command_id::kPlayRange, "Play &Range\t(space)", nullptr, "Play the range defined by the green and red markers in the timeline"},
        kSeparator,
        {zeq::command_id::kLoopPlayback, "&Loop\tctrl-l", nullptr, "Toggle the looping of the current playback", Check},
        kSeparator,
        {zeq::command_id::kTortoiseSpeed, "&Turtle Speed\tctrl-t", nullptr, "Toggle playback at slow turtle speed", Check},
        {zeq::command_id::kHareSpeed, "&Bunny Speed\tctrl-b", nullptr, "Toggle playback at fast bunny speed", Check},
    });

    // Starts empty, because the View Mode submenu has to come before the rows.
    auto* view = new wxMenu();
    // These ids are also the view mode values: OnMoveSelected, for one, compares GetViewMode with
    // the Print Layout id.
    auto* viewModes = Build({
        {zeq::view_id::k2D, "2D", "\tF2", "View 2D Mode", Radio},
        {zeq::view_id::k3D, "3D", "\tF3", "View 3D Mode", Radio},
        {zeq::view_id::kPrintLayout, "Print Layout", "\tF4", "View Print Layout", Radio},
    });
    viewModes->Check(zeq::view_id::k2D, true);
    view->AppendSubMenu(viewModes, Lookup("View Mode"));
    // Lighting is a Check item, which gives its event the new state; OnToggleLighting reads that
    // with IsChecked to choose between lighting types 40 and 0.
    for (const Item& item : {Item {zeq::command_id::kToggleLighting, "Lighting", "\tCtrl-I", "Toggle Lighting", Check},
                             Item {zeq::command_id::kCenterView, "Center View", "\tCtrl-Shift-c", "Center View"},
                             Item {zeq::tool_id::kCameraTool, "Camera", "\tCtrl-Shift-9", "Open Camera Tool"}, kSeparator,
                             Item {zeq::tool_id::kCanvasUsageTool, "Canvas Usage", nullptr, "Display Canvas Usage Map"},
                             Item {zeq::tool_id::kDisplayOptionsTool, "Display Options", "\tCtrl-Shift-0", "Set Display Options"},
                             Item {zeq::command_id::kRenderToVideo, "Render to Video", nullptr, "Prepare the view for capturing video"}})
        Append(view, item);
    // Check searches this menu and its submenus by id, so it must follow the loop that adds the
    // rows. Like the other Check calls, it changes only the mark.
    view->Check(50, true);

    // The wxID_ values matter here: on macOS wx uses wxID_ABOUT, like wxID_EXIT in the File menu,
    // to move the item into the application menu.
    auto* help = Build({
        {wxID_ABOUT, "&About", nullptr, "About Tremolan"},
        {zeq::command_id::kCredits, "Credits", nullptr, "Tremolan Credits"},
        {zeq::command_id::kLogSetData, "Log Set Data", nullptr, "Save Set data to log file"},
        {zeq::command_id::kNotificationHistory, "Notification History", nullptr, "View past notifications"},
        {wxID_HELP, "&Online Help", "\tF1", "Go to online Help"},
    });

    // The order of these calls is the order on screen, whatever the order in which the menus were
    // built. Each call hands its menu over to the bar. The marked letters F, E, S, R, M, P, D, A,
    // V and H differ from one another in the English titles, so a new title needs a letter that is
    // still free.
    menuBar = new wxMenuBar();
    menuBar->Append(file, Lookup("&File"));
    menuBar->Append(editMenu, Lookup("&Edit"));
    menuBar->Append(selection, Lookup("&Selection"));
    menuBar->Append(drill, Lookup("D&rill"));
    menuBar->Append(forms, Lookup("For&ms"));
    menuBar->Append(performer, Lookup("&Performer"));
    menuBar->Append(design, Lookup("&Design"));
    menuBar->Append(playback, Lookup("Playb&ack"));
    menuBar->Append(view, Lookup("&View"));
    menuBar->Append(help, Lookup("&Help"));
    // The frame takes over the finished bar and deletes it, with its menus, when it is destroyed
    // itself.
    SetMenuBar(menuBar);
}
