// Every key of the main window's accelerator table, and the menu keys Ctrl+Shift+0 and Ctrl+Shift+9
// (Display Options and Camera, whose characters on the desktop's US keyboard are the table's ')' and
// '('), pressed through the real program and X input in each window that holds a press (the field
// view, the print page, the timeline strip): first with no press, then while the left button holds a
// press there moved on a little. Under the press the key must run the command it runs with no press
// (the main window logs each command it runs), and with no press the command the table or the menu
// gives it. The keys typed with Shift are released in both orders (Shift first or last), so that each
// key comes after shifted keys pressed and released either way. A window or tool a command opens is
// closed, playback stopped, and the mode and view a key changes given back before the next key.
#include "e2e/MenuWalk.h"

namespace e2e
{
class KeysUnderAHeldPress : public MenuWalk
{
protected:
    KeysUnderAHeldPress() { folderPerTest = true; }

    // A key pressed in a place: its name, how the desktop presses it, whether it is pressed as a key
    // of its own (KeyOfItsOwn), and the command it runs with no press: the id the window map gives
    // the table's key, or the label of the menu item whose key it is.
    struct PressedKey
    {
        std::string name;
        std::string press;
        bool ofItsOwn = false;
        std::string id;
        std::string label;
    };

    // Where the press is held: pressed at (x, y) and moved by dx to the right, the button held.
    struct Place
    {
        std::string name;
        std::string viewKey;
        std::function<std::pair<int, int>()> pressAt;
        // The view left for the place's: the print page, whose notes had the keyboard focus.
        bool fromThePrintPage = false;
    };

    // The commands logged since the log held `from` bytes, each as its id and label ("1020 \"\"").
    std::vector<std::string> CommandsSince(std::size_t from)
    {
        std::vector<std::string> commands;
        const std::string log = run->LogText();
        std::stringstream lines(log.size() > from ? log.substr(from) : std::string());
        std::string line;
        const std::string mark = "DrillFrame::NoteCommand: #";
        while (std::getline(lines, line))
            if (const std::size_t at = line.find(mark); at != std::string::npos)
            {
                const std::size_t command = line.find(" command ", at);
                if (command != std::string::npos)
                    commands.push_back(line.substr(command + 9));
            }
        return commands;
    }

    static std::string Describe(const std::vector<std::string>& commands)
    {
        if (commands.empty())
            return "nothing";
        std::string text;
        for (const std::string& command : commands)
            text += (text.empty() ? "" : ", ") + command;
        return text;
    }

    // The key pressed as the desktop presses it; a key typed with Shift has Shift released first
    // (shiftUpFirst) or last.
    void Press(const PressedKey& key, bool shiftUpFirst)
    {
        if (key.ofItsOwn)
        {
            desktop.KeyOfItsOwn(key.press);
            return;
        }
        if (key.press.find("shift+") == std::string::npos || !shiftUpFirst)
        {
            desktop.Key(key.press);
            return;
        }
        std::vector<std::string> parts;
        for (std::size_t start = 0; start <= key.press.size();)
        {
            const std::size_t plus = std::min(key.press.find('+', start), key.press.size());
            parts.push_back(key.press.substr(start, plus - start));
            start = plus + 1;
        }
        for (const std::string& part : parts)
            desktop.KeyDown(part);
        desktop.KeyUp("shift");
        for (auto part = parts.rbegin(); part != parts.rend(); ++part)
            if (*part != "shift")
                desktop.KeyUp(*part);
    }

    // What the key ran: the commands logged once the program has handled it (a little longer when
    // none was logged yet).
    std::vector<std::string> Ran(std::size_t from, const std::string& step)
    {
        Idle(step);
        std::vector<std::string> commands = CommandsSince(from);
        if (commands.empty())
            WaitFor([&] { return !(commands = CommandsSince(from)).empty(); }, 2s);
        return commands;
    }

    // What the key left undone before the next: the windows and tool it opened closed, playback
    // stopped, performer mode and the place's view again.
    void GiveBack(const PressedKey& key, const Place& place, const std::string& step, std::size_t from)
    {
        DismissWindows(step);
        CloseTool(step);
        if (key.press == "ctrl+space")
        {
            const auto stopped = [&]
            {
                const std::string log = run->LogText();
                const int starts = Count(log, from, "PLS::StartPlayback()");
                return Count(log, from, "PLS::StopPlayback()") >= starts;
            };
            if (!WaitFor(stopped, 1s))
                desktop.Key("ctrl+space");
            EXPECT_TRUE(WaitFor(stopped, 20s)) << step << ": the playback did not stop";
        }
        if (key.press == "ctrl+Tab")
            desktop.Key("alt+3");
        Idle(step);
        // The camera presets show the field view.
        if (place.name == "print page" && !ShowsView("page"))
        {
            desktop.Key(place.viewKey);
            EXPECT_TRUE(Idle(step) && WaitFor([&] { return ShowsView("page"); }, 10s))
                << step << ": the print page did not come back";
        }
    }

