// Every command of the menu bar, and every toolbar button that has no menu item, chosen once through
// the real windows with a small drill open: each item is reached by the pointer (its menu's title
// clicked, a submenu opened by hovering, the item clicked), the dialog, file chooser or print dialog
// it opens is cancelled, and the tool it opens is closed by its pane's close button. After each the
// program must still run, its main window answer and its log hold no new error line. Each click
// must have reached the command's handler (the main window logs every command it runs) and left
// what the command shows: the window or tool it opens, the title it gives the main window. Only
// the items listed as disabled for the walk's drill may stay disabled.
#include <map>
#include <set>
#include <sstream>

#include "e2e/Session.h"

namespace e2e
{
namespace
{
// The toggle toolbar's buttons that stand for a menu item (the view, the selection mode and the
// selection shape) and those that have none, by their tool tips. A button in neither list is new:
// the walk names it, so that it is put in one of them.
const std::set<std::string> kTogglesWithAMenuItem = {
    "Printed Page Mode", "3D Mode",   "2D Mode",         "Path Mode",          "Form Selection Mode",
    "Performer Selection Mode", "Rectangle selection", "Lasso Selection", "Proximity Selection"};
const std::vector<std::string> kTogglesWithoutAMenuItem = {
    "Snap to Grid",        "Toggle Grid",          "Toggle Prev. Path",       "Toggle Next Path",
    "Toggle Path Colors",  "Toggle All Paths",     "Toggle Labels",           "Toggle Groups",
    "Toggle Forms (Ctrl+Shift+F)", "Toggle Props", "Toggle Canvas Textures",  "Toggle Performers Drawn",
    "Performer Detail",    "Toggle Paper Mode",    "Toggle Following Performer", "Toggle Auto Fit Performers",
    "Toggle Scenery(Stands)"};

// The items that stay disabled for the walk's drill (a show of 12 performers in two sets, no music,
// no subset, no form): any other item found disabled, even after everybody is selected again, is a
// fault.
const std::set<std::string> kDisabledForTheWalk = {
    "File > Sync Music",                   // no music is loaded
    "Drill > Remove Selected From Subset", // the drill has no subset
    "Drill > Crop Selected From Subset",   // the drill has no subset
    "Forms > Save Forms",                  // no form is selected
};

// What an item leaves on the screen besides its line in the log: the window it opens (by its
// title), the tool whose panel it docks (by the panel's class), or the main window's new title.
struct Leaves
{
    enum Kind
    {
        Window,
        Tool,
        Title
    } kind;
    std::string text;
};
const std::map<std::string, Leaves> kLeaves = {
    {"File > New", {Leaves::Title, "Tremolan ~ New Drill"}},
    {"File > Open", {Leaves::Window, "Choose a file to open"}},
    {"File > Save As", {Leaves::Window, "Save Drill As"}},
    {"File > Wizard", {Leaves::Window, "New Drill Wizard"}},
    // The export dialog's window has no title of its own.
    {"File > Export Production", {Leaves::Window, ""}},
    {"File > Export Show", {Leaves::Window, "Save Archive As"}},
    {"File > Export drlx", {Leaves::Window, "Save drlx As"}},
    {"File > Import drlx / JSON", {Leaves::Window, "Load drlx / JSON file"}},
    {"File > Load Music", {Leaves::Window, "Choose a music file to open"}},
    {"File > Page Setup...", {Leaves::Window, "Page Setup"}},
    {"File > Print Preview", {Leaves::Window, "Drill Print Preview"}},
    {"File > Preview Dot Sheets", {Leaves::Window, "Drill Print Preview"}},
    {"File > Print", {Leaves::Window, "Print"}},
    {"File > Print to PDF", {Leaves::Window, "Save To PDF"}},
    {"File > Show Manager", {Leaves::Tool, "ToolSMPanel"}},
    {"File > Language", {Leaves::Window, "Language"}},
    {"Edit > Selection Mode > Path Mode", {Leaves::Tool, "ToolPPanel"}},
    {"Edit > Options..", {Leaves::Tool, "ToolOpPanel"}},
    {"Selection > Groups", {Leaves::Tool, "ToolGRPanel"}},
    {"Selection > Ordering", {Leaves::Tool, "ToolOPanel"}},
    {"Drill > Go to Set...", {Leaves::Window, "Go to Set"}},
    {"Drill > Set Properties", {Leaves::Tool, "ToolSPPanel"}},
    {"Forms > Multi-Curve", {Leaves::Tool, "ToolBezPanel"}},
    {"Forms > Line", {Leaves::Tool, "ToolFLPanel"}},
    {"Forms > Circle", {Leaves::Tool, "ToolFCPanel"}},
    {"Forms > Arc", {Leaves::Tool, "ToolFAPanel"}},
    {"Forms > Block", {Leaves::Tool, "ToolFBPanel"}},
    {"Forms > Clone", {Leaves::Tool, "ToolFClPanel"}},
    {"Forms > Load Forms", {Leaves::Window, "Choose Forms To Open"}},
    {"Performer > Performer Editor", {Leaves::Tool, "ToolPEPanel"}},
    {"Performer > Add Performer", {Leaves::Tool, "ToolNPPanel"}},
    // The question whether to delete them.
    {"Performer > Delete Selected Performer", {Leaves::Window, "Tremolan"}},
    {"Performer > Performance Detail (Events)", {Leaves::Tool, "ToolPDPanel"}},
    {"Performer > Labels", {Leaves::Tool, "ToolPLPanel"}},
    {"Performer > Switch Performer", {Leaves::Tool, "ToolSwPPanel"}},
    {"Performer > Revert Performer", {Leaves::Tool, "ToolRPanel"}},
    {"Performer > Rotate Path", {Leaves::Tool, "ToolRPPanel"}},
    {"Performer > Follow Leader", {Leaves::Tool, "ToolFTLPanel"}},
    {"Design > Canvas Editor", {Leaves::Tool, "ToolCEPanel"}},
    {"Design > Uniform Editor", {Leaves::Tool, "ToolUEPanel"}},
    {"Design > Flag Editor", {Leaves::Tool, "ToolFEPanel"}},
    {"Design > Props", {Leaves::Tool, "ToolPrPanel"}},
    {"Design > Drum Editor", {Leaves::Tool, "ToolDEPanel"}},
    {"View > Camera", {Leaves::Tool, "ToolCPanel"}},
    {"View > Canvas Usage", {Leaves::Tool, "ToolCUMPanel"}},
    {"View > Display Options", {Leaves::Tool, "ToolDOPanel"}},
    {"View > Render to Video", {Leaves::Tool, "ToolRenderPanel"}},
    {"Help > About", {Leaves::Window, "About Tremolan"}},
    {"Help > Credits", {Leaves::Window, "Tremolan Credits"}},
    // "Logging Set Data Complete".
    {"Help > Log Set Data", {Leaves::Window, "Tremolan"}},
    {"Help > Notification History", {Leaves::Window, "Notification History"}},
    // Offline, and with no web browser: the message that says where the help is.
    {"Help > Online Help", {Leaves::Window, "Online Help"}},
};

// The line the main window logs as it runs the command of the item or button labelled so.
bool LogsCommand(const std::string& log, const std::string& label)
{
    std::stringstream lines(log);
    std::string line;
    while (std::getline(lines, line))
        if (line.find("DrillFrame::NoteCommand: #") != std::string::npos && line.size() >= label.size() + 2 &&
            line.compare(line.size() - label.size() - 2, std::string::npos, "\"" + label + "\"") == 0)
            return true;
    return false;
}

bool IsMenuKind(const std::string& kind)
{
    return kind == "MenuItem" || kind == "MenuItemDisabled" || kind == "MenuItemChosen" ||
           kind == "Submenu" || kind == "SubmenuDisabled";
}

// Menu paths name the title and the items on the way: "File > Recently Loaded > ...".
constexpr char kStep[] = " > ";

std::string TitleOf(const std::string& path)
{
    return path.substr(0, path.find(kStep));
}

// A menu path without the times that the recent drills' items carry at their ends ("... (date)"):
// they change when a drill is saved or opened again.
std::string Steady(const std::string& path)
{
    const std::size_t last = path.rfind(kStep);
    const std::size_t note = path.rfind(" (");
    return note != std::string::npos && (last == std::string::npos || note > last) && path.back() == ')'
               ? path.substr(0, note)
               : path;
}

// A log line that an offline machine writes whatever the user does: the web service's requests fail.
bool Expected(const std::string& line)
{
    return line.find("cannot connect") != std::string::npos || line.find("Couldn't connect") != std::string::npos;
}
} // namespace

class MenuWalk : public Session
{
protected:
    // The map's entries of the main window's menu bar, in order.
    std::vector<MapEntry> MenuEntries()
    {
        std::vector<MapEntry> entries;
        const std::string main = MainWindow().title;
        for (const MapEntry& entry : run->Map())
            if (entry.top == main && (entry.kind == "MenuTitle" || IsMenuKind(entry.kind)))
                entries.push_back(entry);
        return entries;
    }

