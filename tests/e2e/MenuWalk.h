// The menu walk's fixture (tests/e2e/MenuWalk.cpp): it chooses a menu item by the pointer or clicks
// a toolbar's button, cancels the windows and closes the tool the command opens, and checks what the
// command left as the tables (tests/e2e/MenuWalkTables.h) say: the program running and answering, no
// new error line in its log, the command's line in the log, the window, tool, title, view, chosen or
// checked item, location, read-out, enabled item, saved drill or redrawn field view it leaves, and
// for an item that changes the drill an undo right after that gives back the location and the sets
// it found.
#pragma once

#include <map>
#include <set>
#include <sstream>

#include "e2e/DrillFacts.h"
#include "e2e/MenuWalkTables.h"
#include "e2e/Session.h"

namespace e2e
{
using namespace menu_walk;

// The pixels of the field view that must differ for a command to have redrawn it (Leaves::Redraws).
inline constexpr int kRedrawnPixels = 200;

class MenuWalk : public Session
{
protected:
    // What the screen and the files held before a click, for the checks of what it left.
    struct Before
    {
        std::size_t errors = 0;
        std::size_t log = 0;
        std::size_t windows = 0;
        std::size_t tools = 0;
        std::string location;
        std::string time;
        // The read-outs of the information panel that Leaves::Undone names, by their starts.
        std::map<std::string, std::string> readouts;
        // The clicked menu item's kind ("MenuItemChecked" for a check item with its mark).
        std::string kind;
        // When the walk's drill file was last written.
        std::filesystem::file_time_type drillWritten;
        // The field view, for an item that Leaves::Redraws names (taken before its menu opened).
        Image view;
        // For a key: whether the toggles that Leaves::Flips names were on, and whether the items
        // that Leaves::Listed names stood on the menus.
        std::map<std::string, bool> toggles;
        std::map<std::string, bool> listed;
    };

    Before Now(const std::string& kind = {})
    {
        Before before;
        before.errors = run->ErrorLines().size();
        before.log = run->LogText().size();
        before.windows = opened.size();
        before.tools = tools.size();
        before.location = Readout("Set: ");
        before.time = Readout("00:");
        for (const auto& [path, leaves] : kLeaves)
            for (const Leaves& one : leaves)
                if (one.kind == Leaves::Undone)
                    before.readouts[one.text] = Readout(one.text);
        before.kind = kind;
        std::error_code error;
        before.drillWritten = std::filesystem::last_write_time(drill, error);
        return before;
    }

