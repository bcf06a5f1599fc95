// Every command of the menu bar and every button and toggle of the two toolbars, chosen once
// through the real windows with a small drill open: each menu item is reached by the pointer (its
// menu's title clicked, a submenu opened by hovering, the item clicked), each button is clicked, the
// dialog, file chooser or print dialog it opens is cancelled, and the tool it opens is closed by its
// pane's close button. After each the program must still run, its main window answer (a program
// that stops answering ends the walk at once) and its log hold no new error line. Each click must
// have reached the command's handler (the main window logs every command it runs) and left what the
// command shows where that is cheap to see: the window or tool it opens, the title it gives the main
// window, the view shown, the radio or check item it chooses, the toggle it flips, the set and
// count it moves to, the file it saves, the field view it redraws; and an item that changes the
// drill must have recorded an undo step that gives back the location and the sets it found. Every
// item and button is in the walk's tables (tests/e2e/MenuWalkTables.h), so one that goes missing
// from the window map, or a new one, fails the walk; only the items listed as disabled for the walk's
// drill may stay disabled. Then each key of the main window's accelerator table, which no item or
// button carries (the zooms, the camera presets, play and stop, the forms switch, the recent drills
// forgotten, the mode switch), is pressed and checked the same way: its command logged, the program
// answering, what it leaves (the field view's picture changed for the zooms and presets); a key of
// the table missing from the walk's list, or one of the list missing from the table, fails the walk.
#include "e2e/MenuWalk.h"