    bool MenuEntry(const std::string& path, MapEntry& found)
    {
        for (const MapEntry& entry : MenuEntries())
            if (Steady(entry.name) == Steady(path))
            {
                found = entry;
                return true;
            }
        return false;
    }

    // Waits until the entry stands on the screen (its menu open).
    bool WaitShown(const std::string& path, MapEntry& found, std::chrono::milliseconds timeout = 10s)
    {
        return WaitFor([&] { return MenuEntry(path, found) && !found.rect.Empty(); }, timeout);
    }

    void CloseMenus()
    {
        for (int i = 0; i < 6 && !desktop.Popups().empty(); ++i)
        {
            desktop.Key("Escape");
            WaitFor([&] { return desktop.Popups().empty(); }, 1s);
        }
    }

    // Opens the menus down to the item by the pointer: its title clicked, each submenu on the way
    // hovered. False (the menus closed again) when an item on the way is disabled or never shows.
    bool OpenTo(const std::string& path, MapEntry& item, bool& disabled)
    {
        disabled = false;
        MapEntry title;
        if (!MenuEntry(TitleOf(path), title) || title.rect.Empty())
        {
            ADD_FAILURE() << "no menu title for " << path;
            return false;
        }
        std::vector<std::string> steps;
        for (std::size_t at = path.find(kStep); at != std::string::npos; at = path.find(kStep, at + 1))
            steps.push_back(path.substr(0, path.find(kStep, at + 1)));
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            CloseMenus();
            // A window the last command opened late (a native dialog maps a while after the program
            // has gone idle) is the last command's.
            if (!OtherWindows().empty())
                DismissWindows(lastStep);
            desktop.Click(title.rect.CentreX(), title.rect.CentreY());
            bool reached = true;
            for (const std::string& step : steps)
            {
                MapEntry entry;
                if (!WaitShown(step, entry))
                {
                    reached = false;
                    break;
                }
                if (entry.kind == "MenuItemDisabled" || entry.kind == "SubmenuDisabled")
                {
                    disabled = true;
                    CloseMenus();
                    return false;
                }
                if (step == path)
                {
                    item = entry;
                    return true;
                }
                // A submenu opens while the pointer rests on its item.
                desktop.MoveTo(entry.rect.x + 20, entry.rect.CentreY());
                desktop.MoveTo(entry.rect.CentreX(), entry.rect.CentreY());
            }
            if (reached)
                break;
        }
        SaveScreen("menus-never-showed-" + path);
        std::string shown;
        for (const MapEntry& entry : MenuEntries())
            if (entry.name.rfind(TitleOf(path), 0) == 0)
                shown += "\n  " + entry.kind + " " + entry.name + (entry.rect.Empty() ? "" : " (on screen)");
        CloseMenus();
        ADD_FAILURE() << "the menus never showed " << path << "; the menu holds:" << shown;
        return false;
    }

