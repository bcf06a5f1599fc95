// The main window's menu bar: ten menus whose items carry the program's command ids. Every title,
// text and non-empty help string is looked up in the catalog when the bar is built; an appended
// accelerator text is added after the lookup and never translated.
#include <wx/menu.h>

#include "app/Tremolan.h"
#include "frame/DrillFrame.h"

namespace
{
enum Kind
{
    Normal,
    Check,
    Radio,
    Separator,
    Submenu
};

struct Item
{
    int id;
    const char* text;
    const char* appended;
    const char* help;
    Kind kind = Normal;
};

wxString Lookup(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

void Append(wxMenu* menu, const Item& item)
{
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

wxMenu* Build(std::initializer_list<Item> items)
{
    auto* menu = new wxMenu();
    for (const Item& item : items)
        Append(menu, item);
    return menu;
}

const Item kSeparator {0, nullptr, nullptr, nullptr, Separator};
} // namespace

void DrillFrame::CreateMenuBar()
{
    // File
    auto* file = Build({
        {wxID_NEW, "New", "\tCtrl-Shift-Alt-N", "New Drill"},
        {wxID_OPEN, "Open", "\tCtrl-O", "Open Drill File"},
    });
    recentMenu = new wxMenu();
    BuildRecentFilesMenu(recentMenu);
    file->AppendSubMenu(recentMenu, Lookup("Recently Loaded"));
    for (const Item& item : {Item {wxID_SAVE, "Save\tCtrl-S", nullptr, "Save Current Drill"},
                             Item {wxID_SAVEAS, "Save As", "\tCtrl-Shift-S", "Save Current Drill"}, kSeparator,
                             Item {335, "Wizard", "\tHome", ""}, kSeparator,
                             Item {16015, "Export Production", "\tCtrl-E", "Prepare this production for sharing"},
                             Item {16016, "Export Show\tCtrl-Shift-E", nullptr, "Prepare your show for sharing"},
                             Item {16017, "Export drlx\tCtrl-Shift-R", nullptr, "Export drill in drlx format"},
                             Item {16018, "Import drlx / JSON\tCtrl-Shift-I", nullptr,
                                   "Import drill in drlx / JSON format"},
                             kSeparator, Item {1011, "Load Music", "\tCtrl-Shift-M", "Load a Piece of Music"},
                             Item {1202, "Sync Music", "\tCtrl-M", "Sync Music with the Drill"}, kSeparator,
                             Item {wxID_PAGE_SETUP, "Page Set&up...", "\tCtrl-U", "Page setup"},
                             Item {wxID_PREVIEW, "Print Pre&view", "\tCtrl-Alt-P", "Print Preview"},
                             Item {330, "Preview Dot Sheets", "\tCtrl-D", "Preview Dot Sheets"},
                             Item {wxID_PRINT, "&Print\tCtrl+P", nullptr, ""},
                             Item {331, "Print to PDF\tCtrl-Alt+F", nullptr, ""}, kSeparator,
                             Item {808, "Show Manager", "\tCtrl-1", ""}, Item {16021, "Language", "\tCtrl-Alt-l", ""},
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
    auto* modes = Build({
        {1103, "Path Mode", "\tAlt-1", "Edit Performer Paths", Radio},
        {1102, "Form Mode", "\tAlt-2", "Edit Forms", Radio},
        {1101, "Peformer Mode", "\tAlt-3", "Edit Performer Locations", Radio},
    });
    modes->Check(1101, true);
    editMenu->AppendSubMenu(modes, Lookup("Selection Mode"));
    for (const Item& item : {kSeparator, Item {340, "Hide", "\tCtrl-H", "Hide Selected Performers"},
                             Item {341, "Show All", "\tCtrl-Alt-H", "Show All Performers"},
                             Item {16023, "Flip Horizontally\tCtrl-Shift-H", nullptr, ""},
                             Item {16024, "Flip Verticallly\tCtrl-Shift-V", nullptr, ""}, kSeparator})
        Append(editMenu, item);
    auto* snap = Build({
        {413, "&Snap to 1 pace", "\tCtrl-Alt-1", "Snap to 1 Pace", Radio},
        {414, "&Snap to 1/2 pace", "\tCtrl-Alt-2", "Snap to 1/2 Pace", Radio},
        {415, "&Snap to 1/4 pace", "\tCtrl-Alt-3", "Snap to 1/4 Pace", Radio},
    });
    editMenu->AppendSubMenu(snap, Lookup("Snap To.."));
    Append(editMenu, {860, "Options..", "\tCtrl-Alt-O", "Options"});

    auto* selection = Build({
        {802, "Groups", "\tCtrl-g", "Open Group Editor Tool"},
        {809, "Ordering", "\tCtrl-4", "Change the Order of Current Selection"},
        kSeparator,
        {1150, "Rectangle", "\tAlt-4", "Rectangle Selection", Radio},
        {1151, "Lasso", "\tAlt-5", "Lasso Selection", Radio},
        {1152, "Proximity", "\tAlt-6", "Proximity Selection", Radio},
    });

    auto* drill = Build({
        {100, "Next Set", "\tCtrl+]", "Move to the Next Set"},
        {101, "Previous Set", "\tCtrl+[", "Move to the Previous Set"},
        {16028, "&Go to Set...", "\tCtrl-Alt-G", "Go to Set..."},
        {16029, "&Go to Start", "\tCtrl-Home", "Go to Start"},
        {16030, "&Go to End", "\tCtrl-End", "Go to End"},
        kSeparator,
        {1026, "Next Count", "\tCtrl+Right", "Move to the Next Count"},
        {1027, "Previous Count", "\tCtrl+Left", "Move to the Previous Count"},
        kSeparator,
        {804, "Set Properties", "\tCtrl-5", "Edit Set Properties"},
        kSeparator,
        {300, "&Add", "\tCtrl-N", "Add a set after the current last Set"},
        {301, "&Delete", "\tCtrl-J", "Delete current Set or Subset"},
        {304, "&Insert Subset", "\tCtrl-Alt-N", "Insert Subset"},
        kSeparator,
        {302, "&Convert to Subset", "\tCtrl-Alt-K", "Convert Set to Subset"},
        {303, "Conver&t to Set", "\tCtrl-K", "Convert Subset to Set"},
        kSeparator,
        {315, "&Remove Selected From Subset", "\tCtrl-Q",
         "Remove Selected Performers From this Subset (they will no longer have a subset here)"},
        {316, "&Crop Selected From Subset", "\tCtrl-Alt-Q",
         "Keep Selected Performers on Subset, Remove all others (they will no longer have a subset here)"},
    });

    auto* forms = Build({
        {810, "Multi-Curve", "\tAlt-M", "Open Multi-Curve Tool"},
        {811, "Line", "\tAlt-L", "Open Line Tool"},
        {812, "Circle", "\tAlt-C", "Open Circle Tool"},
        {814, "Arc", "\tAlt-A", "Open Arc Tool"},
        {813, "Block", "\tAlt-B", "Open Block Tool"},
        {815, "Clone", nullptr, "Open Clone Tool"},
        kSeparator,
        {332, "Save Forms", "\tAlt-S", "Save Selected Forms"},
        {333, "Load Forms", "\tAlt-O", "Load Forms"},
    });

    auto* performer = Build({
        {825, "Performer Editor", "\tCtrl-Alt-2", "Edit Performer Properties"},
        {311, "Add Performer", "\tCtrl-2", "Open Add Performer Tool"},
        {312, "Delete Selected Performer", "\tDelete", "Delete the Selected Performer"},
        kSeparator,
        {820, "Performance Detail (Events)", "\tCtrl-Shift-1", "Open Performance Detail (Events) Editor"},
        {821, "Labels", "\tCtrl-3", "Open Performer Labels Tool"},
        kSeparator,
        {824, "Switch Performer", "\tCtrl-7", "Open Switch Performer Tool"},
        {1009, "Revert Performer", "\tCtrl-R", "Open Revert Tool"},
        kSeparator,
        {831, "Rotate Path", "\tAlt-R", "Open Rotate Path Tool"},
        {830, "Follow Leader", "\tAlt-F", "Open Follow the Leader Tool"},
    });
    if (Tremolan::GetConfigBool("ENABLE_CASCADE_TOOL"))
        Append(performer, {832, "Cascade Stepoff and Halt\tAlt-C", nullptr, "Open Cascade Tool"});

    auto* design = Build({
        {805, "Canvas Editor", "\tCtrl-Shift-2", "Open Canvas Editor"},
        {850, "Uniform Editor", "\tCtrl-Shift-3", "Edit & Save Uniforms"},
        {851, "Flag Editor", "\tCtrl-Shift-4", "Open Flag Editor"},
        {823, "Props", "\tCtrl-Shift-5", "Open Prop Editor"},
        {852, "Drum Editor", "\tCtrl-Shift-6", "Open Drum Editor"},
    });

    auto* playback = Build({
        {105, "Play &All\tctrl-shift-p", nullptr, "Play the entire production from the beginning"},
        {104, "Play &Range\t(space)", nullptr, "Play the range defined by the green and red markers in the timeline"},
        kSeparator,
        {1221, "&Loop\tctrl-l", nullptr, "Toggle the looping of the current playback", Check},
        kSeparator,
        {1219, "&Turtle Speed\tctrl-t", nullptr, "Toggle playback at slow turtle speed", Check},
        {1220, "&Bunny Speed\tctrl-b", nullptr, "Toggle playback at fast bunny speed", Check},
    });

    auto* view = new wxMenu();
    auto* viewModes = Build({
        {702, "2D", "\tF2", "View 2D Mode", Radio},
        {701, "3D", "\tF3", "View 3D Mode", Radio},
        {700, "Print Layout", "\tF4", "View Print Layout", Radio},
    });
    viewModes->Check(702, true);
    view->AppendSubMenu(viewModes, Lookup("View Mode"));
    for (const Item& item : {Item {50, "Lighting", "\tCtrl-I", "Toggle Lighting", Check},
                             Item {1076, "Center View", "\tCtrl-Shift-c", "Center View"},
                             Item {806, "Camera", "\tCtrl-Shift-9", "Open Camera Tool"}, kSeparator,
                             Item {839, "Canvas Usage", nullptr, "Display Canvas Usage Map"},
                             Item {861, "Display Options", "\tCtrl-Shift-0", "Set Display Options"},
                             Item {99, "Render to Video", nullptr, "Prepare the view for capturing video"}})
        Append(view, item);
    view->Check(50, true);

    auto* help = Build({
        {wxID_ABOUT, "&About", nullptr, "About Tremolan"},
        {16020, "Credits", nullptr, "Tremolan Credits"},
        {16022, "Log Set Data", nullptr, "Save Set data to log file"},
        {16032, "Notification History", nullptr, "View past notifications"},
        {wxID_HELP, "&Online Help", "\tF1", "Go to online Help"},
    });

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
    SetMenuBar(menuBar);
}