namespace e2e
{
TEST_F(MenuWalk, EveryCommandLeavesTheProgramRunning)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    ASSERT_NE(MainWindow().id, 0u);
    desktop.Key("ctrl+n");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 2"));
    drill = SaveDrillAs("WalkShow");
    ASSERT_TRUE(std::filesystem::exists(drill));
    // The music that File > Load Music loads, in the folder its dialog opens on.
    std::filesystem::create_directories(run->DocumentsFolder() + "/Music");
    WriteMusic(run->DocumentsFolder() + "/" + kMusicFile);
    // Everybody selected, so the commands that work on a selection have one.
    desktop.Key("ctrl+a");
    ASSERT_TRUE(Idle("the start"));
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
        const auto changes = kChangesTheDrill.find(path);
        const int sets = changes != kChangesTheDrill.end() ? SetCount("the sets before " + path) : 0;
        Prepare(path);
        Before before;
        const bool ran = Choose(path, &before);
        if (HasFatalFailure())
            return;
        if (ran && changes != kChangesTheDrill.end())
            CheckUndo(path, changes->second, before, sets);
        if (HasFatalFailure())
            return;
    }
    // Every item of the tables is on the menus, and every item on the menus is in the tables.
    std::set<std::string> listed(kNoCheapCheck.begin(), kNoCheapCheck.end());
    listed.insert(kDisabledForTheWalk.begin(), kDisabledForTheWalk.end());
    for (const auto& [path, leaves] : kLeaves)
        listed.insert(path);
    for (const std::string& path : listed)
        EXPECT_EQ(visited.count(path), 1u) << path << " is not on the menus (as the window map shows them)";
    for (const std::string& path : visited)
        EXPECT_EQ(listed.count(path), 1u) << path << " is on the menus but in none of the walk's tables";
    // The commands disabled when their turn came may be enabled now, and the radio items chosen
    // already when their turn came are not the chosen ones of their groups any more: each is tried
    // once more.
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

    // ---- The keys that no menu item or button carries ----
    // Every key of the main window's accelerator table is in the walk's list, and every key of the
    // list in the table; each is pressed in the list's order.
    std::map<std::string, std::string> accelerators;
    for (const MapEntry& entry : run->Map())
        if (entry.top == MainWindow().title && entry.kind == "Accelerator")
            accelerators[entry.name] = entry.label;
    EXPECT_FALSE(accelerators.empty())
        << "the window map shows no key of the main window's accelerator table";
    for (const auto& [name, command] : accelerators)
        EXPECT_TRUE(std::any_of(kKeysWithoutAMenuItem.begin(), kKeysWithoutAMenuItem.end(),
                                [&](const Key& key) { return key.name == name; }))
            << "the key " << name << " (command " << command << ") is in none of the walk's tables";
    for (const Key& key : kKeysWithoutAMenuItem)
    {
        const auto found = accelerators.find(key.name);
        if (found == accelerators.end())
        {
            ADD_FAILURE() << "key: " << key.name << " is not in the main window's accelerator table";
            continue;
        }
        PressKey(key, found->second);
        if (HasFatalFailure())
            return;
    }
    // Performer mode again, as the toolbars find it (Ctrl+Tab left form mode).
    desktop.Key("alt+3");
    ASSERT_TRUE(Idle("performer mode"));

    // ---- The toolbars ----
    // Everybody selected on the last set, where every button that needs a selection or a set
    // before it is enabled.
    desktop.Key("ctrl+a");
    desktop.Key("ctrl+End");
    ASSERT_TRUE(Idle("the toolbars"));
    // Every button of the toolbars is in the tables, and every button of the tables on the toolbars.
    const auto compare = [&](const std::string& toolbar, const std::string& kind, std::vector<std::string> names)
    {
        std::set<std::string> onTheBar;
        for (const MapEntry& entry : ToolbarButtons(toolbar, kind))
            onTheBar.insert(entry.label);
        for (const std::string& name : names)
            EXPECT_EQ(onTheBar.count(name), 1u) << "the " << toolbar << " has no button \"" << name << "\"";
        for (const std::string& name : onTheBar)
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end())
                << "the " << toolbar << "'s button \"" << name << "\" is in none of the walk's tables";
    };
    std::vector<std::string> names;
    for (const auto& [tip, path] : kToolbarButtons)
        names.push_back(tip);
    compare("MainToolbar", "wxBitmapButton", names);
    names = kTogglesWithoutAMenuItem;
    for (const auto& [tip, path] : kTogglesWithAMenuItem)
        names.push_back(tip);
    compare("ToggleToolbar", "wxBitmapToggleButton", names);

    for (const auto& [tip, path] : kToolbarButtons)
    {
        Prepare("toolbar: " + tip);
        // A picture of what each button leaves, but for the tools, whose panels the map shows.
        const auto leaves = kLeaves.find(path);
        const bool picture = leaves == kLeaves.end() || leaves->second.front().kind != Leaves::Tool;
        MapEntry button;
        if (ToolbarButton("MainToolbar", "wxBitmapButton", tip, button))
            ClickButton(button, path, picture);
        else
            ADD_FAILURE() << "toolbar: " << tip << " is not on the main toolbar";
        if (HasFatalFailure())
            return;
    }

    // Each radio group of toggles is clicked from the toggle after the one chosen now, so that each
    // click changes the group's choice.
    for (std::size_t group = 0; group < kTogglesWithAMenuItem.size(); group += 3)
    {
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < 3; ++i)
            paths.push_back(kTogglesWithAMenuItem[group + i].second);
        const std::vector<std::string> kinds = KindsShown(paths);
        const std::size_t chosenNow = std::find(kinds.begin(), kinds.end(), "MenuItemChosen") - kinds.begin();
        for (std::size_t i = 1; i <= 3; ++i)
        {
            const auto& [tip, path] = kTogglesWithAMenuItem[group + (chosenNow + i) % 3];
            MapEntry button;
            if (ToolbarButton("ToggleToolbar", "wxBitmapToggleButton", tip, button))
                ClickButton(button, path, true);
            else
                ADD_FAILURE() << "toolbar: " << tip << " is not on the toggle toolbar";
            if (HasFatalFailure())
                return;
        }
    }

    // The display switches, read as the program shows them from its settings: each clicked once,
    // then read again once the program has shown them all again; the three-state one is clicked
    // until its toggle changes.
    ShowTogglesAgain();
    std::map<std::string, bool> wasOn;
    for (const std::string& tip : kTogglesWithoutAMenuItem)
    {
        MapEntry button;
        if (!ToolbarButton("ToggleToolbar", "wxBitmapToggleButton", tip, button))
        {
            ADD_FAILURE() << "toolbar: " << tip << " is not on the toggle toolbar";
            continue;
        }
        wasOn[tip] = button.On();
        ClickButton(button, {});
        if (HasFatalFailure())
            return;
    }
    ShowTogglesAgain();
    SaveScreen("toolbar-switches-flipped");
    for (int click = 1; click < 3; ++click)
    {
        MapEntry button;
        if (!ToolbarButton("ToggleToolbar", "wxBitmapToggleButton", kThreeStateToggle, button) ||
            button.On() != wasOn[kThreeStateToggle])
            break;
        ClickButton(button, {});
        ShowTogglesAgain();
    }
    for (const auto& [tip, on] : wasOn)
    {
        MapEntry button;
        EXPECT_TRUE(ToolbarButton("ToggleToolbar", "wxBitmapToggleButton", tip, button) && button.On() != on)
            << "toolbar: " << tip << " left its switch " << (on ? "on" : "off");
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