    // The program's top-level windows other than the main window.
    std::vector<ClientWindow> OtherWindows()
    {
        const unsigned long main = MainWindow().id;
        std::vector<ClientWindow> others;
        for (const ClientWindow& client : desktop.Clients())
            if (client.viewable && client.pid == run->Pid() && client.id != main)
                others.push_back(client);
        return others;
    }

    bool Gone(unsigned long id, std::chrono::milliseconds timeout)
    {
        return WaitFor(
            [&]
            {
                for (const ClientWindow& client : OtherWindows())
                    if (client.id == id)
                        return false;
                return true;
            },
            timeout);
    }

    // A button of the window, by its label or tool tip (the label's mnemonic marks left out), whole
    // or, when part is set, a part of it.
    bool ButtonOf(const std::string& top, const std::string& label, MapEntry& found, bool part = false)
    {
        for (const MapEntry& entry : run->Map())
        {
            std::string text = entry.label;
            text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
            const bool matches = part ? text.find(label) != std::string::npos : text == label;
            if (entry.top == top && entry.kind.find("Button") != std::string::npos && matches && !entry.rect.Empty())
            {
                found = entry;
                return true;
            }
        }
        return false;
    }

    // A print preview's own Print button opens the print dialog, which is cancelled.
    void PrintFromPreview(const ClientWindow& preview, const std::string& step)
    {
        MapEntry print;
        if (!WaitFor([&] { return ButtonOf(preview.title, "Print", print, true); }, 20s))
        {
            ADD_FAILURE() << step << ": the preview \"" << preview.title << "\" has no Print button";
            return;
        }
        desktop.Click(print.rect.CentreX(), print.rect.CentreY());
        ClientWindow dialog;
        const bool opened = WaitFor([&] { return (dialog = desktop.FindClient("Print", run->Pid())).id != 0; }, 30s);
        EXPECT_TRUE(opened) << step << ": the preview's Print button opened no print dialog";
        EXPECT_TRUE(run->Running()) << step << ": the preview's Print button ended the program";
        if (opened)
        {
            SaveScreen(step + "-preview-print");
            Dismiss(dialog, step);
        }
    }

