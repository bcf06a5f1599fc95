// The menu walk's tables (tests/e2e/MenuWalk.cpp): what each menu item and toolbar button leaves,
// what prepares it, the toolbars' buttons, and the small readers of the window map's texts they
// need.
#pragma once

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/XDesktop.h"

namespace e2e::menu_walk
{
// The items that may stay disabled for the walk's drill: none. The walk brings about the state
// each item needs (kPrepare, kAnswers): music loaded for Sync Music, a count inside a set for Insert
// Subset, a subset's start for Remove and Crop Selected From Subset, a form selected for Save Forms.
// An item found disabled, even after everybody is selected again, is a fault.
inline const std::set<std::string> kDisabledForTheWalk = {};

// What an item or button leaves besides its line in the log:
// - Window: the window it opens (by its title); Tool: the tool whose panel it docks (by the panel's
//   class); Title: the main window's new title;
// - Chosen: its menu item is the chosen one of its radio group when the menu opens next, which
//   reads the program's state again (a radio item or toggle shows itself chosen as it is clicked);
// - Checked: its check item's mark changed when the menu opens next;
// - Shown: the print page ("page") or the field view ("field") is shown, not the other;
// - Moves: the set and count read-out went where the text says, from where it was (kPrepare puts
//   it somewhere known first): "next set" or "previous set" (the set numbered one more or one less,
//   its first count), "first set", "last set" (a later set, its first count, with no set after
//   it), "next count" or "previous count" (the same set), "subset" (a subset of the set, "1A", at
//   the same count), "subset of the set before" (a subset of the set numbered one less);
// - Plays: the time read-out ran;
// - Readout: the information panel shows the text;
// - Undone: the information panel's read-out that starts with the text changed, and Edit > Undo
//   right after (kChangesTheDrill) gives it back;
// - Redraws: the field view shows another picture than it did before the command (both taken with
//   the pointer resting in the view's bottom right corner);
// - Enables, Disables: the menu item named is enabled or disabled when its menu opens next;
// - Saved: the walk's drill file was written (its time changed) and holds every set the program
//   has (the location is on the last set when it comes);
// - Listed: the menu item named stands on the menus (as the window map shows them), where it did not
//   before;
// - Flips: the toggle of the toggle toolbar named (by its tool tip) has flipped once the program has
//   shown the toggles again from its settings.
// Chosen and Checked name the item when the step is no menu item (a key).
struct Leaves
{
    enum Kind
    {
        Window,
        Tool,
        Title,
        Chosen,
        Checked,
        Shown,
        Moves,
        Plays,
        Readout,
        Undone,
        Redraws,
        Enables,
        Disables,
        Saved,
        Listed,
        Flips
    } kind;
    std::string text;
};
inline const std::map<std::string, std::vector<Leaves>> kLeaves = {
    {"File > New", {{Leaves::Title, "Tremolan ~ New Drill"}}},
    {"File > Open", {{Leaves::Window, "Choose a file to open"}}},
    // The drill saved at the start, opened again over the new drill.
    {"File > Recently Loaded > WalkShow.drl", {{Leaves::Title, "Tremolan ~ WalkShow.drl"}}},
    // A set added just before it (kPrepare): the file holds one set more than it did.
    {"File > Save", {{Leaves::Saved, ""}}},
    {"File > Save As", {{Leaves::Window, "Save Drill As"}}},
    {"File > Wizard", {{Leaves::Window, "New Drill Wizard"}}},
    {"File > Export Production", {{Leaves::Window, "Export Production"}}},
    {"File > Export Show", {{Leaves::Window, "Save Archive As"}}},
    {"File > Export drlx", {{Leaves::Window, "Save drlx As"}}},
    {"File > Import drlx / JSON", {{Leaves::Window, "Load drlx / JSON file"}}},
    // Answered with the walk's music file (kAnswers), which Sync Music then needs.
    {"File > Load Music", {{Leaves::Window, "Choose a music file to open"}, {Leaves::Enables, "File > Sync Music"}}},
    {"File > Sync Music", {{Leaves::Window, "Record Set Locations"}}},
    {"File > Page Setup...", {{Leaves::Window, "Page Setup"}}},
    {"File > Print Preview", {{Leaves::Window, "Drill Print Preview"}}},
    {"File > Preview Dot Sheets", {{Leaves::Window, "Drill Print Preview"}}},
    {"File > Print", {{Leaves::Window, "Print"}}},
    {"File > Print to PDF", {{Leaves::Window, "Save To PDF"}}},
    {"File > Show Manager", {{Leaves::Tool, "ToolSMPanel"}}},
    {"File > Language", {{Leaves::Window, "Language"}}},
    // Undo takes back the set added just before it (kPrepare), which the location was on; Redo
    // adds it again.
    {"Edit > Undo", {{Leaves::Moves, "previous set"}}},
    {"Edit > Redo", {{Leaves::Moves, "next set"}}},
    {"Edit > Copy", {{Leaves::Enables, "Edit > Paste"}}},
    {"Edit > Select All", {{Leaves::Readout, "# Selected: 12"}}},
    {"Edit > Selection Mode > Path Mode", {{Leaves::Tool, "ToolPPanel"}}},
    {"Edit > Selection Mode > Form Mode", {{Leaves::Chosen, ""}}},
    {"Edit > Selection Mode > Peformer Mode", {{Leaves::Chosen, ""}}},
    // The flips move the selected performers of the last set: the largest step into it changes.
    {"Edit > Flip Horizontally", {{Leaves::Undone, "Largest Step: "}}},
    {"Edit > Flip Verticallly", {{Leaves::Undone, "Largest Step: "}}},
    {"Edit > Hide", {{Leaves::Enables, "Edit > Show All"}}},
    {"Edit > Show All", {{Leaves::Disables, "Edit > Show All"}}},
    {"Edit > Snap To.. > Snap to 1 pace", {{Leaves::Chosen, ""}}},
    {"Edit > Snap To.. > Snap to 1/2 pace", {{Leaves::Chosen, ""}}},
    {"Edit > Snap To.. > Snap to 1/4 pace", {{Leaves::Chosen, ""}}},
    {"Edit > Options..", {{Leaves::Tool, "ToolOpPanel"}}},
    {"Selection > Groups", {{Leaves::Tool, "ToolGRPanel"}}},
    {"Selection > Ordering", {{Leaves::Tool, "ToolOPanel"}}},
    {"Selection > Rectangle", {{Leaves::Chosen, ""}}},
    {"Selection > Lasso", {{Leaves::Chosen, ""}}},
    {"Selection > Proximity", {{Leaves::Chosen, ""}}},
    {"Drill > Next Set", {{Leaves::Moves, "next set"}}},
    {"Drill > Previous Set", {{Leaves::Moves, "previous set"}}},
    {"Drill > Go to Set...", {{Leaves::Window, "Go to Set"}}},
    {"Drill > Go to Start", {{Leaves::Moves, "first set"}}},
    {"Drill > Go to End", {{Leaves::Moves, "last set"}}},
    {"Drill > Next Count", {{Leaves::Moves, "next count"}}},
    {"Drill > Previous Count", {{Leaves::Moves, "previous count"}}},
    {"Drill > Set Properties", {{Leaves::Tool, "ToolSPPanel"}}},
    // The new set comes after the one the location is on, and the location goes to it.
    {"Drill > Add", {{Leaves::Moves, "next set"}}},
    // The last set deleted: the location goes to the one before it.
    {"Drill > Delete", {{Leaves::Moves, "previous set"}}},
    {"Drill > Insert Subset", {{Leaves::Moves, "subset"}}},
    {"Drill > Convert to Subset", {{Leaves::Moves, "subset of the set before"}}},
    // The subset becomes a set again, numbered one more than the set it was part of.
    {"Drill > Convert to Set", {{Leaves::Moves, "next set"}}},
    // The selected performers, moved on the subset (kPrepare), leave it: they stand where their
    // move from the set runs through at its first count again, and their step into it is a halt.
    {"Drill > Remove Selected From Subset", {{Leaves::Redraws, ""}, {Leaves::Undone, "Largest Step: "}}},
    // The performers moved on the subset but for the one selected (kPrepare) leave it.
    {"Drill > Crop Selected From Subset", {{Leaves::Redraws, ""}}},
    {"Forms > Multi-Curve", {{Leaves::Tool, "ToolBezPanel"}}},
    {"Forms > Line", {{Leaves::Tool, "ToolFLPanel"}}},
    {"Forms > Circle", {{Leaves::Tool, "ToolFCPanel"}}},
    {"Forms > Arc", {{Leaves::Tool, "ToolFAPanel"}}},
    {"Forms > Block", {{Leaves::Tool, "ToolFBPanel"}}},
    {"Forms > Clone", {{Leaves::Tool, "ToolFClPanel"}}},
    // The line form drawn just before it (kPrepare) is selected.
    {"Forms > Save Forms", {{Leaves::Window, "Save Forms"}}},
    {"Forms > Load Forms", {{Leaves::Window, "Choose Forms To Open"}}},
    {"Performer > Performer Editor", {{Leaves::Tool, "ToolPEPanel"}}},
    {"Performer > Add Performer", {{Leaves::Tool, "ToolNPPanel"}}},
    // The question whether to delete them.
    {"Performer > Delete Selected Performer", {{Leaves::Window, "Tremolan"}}},
    {"Performer > Performance Detail (Events)", {{Leaves::Tool, "ToolPDPanel"}}},
    {"Performer > Labels", {{Leaves::Tool, "ToolPLPanel"}}},
    {"Performer > Switch Performer", {{Leaves::Tool, "ToolSwPPanel"}}},
    {"Performer > Revert Performer", {{Leaves::Tool, "ToolRPanel"}}},
    {"Performer > Rotate Path", {{Leaves::Tool, "ToolRPPanel"}}},
    {"Performer > Follow Leader", {{Leaves::Tool, "ToolFTLPanel"}}},
    {"Design > Canvas Editor", {{Leaves::Tool, "ToolCEPanel"}}},
    {"Design > Uniform Editor", {{Leaves::Tool, "ToolUEPanel"}}},
    {"Design > Flag Editor", {{Leaves::Tool, "ToolFEPanel"}}},
    {"Design > Props", {{Leaves::Tool, "ToolPrPanel"}}},
    {"Design > Drum Editor", {{Leaves::Tool, "ToolDEPanel"}}},
    {"Playback > Play All", {{Leaves::Plays, ""}}},
    {"Playback > Play Range", {{Leaves::Plays, ""}}},
    {"Playback > Loop", {{Leaves::Checked, ""}}},
    {"Playback > Turtle Speed", {{Leaves::Checked, ""}}},
    {"Playback > Bunny Speed", {{Leaves::Checked, ""}}},
    {"View > View Mode > 2D", {{Leaves::Chosen, ""}, {Leaves::Shown, "field"}}},
    {"View > View Mode > 3D", {{Leaves::Chosen, ""}, {Leaves::Shown, "field"}}},
    {"View > View Mode > Print Layout", {{Leaves::Chosen, ""}, {Leaves::Shown, "page"}}},
    // The camera moved away from the middle of the field (kPrepare) looks at it again.
    {"View > Center View", {{Leaves::Redraws, ""}}},
    {"View > Camera", {{Leaves::Tool, "ToolCPanel"}}},
    {"View > Canvas Usage", {{Leaves::Tool, "ToolCUMPanel"}}},
    {"View > Display Options", {{Leaves::Tool, "ToolDOPanel"}}},
    {"View > Render to Video", {{Leaves::Tool, "ToolRenderPanel"}}},
    {"Help > About", {{Leaves::Window, "About Tremolan"}}},
    {"Help > Credits", {{Leaves::Window, "Tremolan Credits"}}},
    // "Logging Set Data Complete".
    {"Help > Log Set Data", {{Leaves::Window, "Tremolan"}}},
    {"Help > Notification History", {{Leaves::Window, "Notification History"}}},
    // Offline, and with no web browser: the message that says where the help is.
    {"Help > Online Help", {{Leaves::Window, "Online Help"}}},
};

// The items whose effect is not cheap to see from outside: only their line in the log is checked.
inline const std::set<std::string> kNoCheapCheck = {
    "File > Exit",                // checked at the end: the program ends cleanly
    "Edit > Paste",               // the pasted places are seen only in the field view's pixels
    "View > Lighting",            // a check item marks itself as it is clicked; the light is in the pixels
};

// The items that change the drill, each with the number of sets it adds (or takes away, below 0).
// Edit > Undo right after the item (and its checks) must give back the location and the number of
// sets that the item found, and the read-outs its Undone entries name; Edit > Redo then does the
// item again (the number of sets it leaves) for the commands after it, but for Delete, whose set
// they need. An item that records no undo step of its own has the undo take back an earlier step,
// which leaves another location or number of sets. The frame's undo goes to the first count of the
// subset it leaves current: an item found at a later count (Insert Subset) is given back there.
struct Changes
{
    int sets = 0;
    bool redone = true;
    bool atTheSubsetsStart = false;
};
inline const std::map<std::string, Changes> kChangesTheDrill = {
    {"Edit > Paste", {}},
    {"Edit > Flip Horizontally", {}},
    {"Edit > Flip Verticallly", {}},
    {"Edit > Hide", {}},
    {"Drill > Add", {1}},
    {"Drill > Delete", {-1, false}},
    {"Drill > Insert Subset", {0, true, true}},
    {"Drill > Convert to Subset", {-1}},
    {"Drill > Convert to Set", {1}},
    {"Drill > Remove Selected From Subset", {}},
    {"Drill > Crop Selected From Subset", {}},
};

// Keys pressed before the walk chooses the item, so that it is enabled and its check can see it
// act from a known place: Save a set added that the file does not hold yet (Drill > Add by its
// key) and the location on the last set, Undo a step to take back, each move of the location a
// place from which the move shows, the flips the last set (whose performers stand where they do in
// the set before) with everybody selected, Delete the last set (deleting a set in the middle leaves
// the next one at its number, with the same counts), Insert Subset a count inside a set, Convert
// to Subset a set between two others, Convert to Set the subset that Convert to Subset made (the one
// before the last set), Remove and Crop Selected From Subset a subset's start (the subset that
// Insert Subset made: Go to Start, then Next Set) where the selected performers stand elsewhere than
// their move from the set runs through (moved by the Right key), Crop one of them selected alone,
// Center View the camera moved in the 3D view; each camera preset key the camera moved in the view
// it shows (2D for F5, 3D for the others, which keep it), the first zoom the camera looking at the
// field's centre again (View > Center View by its key, whatever the presets left), the first keypad
// key Num Lock turned on, Ctrl+Space the first set, Ctrl+Tab performer mode. kLineForm stands for a
// line form drawn with the Line tool, which leaves it selected, for Save Forms; kOnePerformer for
// clicks in the field view that select one performer alone; kCameraMove for a drag with the right
// button across the field view, which moves the camera; kNumLockOn for Num Lock set on (its key
// pressed only when it is off: the desktop may have it on already). The Right key reaches the field
// view however the steps before left it (an undo of a subset's change, Add's undo and redo among
// them, hands the keyboard to the print page only where the page is shown).
inline constexpr char kLineForm[] = "a line form";
inline constexpr char kOnePerformer[] = "one performer selected";
inline constexpr char kCameraMove[] = "the camera moved";
inline constexpr char kNumLockOn[] = "Num Lock on";
inline const std::map<std::string, std::vector<std::string>> kPrepare = {
    {"File > Save", {"ctrl+n", "ctrl+End"}},
    {"Edit > Undo", {"ctrl+n"}},
    {"Edit > Flip Horizontally", {"ctrl+End", "ctrl+a"}},
    {"Edit > Flip Verticallly", {"ctrl+End", "ctrl+a"}},
    {"Drill > Next Set", {"ctrl+Home"}},
    {"Drill > Previous Set", {"ctrl+End"}},
    {"Drill > Go to Start", {"ctrl+End"}},
    {"Drill > Go to End", {"ctrl+Home"}},
    {"Drill > Next Count", {"ctrl+Home"}},
    {"Drill > Previous Count", {"ctrl+Home", "ctrl+Right"}},
    {"Drill > Add", {"ctrl+Home"}},
    {"Drill > Delete", {"ctrl+End"}},
    {"Drill > Insert Subset", {"ctrl+Home", "ctrl+Right"}},
    {"Drill > Convert to Subset", {"ctrl+End", "ctrl+bracketleft"}},
    {"Drill > Convert to Set", {"ctrl+End", "ctrl+bracketleft"}},
    {"Drill > Remove Selected From Subset", {"ctrl+Home", "ctrl+bracketright", "Right"}},
    {"Drill > Crop Selected From Subset",
     {"ctrl+Home", "ctrl+bracketright", "Right", kOnePerformer}},
    {"View > Center View", {"F3", kCameraMove}},
    {"Forms > Save Forms", {kLineForm}},
    {"key: F5", {"F2", kCameraMove}},
    {"key: F6", {"F3", kCameraMove}},
    {"key: F7", {kCameraMove}},
    {"key: F8", {kCameraMove}},
    {"key: F9", {kCameraMove}},
    {"key: F10", {kCameraMove}},
    {"key: F11", {kCameraMove}},
    {"key: F12", {kCameraMove}},
    {"key: Ctrl+=", {"ctrl+shift+c"}},
    {"key: Ctrl+KP_0", {kNumLockOn}},
    {"key: Ctrl+Space", {"ctrl+Home"}},
    {"key: Ctrl+Tab", {"alt+3"}},
    {"toolbar: Save Production", {"ctrl+n", "ctrl+End"}},
    {"toolbar: Undo Last Action", {"ctrl+n"}},
};

// The keys of the main window's own accelerator table, which no menu item or button carries, in the
// order the walk presses them: each by the name the window map gives it (the toolkit's text of the
// key, its "Accelerator" line), as the desktop presses it (a character that takes Shift by Shift
// and its key, as a user types it on the desktop's US keyboard; the keypad's digits with Num Lock
// on), and what it leaves. Ctrl+) and Ctrl+( are Ctrl+Shift+0 and Ctrl+Shift+9 on that keyboard,
// the keys of View > Display Options and View > Camera, which take them: they are pressed as on a
// keyboard that has ')' and '(' on keys of their own (ofItsOwn). Each must log its command (the id
// the map gives it) and leave the program answering; every key of the table is in this list, and
// every key of the list in the table. The camera presets each find the camera moved in the view
// they show (kPrepare), so that each picture differs whatever view the preset before left; the
// zooms go in and out in turn from the field's centre, never reaching the camera's limits.
struct Key
{
    std::string name;
    std::string press;
    std::vector<Leaves> leaves;
    bool ofItsOwn = false;
};
inline const std::vector<Key> kKeysWithoutAMenuItem = {
    {"F5", "F5", {{Leaves::Redraws, ""}}},
    {"F6", "F6", {{Leaves::Redraws, ""}}},
    {"F7", "F7", {{Leaves::Redraws, ""}}},
    {"F8", "F8", {{Leaves::Redraws, ""}}},
    {"F9", "F9", {{Leaves::Redraws, ""}}},
    // A key GTK would take for its menu bar: the main window's key hook gives it to the camera.
    {"F10", "F10", {{Leaves::Redraws, ""}}},
    {"F11", "F11", {{Leaves::Redraws, ""}}},
    {"F12", "F12", {{Leaves::Redraws, ""}}},
    {"Ctrl+=", "ctrl+equal", {{Leaves::Redraws, ""}}},
    {"Ctrl+-", "ctrl+minus", {{Leaves::Redraws, ""}}},
    {"Ctrl++", "ctrl+shift+equal", {{Leaves::Redraws, ""}}},
    {"Ctrl+_", "ctrl+shift+minus", {{Leaves::Redraws, ""}}},
    {"Ctrl+Num +", "ctrl+KP_Add", {{Leaves::Redraws, ""}}},
    {"Ctrl+Num -", "ctrl+KP_Subtract", {{Leaves::Redraws, ""}}},
    {"Ctrl+0", "ctrl+0", {{Leaves::Redraws, ""}}},
    {"Ctrl+9", "ctrl+9", {{Leaves::Redraws, ""}}},
    {"Ctrl+)", "ctrl+parenright", {{Leaves::Redraws, ""}}, true},
    {"Ctrl+(", "ctrl+parenleft", {{Leaves::Redraws, ""}}, true},
    {"Ctrl+KP_0", "ctrl+KP_0", {{Leaves::Redraws, ""}}},
    {"Ctrl+KP_9", "ctrl+KP_9", {{Leaves::Redraws, ""}}},
    // Play, then (the walk's stop) the same key stops.
    {"Ctrl+Space", "ctrl+space", {{Leaves::Plays, ""}}},
    {"Ctrl+Shift+F", "ctrl+shift+f", {{Leaves::Flips, "Toggle Forms (Ctrl+Shift+F)"}}},
    // The recent drills forgotten: the submenu says it has none.
    {"Alt+Ctrl+C", "ctrl+alt+c", {{Leaves::Listed, "File > Recently Loaded > (no recent files yet)"}}},
    // A key GTK would take to move the focus: from performer mode (kPrepare) to form mode.
    {"Ctrl+Tab", "ctrl+Tab", {{Leaves::Chosen, "Edit > Selection Mode > Form Mode"}}},
};

// The file dialogs that are answered with a file rather than cancelled: the item's window (its
// Window entry in kLeaves) gets the file's path, given here from the user's documents folder (typed
// whole: a name typed alone pops up the file chooser's completion, which takes the keys after it).
inline constexpr char kMusicFile[] = "Music/walk-music.wav";
inline const std::map<std::string, std::string> kAnswers = {
    {"File > Load Music", kMusicFile},
};

// The main toolbar's buttons (by their tool tips) with the menu item that does the same: a click
// must leave what the item leaves.
inline const std::vector<std::pair<std::string, std::string>> kToolbarButtons = {
    {"Save Production", "File > Save"},
    {"Open Production", "File > Open"},
    {"Undo Last Action", "Edit > Undo"},
    {"Redo Last Action", "Edit > Redo"},
    {"Show Manager", "File > Show Manager"},
    {"Add Performer Tool", "Performer > Add Performer"},
    {"Edit Performer Labels", "Performer > Labels"},
    {"Groups", "Selection > Groups"},
    {"Selection Ordering", "Selection > Ordering"},
    {"Set Properties", "Drill > Set Properties"},
    {"Revert Performer Tool", "Performer > Revert Performer"},
    {"Switch Performers", "Performer > Switch Performer"},
    {"Line Form Tool", "Forms > Line"},
    {"Multi Curve Form Tool", "Forms > Multi-Curve"},
    {"Arc Form Tool", "Forms > Arc"},
    {"Block Form Tool", "Forms > Block"},
    {"Circle Form Tool", "Forms > Circle"},
    {"Clone Form Tool", "Forms > Clone"},
    {"Rotate Path", "Performer > Rotate Path"},
    {"Follow the Leader", "Performer > Follow Leader"},
    {"Performance Detail (Events)", "Performer > Performance Detail (Events)"},
    {"Canvas Editor", "Design > Canvas Editor"},
    {"Uniform Editor", "Design > Uniform Editor"},
    {"Flag Editor", "Design > Flag Editor"},
    {"Prop Editor", "Design > Props"},
    {"Camera Tool", "View > Camera"},
    {"Display Options", "View > Display Options"},
};

// The toggle toolbar's radio groups (the view, the selection mode, the selection shape), three
// toggles each in the bar's order, with the menu item each stands for.
inline const std::vector<std::pair<std::string, std::string>> kTogglesWithAMenuItem = {
    {"Printed Page Mode", "View > View Mode > Print Layout"},
    {"3D Mode", "View > View Mode > 3D"},
    {"2D Mode", "View > View Mode > 2D"},
    {"Path Mode", "Edit > Selection Mode > Path Mode"},
    {"Form Selection Mode", "Edit > Selection Mode > Form Mode"},
    {"Performer Selection Mode", "Edit > Selection Mode > Peformer Mode"},
    {"Rectangle selection", "Selection > Rectangle"},
    {"Lasso Selection", "Selection > Lasso"},
    {"Proximity Selection", "Selection > Proximity"},
};
// The display switches, which no menu item stands for: each click flips its toggle, as the program
// shows it again from its settings.
inline const std::vector<std::string> kTogglesWithoutAMenuItem = {
    "Snap to Grid",        "Toggle Grid",          "Toggle Prev. Path",       "Toggle Next Path",
    "Toggle Path Colors",  "Toggle All Paths",     "Toggle Labels",           "Toggle Groups",
    "Toggle Forms (Ctrl+Shift+F)", "Toggle Props", "Toggle Canvas Textures",  "Toggle Performers Drawn",
    "Performer Detail",    "Toggle Paper Mode",    "Toggle Following Performer", "Toggle Auto Fit Performers",
    "Toggle Scenery(Stands)"};
// Performer Detail steps through three figures and is on only for the full one: a click from the
// second leaves it off.
inline constexpr char kThreeStateToggle[] = "Performer Detail";

// The line the main window logs as it runs the command of the item or button labelled so.
inline bool LogsCommand(const std::string& log, const std::string& label)
{
    std::stringstream lines(log);
    std::string line;
    while (std::getline(lines, line))
        if (line.find("DrillFrame::NoteCommand: #") != std::string::npos && line.size() >= label.size() + 2 &&
            line.compare(line.size() - label.size() - 2, std::string::npos, "\"" + label + "\"") == 0)
            return true;
    return false;
}

// The line the main window logs as it runs the command with this id (a key's, which no item or
// button labels).
inline bool LogsCommandId(const std::string& log, const std::string& id)
{
    std::stringstream lines(log);
    std::string line;
    while (std::getline(lines, line))
        if (line.find("DrillFrame::NoteCommand: #") != std::string::npos &&
            line.find(" command " + id + " \"") != std::string::npos)
            return true;
    return false;
}

inline bool IsMenuKind(const std::string& kind)
{
    return kind == "MenuItem" || kind == "MenuItemDisabled" || kind == "MenuItemChosen" ||
           kind == "MenuItemChecked" || kind == "Submenu" || kind == "SubmenuDisabled";
}

// Menu paths name the title and the items on the way: "File > Recently Loaded > ...".
inline constexpr char kStep[] = " > ";
inline constexpr char kRecent[] = "File > Recently Loaded > ";

inline std::string TitleOf(const std::string& path)
{
    return path.substr(0, path.find(kStep));
}

// A menu path as the tables name it: a recent drill's item by the drill's file name, without its
// folder and the time it carries at its end ("... (date)"), which change from run to run and when
// the drill is saved or opened again.
inline std::string Steady(const std::string& path)
{
    if (path.rfind(kRecent, 0) != 0)
        return path;
    std::string drill = path.substr(std::strlen(kRecent));
    const std::size_t note = drill.rfind(" (");
    if (note != std::string::npos && drill.back() == ')')
        drill.erase(note);
    return kRecent + drill.substr(drill.rfind('/') == std::string::npos ? 0 : drill.rfind('/') + 1);
}

// The times a line of the log has been written since the log held `from` bytes.
inline int Count(const std::string& log, std::size_t from, const std::string& line)
{
    int count = 0;
    for (std::size_t at = log.find(line, from); at != std::string::npos; at = log.find(line, at + 1))
        ++count;
    return count;
}

// A log line that an offline machine writes whatever the user does: the web service's requests fail.
inline bool Expected(const std::string& line)
{
    return line.find("cannot connect") != std::string::npos || line.find("Couldn't connect") != std::string::npos;
}

// The set and count read-out ("Set: 1A         Count: 1/8") taken apart: the set's label and the
// count; a count of -1 when the text is no such read-out.
struct Location
{
    std::string set;
    int count = -1;
    bool operator==(const Location&) const = default;
};

inline Location ParseLocation(const std::string& readout)
{
    Location at;
    std::istringstream words(readout);
    std::string word;
    if (words >> word && word == "Set:" && words >> at.set >> word && word == "Count:" && !(words >> at.count))
        at.count = -1;
    return at;
}

inline std::string Describe(const Location& at)
{
    return "set " + at.set + " count " + std::to_string(at.count);
}

// Where the move that Leaves::Moves names goes from `from`; the last set (which the read-out cannot
// tell) is checked apart.
inline Location MovedTo(const std::string& move, const Location& from)
{
    const int set = std::atoi(from.set.c_str());
    if (move == "next set")
        return {std::to_string(set + 1), 0};
    if (move == "previous set")
        return {std::to_string(set - 1), 0};
    if (move == "first set")
        return {"1", 0};
    if (move == "next count")
        return {from.set, from.count + 1};
    if (move == "previous count")
        return {from.set, from.count - 1};
    if (move == "subset")
        return {from.set + "A", from.count};
    if (move == "subset of the set before")
        return {std::to_string(set - 1) + "A", -1};
    return {};
}

// Whether the rectangle lies within the other (a button within its toolbar).
inline bool Within(const Rect& inner, const Rect& outer)
{
    return !inner.Empty() && outer.Contains(inner.x, inner.y) && outer.Contains(inner.x + inner.w - 1, inner.y + inner.h - 1);
}
} // namespace e2e::menu_walk