    // Waits until the program is idle. One that has ended or stops answering ends the walk at
    // once: every later step would wait for it in vain.
    bool Idle(const std::string& step)
    {
        if (HasFatalFailure())
            return false;
        if (!run->Running())
        {
            [&] { FAIL() << step << " ended the program"; }();
            return false;
        }
        if (run->WaitIdle(90s))
            return true;
        SaveScreen("stopped-answering-" + step);
        [&] { FAIL() << step << ": the main window does not answer"; }();
        return false;
    }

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
            DismissLateWindows();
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
                    item = entry;
                    disabled = true;
                    // A picture of each item that stays disabled, once.
                    if (step == path && kDisabledForTheWalk.count(Steady(path)) != 0 && pictured.insert(path).second)
                        SaveScreen("disabled-" + path);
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
            if (reached || !Idle(path))
                break;
        }
        if (HasFatalFailure())
            return false;
        SaveScreen("menus-never-showed-" + path);
        std::string shown;
        for (const MapEntry& entry : MenuEntries())
            if (entry.name.rfind(TitleOf(path), 0) == 0)
                shown += "\n  " + entry.kind + " " + entry.name + (entry.rect.Empty() ? "" : " (on screen)");
        CloseMenus();
        ADD_FAILURE() << "the menus never showed " << path << "; the menu holds:" << shown;
        return false;
    }

    // The item's kind as its menu shows it now (the menu opened, which has the program set its
    // items' states, and closed again); empty when it never showed.
    std::string KindShown(const std::string& path)
    {
        MapEntry item;
        bool disabled = false;
        if (!OpenTo(path, item, disabled) && !disabled)
            return {};
        CloseMenus();
        return item.kind;
    }

    // The kinds of items of one menu, as it shows them now.
    std::vector<std::string> KindsShown(const std::vector<std::string>& paths)
    {
        std::vector<std::string> kinds;
        MapEntry item;
        bool disabled = false;
        const bool open = OpenTo(paths.front(), item, disabled);
        for (const std::string& path : paths)
            kinds.push_back(open && MenuEntry(path, item) ? item.kind : std::string());
        CloseMenus();
        return kinds;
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

    // The buttons (of the class given) that stand on the main window's toolbar of that class.
    std::vector<MapEntry> ToolbarButtons(const std::string& toolbar, const std::string& kind)
    {
        const std::vector<MapEntry> map = run->Map();
        const std::string main = MainWindow().title;
        std::vector<MapEntry> buttons;
        for (const MapEntry& bar : map)
            if (bar.top == main && bar.kind == toolbar)
                for (const MapEntry& entry : map)
                    if (entry.top == main && entry.kind == kind && Within(entry.rect, bar.rect))
                        buttons.push_back(entry);
        return buttons;
    }

    bool ToolbarButton(const std::string& toolbar, const std::string& kind, const std::string& label, MapEntry& found)
    {
        for (const MapEntry& entry : ToolbarButtons(toolbar, kind))
            if (entry.label == label)
            {
                found = entry;
                return true;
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

    // Every window the command opened, cancelled in turn (closing one may open another), once the
    // program has gone idle. A window that the tables expect and that comes late (a native dialog
    // maps a while after the program has gone idle) is waited for by the check of what the command
    // left; one that nobody expects is found before the next command.
    void DismissWindows(const std::string& step)
    {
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
            if (!Idle(step))
                return;
            WaitFor([&] { return !OtherWindows().empty(); }, 500ms);
        }
        ADD_FAILURE() << step << ": windows kept opening";
    }

    // A window that the last command opened late is the last command's.
    void DismissLateWindows()
    {
        if (OtherWindows().empty() || !Idle(lastStep))
            return;
        const std::size_t from = opened.size();
        DismissWindows(lastStep);
        CheckWindows(lastStep, lastPath, from);
    }

    // The windows the step opened (those of `opened` from the index on) are the ones its item
    // opens (kLeaves): any other (a box saying the command is not available, say) is a fault.
    void CheckWindows(const std::string& step, const std::string& path, std::size_t from)
    {
        std::set<std::string> expected;
        if (const auto found = kLeaves.find(Steady(path)); found != kLeaves.end())
            for (const Leaves& leaves : found->second)
                if (leaves.kind == Leaves::Window)
                    expected.insert(step + " -> " + leaves.text);
        for (std::size_t i = from; i < opened.size(); ++i)
            EXPECT_EQ(expected.count(opened[i]), 1u)
                << step << " opened a window it should not: " << opened[i].substr(opened[i].find(" -> ") + 4)
                << " (\"" << opened[i] << "\"; see its picture)";
    }

    // Closes the open tool by the close button at the right end of its pane's caption.
    void CloseTool(const std::string& step)
    {
        MapEntry panel;
        for (int attempt = 0; attempt < 3 && OpenToolPanel(panel); ++attempt)
        {
            tools.push_back(step + " -> " + panel.kind);
            desktop.Click(panel.rect.x + panel.rect.w - 10, panel.rect.y - 10);
            if (!Idle(step))
                return;
            DismissWindows(step + "-closing");
        }
        EXPECT_FALSE(OpenToolPanel(panel)) << step << ": the tool " << panel.kind << " did not close";
    }

    // Once the program has gone idle after the step.
    void CheckAlive(const std::string& step, std::size_t errorsBefore)
    {
        ASSERT_TRUE(run->Running()) << step << " ended the program";
        EXPECT_NE(MainWindow().id, 0u) << step << ": no main window";
        const std::vector<std::string> errors = run->ErrorLines();
        for (std::size_t i = errorsBefore; i < errors.size(); ++i)
            EXPECT_TRUE(Expected(errors[i])) << step << " logged: " << errors[i];
    }

    // Whether the playback the step started ran (the time read-out took two new values), then
    // stopped with the play key; the location is then where a playback to the end leaves it, the
    // last set, whenever the playback stopped.
    bool PlaybackRan(const std::string& step, const Before& before)
    {
        std::set<std::string> times;
        const auto stopped = [&]
        {
            const std::string log = run->LogText();
            const int starts = Count(log, before.log, "PLS::StartPlayback()");
            return starts > 0 && Count(log, before.log, "PLS::StopPlayback()") >= starts;
        };
        WaitFor(
            [&]
            {
                if (const std::string now = Readout("00:"); now != before.time)
                    times.insert(now);
                return times.size() >= 2 || stopped();
            },
            20s);
        if (!stopped())
            desktop.Key("ctrl+space");
        EXPECT_TRUE(WaitFor(stopped, 20s)) << step << ": the playback did not stop";
        desktop.Key("ctrl+End");
        return times.size() >= 2;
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

    // The key's command (by its id) reached its handler: the main window logged it since the log
    // held `from` bytes.
    void CheckRanId(const std::string& step, const std::string& id, std::size_t from)
    {
        const bool ran = WaitFor(
            [&]
            {
                const std::string log = run->LogText();
                return log.size() > from && LogsCommandId(log.substr(from), id);
            },
            10s);
        EXPECT_TRUE(ran) << step << ": the key ran no command (the log has no line for command " << id << ")";
    }

    // The walk's drill file was written since the step began, and holds the sets up to the one the
    // location was on.
    void CheckSaved(const std::string& step, const Before& before)
    {
        std::error_code error;
        const bool written = WaitFor(
            [&] { return std::filesystem::last_write_time(drill, error) != before.drillWritten; }, 20s);
        if (!written)
        {
            ADD_FAILURE() << step << " did not write the drill " << drill;
            return;
        }
        run->WaitIdle();
        const std::size_t sets = static_cast<std::size_t>(std::atoi(ParseLocation(before.location).set.c_str()));
        EXPECT_EQ(Facts(drill).sets.size(), sets)
            << step << " wrote a drill without the program's sets (the location was on the last set, "
            << before.location << ")";
    }

    // The main window shows the print page (page) or the field view (field), not the other.
    bool ShowsView(const std::string& view)
    {
        const std::string main = MainWindow().title;
        bool page = false;
        bool field = false;
        for (const MapEntry& entry : run->Map())
            if (entry.top == main && !entry.rect.Empty())
            {
                page = page || entry.kind == "DrillPanel";
                field = field || entry.kind == "GL_Window";
            }
        return view == "page" ? page && !field : field && !page;
    }

    // The set and count read-out went where the move says from where it was.
    void CheckMove(const std::string& step, const std::string& move, const Before& before)
    {
        const Location from = ParseLocation(before.location);
        Location now;
        const auto arrived = [&]
        {
            now = ParseLocation(Readout("Set: "));
            if (move == "last set")
            {
                // A later set's first count, and the timeline's Next Set button disabled: no set
                // comes after it.
                MapEntry next;
                return std::atoi(now.set.c_str()) > std::atoi(from.set.c_str()) && now.count == 0 &&
                       run->Find(next, "Next Set (Ctrl+])", MainWindow().title) && next.Disabled();
            }
            const Location wanted = MovedTo(move, from);
            return now.set == wanted.set && (wanted.count < 0 || now.count == wanted.count);
        };
        const bool moved = WaitFor(arrived, 10s);
        const Location wanted = MovedTo(move, from);
        EXPECT_TRUE(moved) << step << " went from " << Describe(from) << " to " << Describe(now) << ", not to the "
                           << move << (move == "last set" ? std::string() : " (" + Describe(wanted) + ")");
    }

    // The read-out that starts with the text changed (the undo that gives it back is checked by
    // CheckUndo).
    void CheckChanged(const std::string& step, const std::string& prefix, const Before& before)
    {
        const std::string was = before.readouts.at(prefix);
        EXPECT_TRUE(WaitFor([&] { return Readout(prefix) != was; }, 10s))
            << step << " left the read-out \"" << was << "\" as it was";
    }

    // The field view as it stands once the program is idle, the pointer resting in its bottom right
    // corner (where a performer under it would show its hover look either way); a picture of it
    // named for the step is kept.
    Image FieldPicture(const std::string& name = {})
    {
        const Rect view = FieldView();
        desktop.MoveTo(view.x + view.w - 40, view.y + view.h - 40);
        run->WaitIdle();
        const Image image = desktop.CaptureScreen(view);
        if (!name.empty())
            image.SavePpm(PicturePath(name));
        return image;
    }

    // The field view shows another picture than before the step: more than a few hundred pixels
    // differ clearly (a performer moved, the camera turned), where a redraw of the same view differs
    // in none.
    void CheckRedrawn(const std::string& step, const Before& before)
    {
        if (before.view.Empty())
        {
            ADD_FAILURE() << step << ": no picture of the field view before it";
            return;
        }
        int different = 0;
        Image now;
        const bool redrawn = WaitFor(
            [&]
            {
                now = FieldPicture();
                different = now.Width() == before.view.Width() && now.Height() == before.view.Height()
                                ? now.CountDifferent(before.view, 40)
                                : now.Width() * now.Height();
                return different > kRedrawnPixels;
            },
            10s);
        now.SavePpm(PicturePath(step + "-after"));
        redrawnView = now;
        EXPECT_TRUE(redrawn) << step << " left the field view as it was (" << different
                             << " pixels differ; see the pictures " << step << "-before and -after)";
    }

    // The drill's number of sets, read as the last set's number: Go to End by its key, then the set
    // read-out once the timeline's Next Set button is disabled (no set after it); -1 when it never is.
    int SetCount(const std::string& step)
    {
        desktop.Key("ctrl+End");
        int sets = -1;
        if (!Idle(step))
            return sets;
        const bool read = WaitFor(
            [&]
            {
                const Location at = ParseLocation(Readout("Set: "));
                MapEntry next;
                sets = std::atoi(at.set.c_str());
                return at.count == 0 && !at.set.empty() &&
                       at.set.find_first_not_of("0123456789") == std::string::npos &&
                       run->Find(next, "Next Set (Ctrl+])", MainWindow().title) && next.Disabled();
            },
            10s);
        EXPECT_TRUE(read) << step << ": Go to End left " << Readout("Set: ") << ", not the first count of a last set";
        return read ? sets : -1;
    }

    // Edit > Undo (its key) right after an item that changes the drill gives back the location and
    // the number of sets that the item found (`sets`), and the read-outs its Undone entries name:
    // it took back the item's own undo step, not an earlier one. Edit > Redo then does the item
    // again, where the commands after it need what it leaves.
    void CheckUndo(const std::string& step, const Changes& changes, const Before& before, int sets)
    {
        desktop.Key("ctrl+z");
        if (!Idle(step + " undone"))
            return;
        Location wanted = ParseLocation(before.location);
        if (changes.atTheSubsetsStart)
            wanted.count = 0;
        std::map<std::string, std::string> readouts;
        for (const Leaves& leaves : kLeaves.count(step) ? kLeaves.at(step) : std::vector<Leaves>())
            if (leaves.kind == Leaves::Undone)
                readouts[leaves.text] = before.readouts.at(leaves.text);
        const auto givenBack = [&]
        {
            for (const auto& [prefix, was] : readouts)
                if (Readout(prefix) != was)
                    return false;
            return ParseLocation(Readout("Set: ")) == wanted;
        };
        const bool back = WaitFor(givenBack, 10s);
        if (!back)
            SaveScreen("undone-" + step);
        std::string left = "\"" + Readout("Set: ") + "\"";
        for (const auto& [prefix, was] : readouts)
            left += ", \"" + Readout(prefix) + "\" (not \"" + was + "\")";
        EXPECT_TRUE(back) << "Edit > Undo right after " << step << " left " << left << ", not " << Describe(wanted)
                          << ": " << step << " recorded no undo step of its own, or its undo gives back another place";
        const int undone = SetCount(step + " undone");
        EXPECT_EQ(undone, sets) << "Edit > Undo right after " << step << " left " << undone << " sets, not the " << sets
                                << " it found: " << step << " recorded no undo step of its own, or its undo gives back "
                                << "another drill";
        if (!changes.redone)
            return;
        desktop.Key("ctrl+y");
        if (!Idle(step + " redone"))
            return;
        const int redone = SetCount(step + " redone");
        EXPECT_EQ(redone, sets + changes.sets)
            << "Edit > Redo after the undo of " << step << " left " << redone << " sets, not " << sets + changes.sets;
    }

    // The step (a menu item, or a toolbar button standing for the menu item `path`) left what the
    // tables say: its window or tool was seen since the step began (one that comes late is waited
    // for), and the rest as the kinds of Leaves tell.
    void CheckLeft(const std::string& step, const std::string& path, const Before& before)
    {
        // A display switch's toggle is checked by its caller.
        if (path.empty())
            return;
        const auto found = kLeaves.find(Steady(path));
        if (found == kLeaves.end())
        {
            EXPECT_EQ(kNoCheapCheck.count(Steady(path)), 1u)
                << step << ": the walk has no check of what " << path << " leaves; give it one (kLeaves) or say "
                << "why there is none (kNoCheapCheck)";
            return;
        }
        CheckLeaves(step, path, found->second, before);
    }

    // The step left each of the things listed; `path` is the menu item it chose or stands for (empty
    // for a key, whose Chosen and Checked name their item).
    void CheckLeaves(const std::string& step, const std::string& path, const std::vector<Leaves>& list,
                     const Before& before)
    {
        for (const Leaves& leaves : list)
        {
            const auto seen = [&](const std::vector<std::string>& list, std::size_t from)
            {
                for (std::size_t i = from; i < list.size(); ++i)
                    if (list[i] == step + " -> " + leaves.text)
                        return true;
                return false;
            };
            switch (leaves.kind)
            {
            case Leaves::Window:
                if (!seen(opened, before.windows) && WaitFor([&] { return !OtherWindows().empty(); }, 10s) &&
                    Idle(step))
                    DismissWindows(step);
                EXPECT_TRUE(seen(opened, before.windows)) << step << " opened no window \"" << leaves.text << "\"";
                break;
            case Leaves::Tool:
            {
                MapEntry panel;
                if (!seen(tools, before.tools) && WaitFor([&] { return OpenToolPanel(panel); }, 10s))
                    CloseTool(step);
                EXPECT_TRUE(seen(tools, before.tools)) << step << " opened no tool " << leaves.text;
                break;
            }
            case Leaves::Title:
                EXPECT_TRUE(WaitFor([&] { return MainWindow().title == leaves.text; }, 10s))
                    << step << " left the title \"" << MainWindow().title << "\", not \"" << leaves.text << "\"";
                break;
            case Leaves::Chosen:
            {
                const std::string item = leaves.text.empty() ? path : leaves.text;
                const std::string kind = KindShown(item);
                EXPECT_EQ(kind, "MenuItemChosen")
                    << step << ": " << item << " is not the chosen item of its group";
                break;
            }
            case Leaves::Checked:
            {
                const std::string item = leaves.text.empty() ? path : leaves.text;
                const std::string kind = KindShown(item);
                EXPECT_TRUE((kind == "MenuItemChecked") != (before.kind == "MenuItemChecked") && !kind.empty())
                    << step << ": " << item << " was " << before.kind << " and is " << kind;
                break;
            }
            case Leaves::Listed:
            {
                MapEntry item;
                const bool was = before.listed.at(leaves.text);
                EXPECT_TRUE(!was && WaitFor([&] { return MenuEntry(leaves.text, item); }, 10s))
                    << step << ": " << leaves.text
                    << (was ? " stood on the menus before" : " is not on the menus");
                break;
            }
            case Leaves::Flips:
            {
                ShowTogglesAgain();
                MapEntry toggle;
                const bool was = before.toggles.at(leaves.text);
                EXPECT_TRUE(ToolbarButton("ToggleToolbar", "wxBitmapToggleButton", leaves.text, toggle) &&
                            toggle.On() != was)
                    << step << " left the toggle \"" << leaves.text << "\" " << (was ? "on" : "off");
                break;
            }
            case Leaves::Shown:
                EXPECT_TRUE(WaitFor([&] { return ShowsView(leaves.text); }, 10s))
                    << step << ": the main window does not show the " << (leaves.text == "page" ? "print page" : "field view");
                break;
            case Leaves::Moves:
                CheckMove(step, leaves.text, before);
                break;
            case Leaves::Plays:
                EXPECT_TRUE(played) << step << ": the time stood at " << before.time;
                break;
            case Leaves::Readout:
            {
                const std::string prefix = leaves.text.substr(0, leaves.text.find(": ") + 2);
                EXPECT_TRUE(WaitForReadout(prefix, leaves.text, 10s)) << step << " left " << Readout(prefix);
                break;
            }
            case Leaves::Enables:
            case Leaves::Disables:
            {
                const bool wanted = leaves.kind == Leaves::Enables;
                const std::string kind = KindShown(leaves.text);
                EXPECT_EQ(kind != "MenuItemDisabled" && !kind.empty(), wanted)
                    << step << " left " << leaves.text << " " << (kind.empty() ? "unseen" : kind);
                break;
            }
            case Leaves::Undone:
                CheckChanged(step, leaves.text, before);
                break;
            case Leaves::Redraws:
                CheckRedrawn(step, before);
                break;
            case Leaves::Saved:
                CheckSaved(step, before);
                break;
            }
        }
    }

    // After a click on an item or a button: windows cancelled, the tool closed, the program alive,
    // the command logged and what it leaves there; a picture of the screen first, when asked.
    void AfterClick(const std::string& step, const std::string& label, const std::string& path, const Before& before,
                    bool picture = false)
    {
        played = Steady(path).rfind("Playback > Play ", 0) == 0 && PlaybackRan(step, before);
        if (!Idle(step))
            return;
        if (picture)
            SaveScreen(step);
        if (const auto answer = kAnswers.find(Steady(path)); answer != kAnswers.end())
            AnswerWindow(step, path, answer->second);
        DismissWindows(step);
        CloseTool(step);
        CheckAlive(step, before.errors);
        if (HasFatalFailure())
            return;
        CheckRan(step, label, before.log);
        CheckLeft(step, path, before);
        CheckWindows(step, path, before.windows);
    }

    // The file dialog of the item (its Window entry in kLeaves) answered with the file (its path
    // from the user's documents folder).
    void AnswerWindow(const std::string& step, const std::string& path, const std::string& file)
    {
        for (const Leaves& leaves : kLeaves.at(Steady(path)))
            if (leaves.kind == Leaves::Window)
            {
                SaveScreen(step + "-" + leaves.text);
                AnswerFileDialog(leaves.text, run->DocumentsFolder() + "/" + file);
                opened.push_back(step + " -> " + leaves.text);
                Idle(step);
                return;
            }
    }

    // Chooses the item; true when its command was sent (the item enabled and not chosen already).
    // `before` gets what the screen and files held before the click.
    bool Choose(const std::string& path, Before* before = nullptr)
    {
        Image view;
        if (const auto leaves = kLeaves.find(Steady(path)); leaves != kLeaves.end())
            for (const Leaves& one : leaves->second)
                if (one.kind == Leaves::Redraws)
                    view = FieldPicture(path + "-before");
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
            return false;
        }
        // The chosen item of a radio group sends nothing when chosen again: it is chosen once
        // another item of its group has been.
        if (item.kind == "MenuItemChosen")
        {
            CloseMenus();
            chosenAlready.push_back(path);
            return false;
        }
        lastStep = path;
        lastPath = path;
        Before now = Now(item.kind);
        now.view = view;
        desktop.Click(item.rect.CentreX(), item.rect.CentreY());
        chosen.push_back(path);
        AfterClick(path, item.label, path, now);
        if (before != nullptr)
            *before = now;
        return true;
    }

    // A click on a toolbar's button, which stands for the menu item `path` (none for a display
    // switch).
    void ClickButton(const MapEntry& button, const std::string& path, bool picture = false)
    {
        DismissLateWindows();
        const std::string step = "toolbar: " + button.label;
        lastStep = step;
        lastPath = path;
        EXPECT_FALSE(button.Disabled()) << step << " is disabled";
        const Before before = Now();
        desktop.Click(button.rect.CentreX(), button.rect.CentreY());
        chosen.push_back(step);
        AfterClick(step, button.label, path, before, picture);
    }

    // A key of the main window's accelerator table pressed (with what prepares it first): it opens
    // no window, logs its command (`id`, as the window map gives it), leaves the program answering
    // and leaves what its entry says.
    void PressKey(const Key& key, const std::string& id)
    {
        DismissLateWindows();
        const std::string step = "key: " + key.name;
        // The field view as the key before left it, where nothing prepares this one: that key's
        // picture after it.
        const Image left = kPrepare.count(step) == 0 ? keyView : Image();
        keyView = Image();
        Prepare(step);
        Before before = Now();
        for (const Leaves& leaves : key.leaves)
        {
            MapEntry entry;
            if (leaves.kind == Leaves::Redraws && !left.Empty())
            {
                before.view = left;
                left.SavePpm(PicturePath(step + "-before"));
            }
            else if (leaves.kind == Leaves::Redraws)
                before.view = FieldPicture(step + "-before");
            else if (leaves.kind == Leaves::Flips)
                before.toggles[leaves.text] =
                    ToolbarButton("ToggleToolbar", "wxBitmapToggleButton", leaves.text, entry) && entry.On();
            else if (leaves.kind == Leaves::Listed)
                before.listed[leaves.text] = MenuEntry(leaves.text, entry);
        }
        lastStep = step;
        lastPath.clear();
        // The log and the errors from here on: a picture taken before may have taken a while.
        before.errors = run->ErrorLines().size();
        before.log = run->LogText().size();
        if (key.ofItsOwn)
            desktop.KeyOfItsOwn(key.press);
        else
            desktop.Key(key.press);
        chosen.push_back(step);
        const auto leaves = [&](Leaves::Kind kind)
        {
            return std::any_of(key.leaves.begin(), key.leaves.end(),
                               [&](const Leaves& one) { return one.kind == kind; });
        };
        played = leaves(Leaves::Plays) && PlaybackRan(step, before);
        if (!Idle(step))
            return;
        // The field view's pictures before and after show a key that redraws it.
        if (!leaves(Leaves::Redraws))
            SaveScreen(step);
        DismissWindows(step);
        CloseTool(step);
        CheckAlive(step, before.errors);
        if (HasFatalFailure())
            return;
        CheckRanId(step, id, before.log);
        redrawnView = Image();
        CheckLeaves(step, {}, key.leaves, before);
        CheckWindows(step, {}, before.windows);
        keyView = redrawnView;
    }

    // The keys that prepare the step, each once the program has handled the one before.
    void Prepare(const std::string& step)
    {
        if (const auto keys = kPrepare.find(step); keys != kPrepare.end())
            for (const std::string& key : keys->second)
            {
                if (key == kLineForm)
                    DrawLineForm(step);
                else if (key == kOnePerformer)
                    SelectOnePerformer(step);
                else if (key == kCameraMove)
                    MoveCamera(step);
                else if (key == kNumLockOn)
                    desktop.SetNumLock(true);
                else
                    desktop.Key(key);
                Idle(step);
            }
    }

    // A line form drawn across the top of the field view with the Line tool (Alt+L), which is
    // closed again; the new form stays selected.
    void DrawLineForm(const std::string& step)
    {
        desktop.Key("alt+l");
        MapEntry panel;
        if (!Idle(step) || !WaitFor([&] { return OpenToolPanel(panel); }, 10s))
        {
            ADD_FAILURE() << "preparing " << step << ": Alt+L opened no Line tool";
            return;
        }
        const Rect field = FieldView();
        desktop.Drag(field.CentreX() - 100, field.y + 80, field.CentreX() + 100, field.y + 80);
        Idle(step);
        SaveScreen("line-form-for-" + step);
        CloseToolByItsPane();
    }

    // One performer selected alone: a click on an empty place of the field view (its bottom right
    // corner) selects nobody, then one on the marker of the last performer of the first row of
    // markers selects that one (a click on a selected performer keeps the others selected);
    // returns once the information panel counts one selected.
    void SelectOnePerformer(const std::string& step)
    {
        const Rect view = FieldView();
        const Image picture = FieldPicture("selection-for-" + step);
        const std::vector<Row> rows = MarkerRows(picture, {0, 0, picture.Width(), picture.Height()});
        if (!rows.empty() && !rows.front().performers.empty())
        {
            desktop.Click(view.x + view.w - 40, view.y + view.h - 40);
            Idle(step);
            const Band& marker = rows.front().performers.back();
            desktop.Click(view.x + (marker.top + marker.bottom) / 2,
                          view.y + (rows.front().markers.top + rows.front().markers.bottom) / 2);
        }
        EXPECT_TRUE(!rows.empty() && Idle(step) &&
                    WaitFor([&] { return Trim(Readout("# Selected: ")) == "# Selected: 1"; }, 10s))
            << "preparing " << step << ": no performer selected alone (" << Readout("# Selected: ")
            << "; see the picture selection-for-" << step << ")";
        SaveScreen("one-performer-for-" + step);
    }

    // The camera moved: a drag with the right button from the middle of the field view towards
    // its top left corner.
    void MoveCamera(const std::string& step)
    {
        const Rect view = FieldView();
        desktop.Drag(view.CentreX(), view.CentreY(), view.CentreX() - view.w / 4, view.CentreY() - view.h / 4, 3);
        Idle(step);
        SaveScreen("camera-moved-for-" + step);
    }

    // Opens the File menu and closes it again: the program then shows every toggle of the toggle
    // toolbar again from its settings, as it does whenever that menu opens.
    void ShowTogglesAgain()
    {
        KindShown("File > New");
        Idle("the File menu");
    }

    // The field view's picture after the last step that Leaves::Redraws names, and after the last
    // key when that one redraws it (empty otherwise).
    Image redrawnView;
    Image keyView;
    // The walk's drill file.
    std::string drill;
    std::string lastStep;
    // The menu item the last step chose or stood for (empty for a display switch).
    std::string lastPath;
    bool played = false;
    std::set<std::string> pictured;
    std::vector<std::string> chosen;
    std::vector<std::string> skipped;
    std::vector<std::string> chosenAlready;
    std::vector<std::string> opened;
    std::vector<std::string> tools;
};
} // namespace e2e