    // Cancels a window: Escape, then its Cancel, Close, No or OK button, then the window manager's
    // close.
    void Dismiss(const ClientWindow& window, const std::string& step)
    {
        desktop.Activate(window.id);
        WaitFor([&] { return desktop.Focused().id == window.id; }, 3s);
        desktop.Key("Escape");
        if (Gone(window.id, 3s))
            return;
        for (const char* label : {"Cancel", "Close", "No", "OK"})
        {
            MapEntry button;
            if (ButtonOf(window.title, label, button))
            {
                desktop.Click(button.rect.CentreX(), button.rect.CentreY());
                if (Gone(window.id, 3s))
                    return;
            }
        }
        desktop.CloseWindow(window.id);
        EXPECT_TRUE(Gone(window.id, 10s)) << step << ": the window \"" << window.title << "\" would not close";
    }

    // Every window the command opened, cancelled in turn (closing one may open another).
    void DismissWindows(const std::string& step)
    {
        run->WaitIdle();
        // A native dialog (print, page set-up) maps a little after the program has gone idle; one
        // that comes later still is found before the next command.
        WaitFor([&] { return !OtherWindows().empty(); }, 300ms);
        std::set<unsigned long> previews;
        for (int round = 0; round < 8; ++round)
        {
            const std::vector<ClientWindow> others = OtherWindows();
            if (others.empty())
                return;
            const ClientWindow window = others.back();
            opened.push_back(step + " -> " + window.title);
            SaveScreen(step + "-" + window.title);
            if (window.title.find("Preview") != std::string::npos && previews.insert(window.id).second)
                PrintFromPreview(window, step);
            Dismiss(window, step);
            run->WaitIdle();
            WaitFor([&] { return !OtherWindows().empty(); }, 500ms);
        }
        ADD_FAILURE() << step << ": windows kept opening";
    }

    // Closes the open tool by the close button at the right end of its pane's caption.
    void CloseTool(const std::string& step)
    {
        MapEntry panel;
        for (int attempt = 0; attempt < 3 && OpenToolPanel(panel); ++attempt)
        {
            tools.push_back(step + " -> " + panel.kind);
            desktop.Click(panel.rect.x + panel.rect.w - 10, panel.rect.y - 10);
            DismissWindows(step + "-closing");
            run->WaitIdle();
        }
        EXPECT_FALSE(OpenToolPanel(panel)) << step << ": the tool " << panel.kind << " did not close";
    }

    void CheckAlive(const std::string& step, std::size_t errorsBefore)
    {
        ASSERT_TRUE(run->Running()) << step << " ended the program";
        EXPECT_NE(MainWindow().id, 0u) << step << ": no main window";
        EXPECT_TRUE(run->WaitIdle(60s)) << step << ": the main window does not answer";
        const std::vector<std::string> errors = run->ErrorLines();
        for (std::size_t i = errorsBefore; i < errors.size(); ++i)
            EXPECT_TRUE(Expected(errors[i])) << step << " logged: " << errors[i];
    }

    // Playback runs until the time readout stands still.
    void WaitForPlaybackToEnd()
    {
        std::string last;
        int still = 0;
        WaitFor(
            [&]
            {
                const std::string now = Readout("00:");
                still = now == last ? still + 1 : 0;
                last = now;
                return still >= 6;
            },
            90s);
    }

    // The click reached the command's handler: the main window logged the command since the log
    // held `from` bytes.
    void CheckRan(const std::string& step, const std::string& label, std::size_t from)
    {
        const bool ran = WaitFor(
            [&]
            {
                const std::string log = run->LogText();
                return log.size() > from && LogsCommand(log.substr(from), label);
            },
            10s);
        EXPECT_TRUE(ran) << step << ": the click ran no command (the log has no line for \"" << label
                         << "\")";
    }