    // Each key with no press, then under a held press in the place, from a program started for it.
    void PressEveryKeyIn(const Place& place, bool shiftUpFirstUnderThePress)
    {
        ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
        desktop.Key("ctrl+n");
        ASSERT_TRUE(WaitForReadout("Set: ", "Set: 2"));
        if (place.fromThePrintPage)
        {
            desktop.Key("F4");
            ASSERT_TRUE(Idle(place.name) && WaitFor([&] { return ShowsView("page"); }, 10s));
            const Rect page = NthOfKind("DrillPanel", MainWindow().title).rect;
            desktop.Click(page.x + 40, page.y + 60);
        }
        desktop.Key(place.viewKey);
        ASSERT_TRUE(Idle(place.name));
        // The keypad's digits are pressed with Num Lock on.
        desktop.SetNumLock(true);
        ASSERT_TRUE(desktop.NumLockOn());

        std::map<std::string, std::string> accelerators;
        for (const MapEntry& entry : run->Map())
            if (entry.top == MainWindow().title && entry.kind == "Accelerator")
                accelerators[entry.name] = entry.label;
        // The menu keys first, as the place's view finds the focus (on the print page, its notes).
        std::vector<PressedKey> keys = {{"Ctrl+Shift+0", "ctrl+shift+0", false, {}, "Display Options"},
                                        {"Ctrl+Shift+9", "ctrl+shift+9", false, {}, "Camera"}};
        for (const Key& key : kKeysWithoutAMenuItem)
        {
            const auto found = accelerators.find(key.name);
            if (found == accelerators.end())
                ADD_FAILURE() << "key: " << key.name << " is not in the main window's accelerator table";
            else
                keys.push_back({key.name, key.press, key.ofItsOwn, found->second, {}});
        }
        const std::size_t errorsBefore = run->ErrorLines().size();

        for (const PressedKey& key : keys)
        {
            const std::string step = place.name + ": " + key.name;
            SCOPED_TRACE(step);
            // With no press.
            std::size_t from = run->LogText().size();
            Press(key, !shiftUpFirstUnderThePress);
            const std::vector<std::string> plain = Ran(from, step);
            // The command first (Ctrl+Tab's mode switch chooses its menu item after it).
            const bool expected =
                !plain.empty() && (key.label.empty() ? plain.front().rfind(key.id + " ", 0) == 0
                                                     : plain.front().ends_with("\"" + key.label + "\""));
            EXPECT_TRUE(expected) << step << " with no press ran " << Describe(plain) << ", not "
                                  << (key.label.empty() ? "command " + key.id : "\"" + key.label + "\"");
            GiveBack(key, place, step, from);
            if (HasFatalFailure())
                return;

            // Under a held press, moved on a little.
            const auto [x, y] = place.pressAt();
            desktop.MoveTo(x, y);
            desktop.Press(1);
            for (int moved = 10; moved <= 50; moved += 10)
                desktop.MoveTo(x + moved, y);
            Idle(step + " held");
            // A picture of the place as the first key finds it held.
            if (&key == &keys.front())
                SaveScreen(place.name + " held");
            from = run->LogText().size();
            Press(key, shiftUpFirstUnderThePress);
            const std::vector<std::string> held = Ran(from, step + " held");
            if (held != plain)
                SaveScreen(step + " held");
            desktop.MoveTo(x + 70, y);
            desktop.Release(1);
            EXPECT_EQ(Describe(held), Describe(plain)) << step << " under a held press ran another command";
            GiveBack(key, place, step + " held", from);
            if (HasFatalFailure())
                return;
        }
        const std::vector<std::string> errors = run->ErrorLines();
        for (std::size_t i = errorsBefore; i < errors.size(); ++i)
            EXPECT_TRUE(Expected(errors[i])) << "logged: " << errors[i];
        ExitCleanly(true);
    }
};

// On empty ground of the 2D field view, above the bull pen: a rubber band.
TEST_F(KeysUnderAHeldPress, InTheFieldView)
{
    PressEveryKeyIn({"field view", "F2",
                     [this]
                     {
                         const Rect view = FieldView();
                         return std::make_pair(view.x + 60, view.y + 60);
                     }},
                    true);
}

// On the print page's margin, left of the chart.
TEST_F(KeysUnderAHeldPress, OnThePrintPage)
{
    PressEveryKeyIn({"print page", "F4",
                     [this]
                     {
                         const Rect page = NthOfKind("DrillPanel", MainWindow().title).rect;
                         return std::make_pair(page.x + 40, page.y + 60);
                     }},
                    false);
}

// On the timeline strip's top row (the play head follows the press), the 2D view chosen from the
// print page.
TEST_F(KeysUnderAHeldPress, OnTheTimeline)
{
    PressEveryKeyIn({"timeline", "F2",
                     [this]
                     {
                         const Rect strip = StripRect();
                         return std::make_pair(strip.x + 200, strip.y + 15);
                     },
                     true},
                    true);
}
} // namespace e2e