    // The item left what it shows: its window or tool was seen since the step began (one that comes
    // late is waited for), or the main window has its new title.
    void CheckLeft(const std::string& path, std::size_t windowsBefore, std::size_t toolsBefore)
    {
        const auto found = kLeaves.find(Steady(path));
        if (found == kLeaves.end())
            return;
        const Leaves& leaves = found->second;
        const auto seen = [&](const std::vector<std::string>& list, std::size_t from)
        {
            for (std::size_t i = from; i < list.size(); ++i)
                if (list[i] == path + " -> " + leaves.text)
                    return true;
            return false;
        };
        switch (leaves.kind)
        {
        case Leaves::Window:
            if (!seen(opened, windowsBefore) && WaitFor([&] { return !OtherWindows().empty(); }, 10s))
                DismissWindows(path);
            EXPECT_TRUE(seen(opened, windowsBefore)) << path << " opened no window \"" << leaves.text << "\"";
            break;
        case Leaves::Tool:
        {
            MapEntry panel;
            if (!seen(tools, toolsBefore) && WaitFor([&] { return OpenToolPanel(panel); }, 10s))
                CloseTool(path);
            EXPECT_TRUE(seen(tools, toolsBefore)) << path << " opened no tool " << leaves.text;
            break;
        }
        case Leaves::Title:
            EXPECT_TRUE(WaitFor([&] { return MainWindow().title == leaves.text; }, 10s))
                << path << " left the title \"" << MainWindow().title << "\", not \"" << leaves.text << "\"";
            break;
        }
    }

    void Choose(const std::string& path)
    {
        const std::size_t errorsBefore = run->ErrorLines().size();
        MapEntry item;
        bool disabled = false;
        bool reached = OpenTo(path, item, disabled);
        // A command that works on the selected performers gets them all (an item that stays
        // disabled for the walk's drill needs no selection).
        if (!reached && disabled && path != "Edit > Select All" &&
            kDisabledForTheWalk.count(Steady(path)) == 0)
        {
            Choose("Edit > Select All");
            reached = OpenTo(path, item, disabled);
        }
        if (!reached)
        {
            if (disabled)
                skipped.push_back(path);
            return;
        }
        // The chosen item of a radio group sends nothing when chosen again: it is chosen once
        // another item of its group has been.
        if (item.kind == "MenuItemChosen")
        {
            CloseMenus();
            chosenAlready.push_back(path);
            return;
        }
        lastStep = path;
        const std::size_t logBefore = run->LogText().size();
        const std::size_t windowsBefore = opened.size();
        const std::size_t toolsBefore = tools.size();
        desktop.Click(item.rect.CentreX(), item.rect.CentreY());
        chosen.push_back(path);
        if (path.rfind("Playback > Play ", 0) == 0)
            WaitForPlaybackToEnd();
        DismissWindows(path);
        CloseTool(path);
        CheckAlive(path, errorsBefore);
        CheckRan(path, item.label, logBefore);
        CheckLeft(path, windowsBefore, toolsBefore);
    }

    std::string lastStep;
    std::vector<std::string> chosen;
    std::vector<std::string> skipped;
    std::vector<std::string> chosenAlready;
    std::vector<std::string> opened;
    std::vector<std::string> tools;
};

TEST_F(MenuWalk, EveryCommandLeavesTheProgramRunning)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    ASSERT_NE(MainWindow().id, 0u);
    desktop.Key("ctrl+n");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 2"));
    const std::string drill = SaveDrillAs("WalkShow");
    ASSERT_TRUE(std::filesystem::exists(drill));
    // Everybody selected, so the commands that work on a selection have one.
    desktop.Key("ctrl+a");
    run->WaitIdle();
    for (const std::string& line : run->ErrorLines())
        EXPECT_TRUE(Expected(line)) << "before the walk: " << line;

    // The items are read again before each choice: a command may change a menu (the recent drills).
    std::set<std::string> visited = {"File > Exit"};
    const auto next = [&]
    {
        for (const MapEntry& entry : MenuEntries())
            if (IsMenuKind(entry.kind) && entry.kind.rfind("Submenu", 0) != 0 &&
                visited.count(Steady(entry.name)) == 0)
                return entry.name;
        return std::string();
    };
    for (std::string path = next(); !path.empty(); path = next())
    {
        visited.insert(Steady(path));
        Choose(path);
        if (HasFatalFailure())
            return;
        // A command that removes what the later ones work on is undone.
        if (path == "Performer > Delete Selected Performer" || path == "Drill > Delete")
            Choose("Edit > Undo");
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(visited.size(), 80u) << "the menu bar's items are not on the map";
    // The commands disabled when their turn came may be enabled now (Undo and Redo once there is
    // something to undo), and the radio items chosen already when their turn came are not the
    // chosen ones of their groups any more: each is tried once more.
    std::vector<std::string> again = std::move(skipped);
    again.insert(again.end(), chosenAlready.begin(), chosenAlready.end());
    skipped.clear();
    chosenAlready.clear();
    for (const std::string& path : again)
    {
        Choose(path);
        if (HasFatalFailure())
            return;
    }
    for (const std::string& path : chosenAlready)
        ADD_FAILURE() << path << " was the chosen item of its group each time: its command never ran";
    std::set<std::string> stayedDisabled;
    for (const std::string& path : skipped)
    {
        stayedDisabled.insert(Steady(path));
        EXPECT_EQ(kDisabledForTheWalk.count(Steady(path)), 1u)
            << path << " stays disabled, with everybody selected: the walk's drill should have it enabled";
    }
    for (const std::string& path : kDisabledForTheWalk)
        EXPECT_EQ(stayedDisabled.count(path), 1u)
            << path << " is listed as disabled for the walk's drill, but "
            << (visited.count(path) ? "it ran" : "the menus have no such item");

    // The toggle toolbar's buttons that no menu item stands for.
    const std::string main = MainWindow().title;
    for (const MapEntry& entry : run->Map())
        if (entry.top == main && entry.kind == "wxBitmapToggleButton")
        {
            const bool known = kTogglesWithAMenuItem.count(entry.label) != 0 ||
                               std::find(kTogglesWithoutAMenuItem.begin(), kTogglesWithoutAMenuItem.end(),
                                         entry.label) != kTogglesWithoutAMenuItem.end();
            EXPECT_TRUE(known) << "the toggle toolbar's button \"" << entry.label << "\" is in neither list";
        }
    for (const std::string& toggle : kTogglesWithoutAMenuItem)
    {
        const std::size_t errorsBefore = run->ErrorLines().size();
        MapEntry button;
        run->WaitIdle();
        if (!run->Find(button, toggle, MainWindow().title, "wxBitmapToggleButton"))
        {
            ADD_FAILURE() << "no toolbar button \"" << toggle << "\"";
            continue;
        }
        const std::size_t logBefore = run->LogText().size();
        desktop.Click(button.rect.CentreX(), button.rect.CentreY());
        chosen.push_back("toolbar: " + toggle);
        lastStep = "toolbar: " + toggle;
        DismissWindows("toolbar-" + toggle);
        CloseTool("toolbar-" + toggle);
        CheckAlive("toolbar: " + toggle, errorsBefore);
        CheckRan("toolbar: " + toggle, toggle, logBefore);
        if (HasFatalFailure())
            return;
    }

    std::printf("e2e: %zu commands chosen, %zu disabled when their menu opened:\n", chosen.size(), skipped.size());
    for (const std::string& path : skipped)
        std::printf("  disabled: %s\n", path.c_str());
    for (const std::string& line : opened)
        std::printf("  window: %s\n", line.c_str());
    for (const std::string& line : tools)
        std::printf("  tool: %s\n", line.c_str());

    // File > Exit ends the program; unsaved changes are not kept.
    MapEntry exit;
    bool disabled = false;
    ASSERT_TRUE(OpenTo("File > Exit", exit, disabled));
    const std::size_t logBeforeExit = run->LogText().size();
    desktop.Click(exit.rect.CentreX(), exit.rect.CentreY());
    WaitFor(
        [&]
        {
            if (!run->Running())
                return true;
            // The question about unsaved changes (a native message box): No.
            for (const ClientWindow& window : OtherWindows())
            {
                desktop.Activate(window.id);
                WaitFor([&] { return desktop.Focused().id == window.id; }, 3s);
                desktop.Key("alt+n");
                Gone(window.id, 3s);
            }
            return false;
        },
        60s);
    EXPECT_EQ(run->WaitForExit(90s), 0) << "File > Exit did not end the program cleanly";
    EXPECT_NE(run->LogText().find("Shutdown completed successfully"), std::string::npos);
    EXPECT_TRUE(LogsCommand(run->LogText().substr(logBeforeExit), exit.label))
        << "File > Exit ran no command";
}
} // namespace e2e
