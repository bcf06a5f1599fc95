// A new user's first session with the real program, on a desktop with a window manager, driven only
// through X input: pointer moves, clicks, drags and wheel notches, keys and typed text. The window
// map (TREMOLAN_WINDOW_MAP) tells the test where a control stands; everything else is what a user
// sees on the screen (pixels of the field view, the windows' texts) and keeps (the saved drill, the
// printed dot sheets).
//
//     tremolan_e2e <program> [gtest options]
// Pictures of each step are written to $E2E_ARTIFACTS (a temporary folder when unset) as PPM files.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/ProgramRun.h"
#include "e2e/XDesktop.h"

namespace e2e
{
std::string programPath;

namespace
{
using namespace std::chrono_literals;

constexpr char kMainPrefix[] = "Tremolan ~ ";
constexpr char kWizard[] = "New Drill Wizard";

// A performer's spot in a set as its dot sheet prints it (pdftotext -layout): the left-right and
// front-back columns of the set's line, single-spaced; empty when the sheet has no such line.
std::string SpotOnDotSheet(const std::string& sheets, const std::string& label, int set)
{
    const std::size_t at = sheets.find("Label: " + label + " ");
    if (at == std::string::npos)
        return {};
    std::stringstream in(sheets.substr(at));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line) && line.find("Label: ") == std::string::npos)
    {
        std::stringstream words(line);
        std::string word;
        if (!(words >> word) || word != std::to_string(set))
            continue;
        std::string spot;
        bool started = false;
        while (words >> word)
        {
            // The columns run from the left-right words to the sideline or hash the front-back ends on.
            started = started || word == "On" || word.find('.') != std::string::npos;
            if (!started)
                continue;
            spot += (spot.empty() ? "" : " ") + word;
            if (word == "Sideline" || word == "Hash")
                return spot;
        }
    }
    return {};
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Colours as the field view draws them.
bool Grass(Colour c)
{
    return c.g > c.r + 25 && c.g > c.b + 25;
}
bool White(Colour c)
{
    return c.r > 215 && c.g > 215 && c.b > 215;
}
// The performers' markers and labels: neutral near-black.
bool Ink(Colour c)
{
    return c.r < 60 && c.g < 60 && c.b < 60 && std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 20;
}
// The selected look: a red ring.
bool SelectedRed(Colour c)
{
    return c.r > 180 && c.g < 90 && c.b < 90;
}

// Horizontal bands of rows holding at least minimum pixels that pass the test.
struct Band
{
    int top = 0;
    int bottom = 0;
    int Height() const { return bottom - top + 1; }
};

std::vector<Band> Bands(const Image& image, const std::function<bool(Colour)>& test, Rect area, int minimum)
{
    std::vector<Band> bands;
    bool open = false;
    for (int y = area.y; y < area.y + area.h; ++y)
    {
        const bool row = image.CountWhere(test, {area.x, y, area.w, 1}) >= minimum;
        if (row && !open)
            bands.push_back({y, y});
        if (row)
            bands.back().bottom = y;
        open = row;
    }
    return bands;
}

// Runs of columns holding pixels that pass the test, within the rows of a band; runs closer than
// the gap are one run.
std::vector<Band> Columns(const Image& image, const std::function<bool(Colour)>& test, Rect area, int gap)
{
    std::vector<Band> runs;
    for (int x = area.x; x < area.x + area.w; ++x)
    {
        if (image.CountWhere(test, {x, area.y, 1, area.h}) == 0)
            continue;
        if (!runs.empty() && x - runs.back().bottom <= gap)
            runs.back().bottom = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

std::string Trim(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    return text.substr(start);
}

std::string RunCommand(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            output.append(buffer, got);
        pclose(pipe);
    }
    return output;
}
} // namespace

class NewUser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.Ok()) << "no X display with the XTest extension";
        ASSERT_FALSE(programPath.empty());
        const char* given = std::getenv("E2E_ARTIFACTS");
        artifacts = given != nullptr ? given : (std::filesystem::temp_directory_path() / "tremolan-e2e").string();
        std::filesystem::remove_all(artifacts);
        std::filesystem::create_directories(artifacts);
        home = artifacts + "/home";
        std::filesystem::create_directories(home);
        std::printf("e2e: pictures and the user's folder are in %s\n", artifacts.c_str());
    }

    // ---- Windows and the map ----

    // The bounds of the waits below are for a program that has stopped answering: a loaded machine
    // only makes a wait last longer. Before reading the map, the test waits until the program has
    // handled the input sent so far (WaitIdle), so no click goes to where a control stood before.
    ClientWindow WaitForWindow(const std::string& title, std::chrono::milliseconds timeout = 90s)
    {
        ClientWindow found;
        WaitFor(
            [&]
            {
                found = desktop.FindClient(title, run->Pid());
                return found.id != 0;
            },
            timeout);
        return found;
    }

    ClientWindow MainWindow()
    {
        for (const ClientWindow& client : desktop.Clients())
            if (client.viewable && client.pid == run->Pid() && StartsWith(client.title, kMainPrefix))
                return client;
        return {};
    }

    bool WaitGone(const std::string& title, std::chrono::milliseconds timeout = 90s)
    {
        return WaitFor([&] { return desktop.FindClient(title, run->Pid()).id == 0; }, timeout);
    }

    MapEntry Entry(const std::string& label, const std::string& top = {}, const std::string& kind = {},
                   bool byName = false)
    {
        MapEntry entry;
        run->WaitIdle();
        EXPECT_TRUE(run->WaitForEntry(entry, label, top, kind, byName, 60s))
            << "no control \"" << label << "\" in " << (top.empty() ? "any window" : top);
        return entry;
    }

    void Click(const std::string& label, const std::string& top = {}, const std::string& kind = {})
    {
        const MapEntry entry = Entry(label, top, kind);
        desktop.Click(entry.rect.CentreX(), entry.rect.CentreY());
    }

    void DoubleClick(const std::string& label, const std::string& top = {})
    {
        const MapEntry entry = Entry(label, top);
        desktop.DoubleClick(entry.rect.CentreX(), entry.rect.CentreY());
    }

    // The skinned button standing left of a label on the same line (the wizard's arrows).
    void ClickButtonLeftOf(const std::string& label, const std::string& top)
    {
        const MapEntry text = Entry(label, top);
        const MapEntry* best = nullptr;
        const std::vector<MapEntry> map = run->Map();
        for (const MapEntry& entry : map)
            if (entry.top == top && entry.kind.find("Button") != std::string::npos &&
                entry.rect.x + entry.rect.w <= text.rect.x && entry.rect.y <= text.rect.CentreY() &&
                text.rect.CentreY() <= entry.rect.y + entry.rect.h &&
                (best == nullptr || entry.rect.x > best->rect.x))
                best = &entry;
        ASSERT_NE(best, nullptr) << "no button left of \"" << label << "\"";
        desktop.Click(best->rect.CentreX(), best->rect.CentreY());
    }

    // The n-th control of a kind in a window, in the map's order (0 the first).
    MapEntry NthOfKind(const std::string& kind, const std::string& top, int n = 0)
    {
        MapEntry found;
        run->WaitIdle();
        WaitFor(
            [&]
            {
                int seen = 0;
                for (const MapEntry& entry : run->Map())
                    if (entry.kind == kind && entry.top == top && !entry.rect.Empty() && seen++ == n)
                    {
                        found = entry;
                        return true;
                    }
                return false;
            },
            60s);
        EXPECT_FALSE(found.rect.Empty()) << "no " << kind << " #" << n << " in " << top;
        return found;
    }

    // The label of the main window's first control whose label starts with the prefix.
    std::string Readout(const std::string& prefix)
    {
        for (const MapEntry& entry : run->Map())
            if (StartsWith(entry.top, kMainPrefix) && StartsWith(entry.label, prefix))
                return entry.label;
        return {};
    }

    bool WaitForReadout(const std::string& prefix, const std::string& text, std::chrono::milliseconds timeout = 60s)
    {
        return WaitFor([&] { return Trim(Readout(prefix)).find(text) != std::string::npos; }, timeout);
    }

    // Types into a text box: a click in it, everything selected, the text typed; typed again while
    // the box (read back from the map) does not hold the text.
    void TypeInto(const MapEntry& box, const std::string& text)
    {
        desktop.Click(box.rect.x + std::min(20, box.rect.w / 2), box.rect.CentreY());
        const auto holds = [&]
        {
            run->WaitIdle();
            for (const MapEntry& entry : run->Map())
                if (entry.top == box.top && entry.kind == box.kind && entry.name == box.name &&
                    entry.rect.x == box.rect.x && entry.rect.y == box.rect.y)
                    return entry.label == text;
            return false;
        };
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            desktop.Key("ctrl+a");
            desktop.Type(text);
            if (holds())
                return;
        }
        ADD_FAILURE() << "the box never held the typed \"" << text << "\"";
    }

    // A file dialog of the toolkit: the name typed over the proposed one, then Return until the
    // dialog is gone (the first Return may only close the name's completion).
    // Each name of a run starts with a letter no file in the folder starts with: the file chooser
    // pops its completion list up for a known start and takes the keys typed while it grabs them.
    void AnswerFileDialog(const std::string& title, const std::string& name)
    {
        const ClientWindow dialog = WaitForWindow(title);
        ASSERT_NE(dialog.id, 0u) << "no \"" << title << "\" dialog";
        WaitFor([&] { return desktop.Focused().id == dialog.id; }, 30s);
        run->WaitIdle();
        // Keys typed while the chooser is busy (its completion, say) can be lost: the name is read
        // back as the text selected in its box, and typed again until it is whole.
        std::string typed;
        for (int attempt = 0; attempt < 4 && typed != name; ++attempt)
        {
            desktop.Key("ctrl+a");
            desktop.Type(name);
            run->WaitIdle();
            desktop.Key("ctrl+a");
            run->WaitIdle();
            typed = desktop.SelectedText();
        }
        EXPECT_EQ(typed, name) << "the name typed into \"" << title << "\"";
        for (int i = 0; i < 4 && desktop.FindClient(title, run->Pid()).id != 0; ++i)
        {
            run->WaitIdle();
            desktop.Key("Return");
            run->WaitIdle();
            WaitGone(title, 2s);
        }
        ASSERT_TRUE(WaitGone(title)) << "the \"" << title << "\" dialog stays";
    }

    // ---- The field view ----

    Rect FieldView()
    {
        const MapEntry view = Entry("myGLCanvas", {}, "GL_Window", true);
        return view.rect;
    }

    Image Picture(const std::string& name)
    {
        // The view is drawn once the events of the last input are handled.
        run->WaitIdle();
        Image image = desktop.CaptureScreen(FieldView());
        image.SavePpm(artifacts + "/" + std::to_string(++pictures) + "-" + name + ".ppm");
        return image;
    }

    void SaveScreen(const std::string& name)
    {
        desktop.CaptureScreen().SavePpm(artifacts + "/" + std::to_string(++pictures) + "-" + name + ".ppm");
    }

    // The bull pen's rows as the view shows them: bands of marker ink (a row of markers, then a
    // row of labels beneath), in screen coordinates of the view picture.
    struct Row
    {
        Band markers;
        Band labels;
        std::vector<Band> performers;
    };

    std::vector<Row> MarkerRows(const Image& image, Rect area)
    {
        std::vector<Row> rows;
        std::vector<Band> bands = Bands(image, Ink, area, 3);
        // Solid blocks (an unlit corner of the view, say) are neither markers nor labels: no
        // marker or letter has a run of ink wider than a few markers.
        const auto solid = [&](const Band& band)
        {
            for (int y = band.top; y <= band.bottom; ++y)
                for (const Band& run : Columns(image, Ink, {area.x, y, area.w, 1}, 1))
                    if (run.Height() > 60)
                        return true;
            return false;
        };
        bands.erase(std::remove_if(bands.begin(), bands.end(), solid), bands.end());
        // A marker (a cross) is taller than a label's letters or a form's dot; its label is the
        // band right beneath it.
        int tallest = 0;
        for (const Band& band : bands)
            tallest = std::max(tallest, band.Height());
        for (std::size_t i = 0; i < bands.size(); ++i)
        {
            if (bands[i].Height() * 10 < tallest * 7)
                continue;
            Row row;
            row.markers = bands[i];
            row.labels = i + 1 < bands.size() ? bands[i + 1] : bands[i];
            row.performers = Columns(image, Ink, {area.x, row.markers.top, area.w, row.markers.Height()}, 6);
            rows.push_back(row);
        }
        return rows;
    }

    // Scrolls the tool panel (a right-button drag over it, upwards) until the control is in sight.
    void ScrollToolPanelTo(const std::string& label)
    {
        const MapEntry panel = NthOfKind("wxSkinSlider", MainWindow().title, 0);
        const auto inSight = [&]
        {
            MapEntry entry;
            return run->Find(entry, label, MainWindow().title) && entry.rect.y >= panel.rect.y &&
                   entry.rect.y + entry.rect.h <= panel.rect.y + panel.rect.h;
        };
        // Each drag is read back once the program has handled it and gone idle.
        run->WaitIdle();
        for (int i = 0; i < 8 && !inSight(); ++i)
        {
            desktop.Drag(panel.rect.x - 70, panel.rect.y + panel.rect.h - 40, panel.rect.x - 70, panel.rect.y + 60, 3);
            run->WaitIdle();
        }
        ASSERT_TRUE(inSight()) << "\"" << label << "\" never came into sight in the tool panel";
    }

    Desktop desktop;
    std::unique_ptr<ProgramRun> run;
    std::string artifacts;
    std::string home;
    int pictures = 0;
};

TEST_F(NewUser, MakesSavesReopensAndPrintsADrillThroughTheWindows)
{
    // ---- First start, a fresh HOME ----
    run = std::make_unique<ProgramRun>(programPath, home);
    ASSERT_TRUE(run->Start());
    // Offline, the release notes of the new version say there are none; they and the wizard come
    // one at a time, whichever first.
    bool notesSeen = false;
    const auto closeNotes = [&]
    {
        if (desktop.FindClient("Tremolan", run->Pid()).id == 0)
            return;
        EXPECT_EQ(desktop.FindClient(kWizard, run->Pid()).id, 0u) << "the notes and the wizard are open together";
        SaveScreen("release-notes");
        Click("OK", "Tremolan");
        ASSERT_TRUE(WaitGone("Tremolan"));
        notesSeen = true;
    };
    ASSERT_TRUE(WaitFor(
        [&]
        {
            closeNotes();
            return desktop.FindClient(kWizard, run->Pid()).id != 0;
        },
        60s))
        << "the wizard did not open at the first start";
    SaveScreen("first-start");

    // ---- The wizard: a small band, counts typed and Add clicked at once ----
    ClickButtonLeftOf("Start a New Show", kWizard);
    TypeInto(NthOfKind("ZeqTextCtrl", kWizard, 0), "Fall Show");
    Click("Next >", kWizard);
    Entry("Number of Productions in Show", kWizard);
    Click("Next >", kWizard);
    DoubleClick("Winds", kWizard);
    DoubleClick("Brass", kWizard);
    const struct
    {
        const char* section;
        const char* count;
    } band[] = {{"trumpet", "6"}, {"mellophone", "4"}};
    for (const auto& section : band)
    {
        Click(section.section, kWizard);
        TypeInto(NthOfKind("ZeqTextCtrl", kWizard, 0), section.count);
        Click("Add", kWizard);
    }
    DoubleClick("Percussion", kWizard);
    DoubleClick("Marching", kWizard);
    Click("snare", kWizard);
    TypeInto(NthOfKind("ZeqTextCtrl", kWizard, 0), "2");
    Click("Add", kWizard);
    MapEntry ensemble;
    run->WaitIdle();
    EXPECT_TRUE(run->WaitForEntry(ensemble, "6  trumpet | 4  mellophone | 2  snare", kWizard, "wxListBox", false, 60s))
        << "the ensemble list holds the typed counts";
    SaveScreen("ensemble");
    Click("Next >", kWizard);
    Entry("Select Attire", kWizard);
    Click("Next >", kWizard);
    Entry("Size of Area in feet:", kWizard);
    Click("Finish", kWizard);
    ASSERT_TRUE(WaitGone(kWizard));
    if (!notesSeen)
    {
        ASSERT_NE(WaitForWindow("Tremolan").id, 0u) << "the release notes never came";
        closeNotes();
    }

    // ---- The field view draws the field, its lines and the performers ----
    ASSERT_NE(MainWindow().id, 0u);
    Image field = Picture("after-wizard");
    const int area = field.Width() * field.Height();
    EXPECT_GT(field.CountWhere(Grass, {}), area / 10) << "grass";
    EXPECT_GT(field.CountWhere(White, {}), 500) << "yard lines";
    std::vector<Row> rows = MarkerRows(field, {0, 0, field.Width(), field.Height()});
    ASSERT_EQ(rows.size(), 3u) << "the bull pen's three rows of markers";
    EXPECT_EQ(rows[0].performers.size(), 2u) << "snares";
    EXPECT_EQ(rows[1].performers.size(), 4u) << "mellophones";
    EXPECT_EQ(rows[2].performers.size(), 6u) << "trumpets";

    // ---- Two sets more, then set 2 ----
    desktop.Key("ctrl+n");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 2"));
    desktop.Key("ctrl+n");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 3"));
    desktop.Key("ctrl+bracketleft");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 2"));

    // ---- A rubber band around the trumpets' row, then a drag of the row ----
    const Rect view = FieldView();
    field = Picture("set-2");
    rows = MarkerRows(field, {0, 0, field.Width(), field.Height()});
    ASSERT_EQ(rows.size(), 3u);
    // Set 2 starts where set 1 ends, in the view as it stays from here on (the pictures of set 1
    // taken earlier may catch the camera still settling after the wizard).
    const std::vector<Row> setTwo = rows;
    const Row trumpets = rows[2];
    ASSERT_EQ(trumpets.performers.size(), 6u);
    const int left = trumpets.performers.front().top - 12;
    const int right = trumpets.performers.back().bottom + 12;
    desktop.Drag(view.x + left, view.y + trumpets.markers.top - 8, view.x + right, view.y + trumpets.labels.bottom + 3);
    EXPECT_TRUE(WaitForReadout("# Selected: ", "# Selected: 6")) << Readout("# Selected: ");
    field = Picture("selected");
    EXPECT_GT(field.CountWhere(SelectedRed, {}), 100) << "the selected look";

    const Band third = trumpets.performers[2];
    const int pressX = view.x + (third.top + third.bottom) / 2;
    const int pressY = view.y + (trumpets.markers.top + trumpets.markers.bottom) / 2;
    // Well above the bull pen, onto no other performer's spot.
    desktop.Drag(pressX, pressY, pressX, pressY - 220, 1, {}, 24);
    field = Picture("dragged");
    rows = MarkerRows(field, {0, 0, field.Width(), field.Height()});
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows.front().performers.size(), 6u) << "the trumpets stand above the bull pen now";
    // The rows the trumpets left stay where they were: the snares and mellophones do not move.
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(rows[rows.size() - 2 + i].markers.top, setTwo[i].markers.top, 2) << "bull-pen row " << i << " moved";
        EXPECT_EQ(rows[rows.size() - 2 + i].performers.size(), setTwo[i].performers.size());
    }

    // ---- The line tool: a line drawn, the trumpets put onto its dots ----
    const Row moved = rows.front();
    desktop.Key("alt+l");
    Entry("Create New Form");
    const int lineY = view.y + moved.markers.top - 70;
    const int lineX = view.x + (moved.performers.front().top + moved.performers.back().bottom) / 2 - 130;
    desktop.Drag(lineX, lineY, lineX + 260, lineY, 1, {}, 24);
    ASSERT_TRUE(WaitFor([&] { return std::atoi(NthOfKind("ZeqTextCtrl", MainWindow().title, 0).label.c_str()) >= 6; }, 60s))
        << "the line's dots: " << NthOfKind("ZeqTextCtrl", MainWindow().title, 0).label;
    field = Picture("line");
    // The line's dots: black discs on its row (the first, its picked end, is drawn in another colour).
    // The line snaps to the grid: its dots' row is the band of dark rows nearest where it was drawn.
    int dotsY = lineY - view.y;
    int nearest = field.Height();
    for (const Band& band : Bands(field, Ink, {0, lineY - view.y - 20, field.Width(), 41}, 6))
        if (std::abs((band.top + band.bottom) / 2 - (lineY - view.y)) < nearest)
        {
            dotsY = (band.top + band.bottom) / 2;
            nearest = std::abs(dotsY - (lineY - view.y));
        }
    // Rows through the dots above the line itself, which is dark too.
    const std::vector<Band> lineDots = Columns(field, Ink, {0, dotsY - 5, field.Width(), 3}, 3);
    ASSERT_GE(lineDots.size(), 3u) << "the line's dots are not in sight";
    // Performer mode, and the selection dragged by its third performer onto the line's third dot.
    desktop.Key("alt+3");
    const Band third3 = moved.performers[2];
    const int fromX = view.x + (third3.top + third3.bottom) / 2;
    const int fromY = view.y + (moved.markers.top + moved.markers.bottom) / 2;
    const int toX = view.x + (lineDots[1].top + lineDots[1].bottom) / 2;
    desktop.Drag(fromX, fromY, toX, view.y + dotsY, 1, {}, 30);
    field = Picture("on-the-line");
    // The line runs through the markers now, so the markers are found by their selected rings: one
    // on each of the line's dots.
    const auto reddish = [](Colour c) { return c.r > 150 && c.r > c.g + 50 && c.r > c.b + 50; };
    for (const Band& dot : lineDots)
    {
        const int x = (dot.top + dot.bottom) / 2;
        EXPECT_GT(field.CountWhere(reddish, {x - 12, dotsY - 12, 25, 25}), 10)
            << "no performer stands on the line's dot at x " << x;
    }
    SaveScreen("line-and-performers");

    // ---- Play All leaves the view as it was ----
    const Image beforePlay = Picture("before-play");
    desktop.Key("ctrl+shift+p");
    // The readouts follow the playback: it starts from set 1 (the view stood at set 2), and the
    // set and count move on, and so does the time.
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 1", 120s)) << "playback did not start from set 1";
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 2", 120s)) << "playback did not reach set 2";
    SaveScreen("playing");
    const std::string playedTime = Trim(Readout("00:"));
    EXPECT_FALSE(playedTime.empty()) << "no time readout during playback";
    EXPECT_EQ(playedTime.find("00:00:000"), std::string::npos) << playedTime;
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 3", 120s)) << "playback reached the last set";
    WaitFor([] { return false; }, 3s);
    desktop.Key("ctrl+Home");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 1"));
    // Set 1 is as the wizard left it: the trumpets, still selected (their paths to set 2 cross the
    // rows, so the rows are not read whole), stand on their own set 1 spots; the dot sheets below
    // check every performer's set 1 spot.
    const Image first = Picture("set-1-after-set-2-edits");
    const Row& trumpetsInSetOne = setTwo.back();
    for (const Band& trumpet : trumpetsInSetOne.performers)
    {
        const int x = (trumpet.top + trumpet.bottom) / 2;
        const int y = (trumpetsInSetOne.markers.top + trumpetsInSetOne.markers.bottom) / 2;
        EXPECT_GT(first.CountWhere(reddish, {x - 12, y - 12, 25, 25}), 10) << "no trumpet at its set 1 spot, x " << x;
    }
    desktop.Key("ctrl+bracketright");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 2"));
    const Image afterPlay = Picture("after-play");
    EXPECT_LT(afterPlay.CountDifferent(beforePlay, 40), afterPlay.Width() * afterPlay.Height() / 50)
        << "the view after Play All differs from the view before";

    // ---- Undo and redo of the drop onto the line ----
    desktop.Key("ctrl+z");
    const Image undone = Picture("undone");
    EXPECT_GT(undone.CountDifferent(afterPlay, 40), 200) << "undo changed nothing in sight";
    desktop.Key("ctrl+y");
    const Image redone = Picture("redone");
    EXPECT_LT(redone.CountDifferent(afterPlay, 40), redone.Width() * redone.Height() / 200)
        << "redo did not bring the drop back";

    // ---- Save As, with the show file it asks for ----
    desktop.Key("ctrl+shift+s");
    AnswerFileDialog("Save Drill As", "FallShow");
    run->WaitIdle();
    const ClientWindow showFile = WaitForWindow("Save the Show file", 20s);
    if (showFile.id != 0)
    {
        desktop.Key("Return");
        WaitGone("Save the Show file");
        AnswerFileDialog("Save Production As", "FallShow");
    }
    const std::string drill = run->DocumentsFolder() + "/Drills/FallShow.drl";
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(drill); }, 60s)) << drill;
    ASSERT_TRUE(WaitFor([&] { return MainWindow().title == "Tremolan ~ FallShow"; }, 60s)) << MainWindow().title;
    const std::string saved = ReadText(drill);

    // ---- Dot sheets to PDF: every performer's coordinates ----
    auto printDotSheets = [&](const std::string& name) -> std::string
    {
        desktop.Key("F4");
        Click("Dot Sheet Tool");
        Entry("Dot Sheet Format:");
        ScrollToolPanelTo("Save PDF");
        SaveScreen("dot-sheet-tool");
        Click("Save PDF");
        // The question before saving, then the file.
        for (int i = 0; i < 20 && desktop.FindClient("Save To PDF", run->Pid()).id == 0; ++i)
        {
            desktop.Key("Return");
            run->WaitIdle();
            WaitForWindow("Save To PDF", 1s);
        }
        AnswerFileDialog("Save To PDF", name);
        const std::string pdf = run->DocumentsFolder() + "/Drills/" + name + ".pdf";
        EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(pdf) && std::filesystem::file_size(pdf) > 0; }, 120s));
        run->WaitIdle();
        desktop.Key("F2");
        run->WaitIdle();
        EXPECT_TRUE(WaitFor([&] { return run->Find(*std::make_unique<MapEntry>(), "myGLCanvas", {}, "GL_Window", true); }, 60s))
            << "F2 did not bring the 2D view back";
        return RunCommand("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    };
    const std::string sheets = printDotSheets("PrintedSheets");
    for (const char* label : {"T1", "T6", "M1", "M4", "S1", "S2"})
        EXPECT_NE(sheets.find(std::string("Label: ") + label), std::string::npos) << label << " has no dot sheet";
    EXPECT_NE(sheets.find("Behind"), std::string::npos) << "no front-back coordinates";
    // Set 1 is as the wizard made it: the edits of set 2 put no performer onto another's spot.
    std::map<std::string, std::string> spotOf;
    for (const char* label : {"T1", "T2", "T3", "T4", "T5", "T6", "M1", "M2", "M3", "M4", "S1", "S2"})
    {
        const std::string spot = SpotOnDotSheet(sheets, label, 1);
        EXPECT_FALSE(spot.empty()) << label << " has no set 1 line";
        for (const auto& [other, otherSpot] : spotOf)
            EXPECT_NE(spot, otherSpot) << label << " and " << other << " share a spot in set 1";
        spotOf[label] = spot;
    }
    EXPECT_NE(sheets.find("Stage"), std::string::npos) << "no left-right coordinates";

    // ---- Exit ----
    desktop.Key("alt+x");
    // A question about unsaved changes would be a fault here: the drill was saved.
    EXPECT_EQ(run->WaitForExit(90s), 0) << "the program did not end cleanly";
    const std::string firstLog = run->LogText();
    EXPECT_NE(firstLog.find("Shutdown completed successfully"), std::string::npos);

    // ---- Second start: the drill from the recent list ----
    run = std::make_unique<ProgramRun>(programPath, home);
    ASSERT_TRUE(run->Start());
    ASSERT_NE(WaitForWindow(kWizard, 120s).id, 0u);
    Click("Close", kWizard);
    ASSERT_TRUE(WaitGone(kWizard));
    ASSERT_NE(MainWindow().id, 0u);
    // The window manager gives the main window the focus back once the wizard has gone.
    run->WaitIdle();
    ASSERT_TRUE(WaitFor([&] { return desktop.Focused().id == MainWindow().id; }, 60s)) << "the main window has no focus";
    // The File menu, the first title of the menu bar at the window's top left (Alt+F is the
    // Follow Leader tool's shortcut); its third item, "Recently Loaded", opens the list of recent
    // drills, whose first is the newest. Menu rows are 25 pixels high.
    const ClientWindow main = MainWindow();
    desktop.Click(main.rect.x + 18, main.rect.y + 12);
    std::vector<Rect> menus;
    ASSERT_TRUE(WaitFor([&] { return !(menus = desktop.Popups()).empty(); }, 60s)) << "the File menu did not open";
    const Rect fileMenu = menus.back();
    desktop.MoveTo(fileMenu.x + 60, fileMenu.y + 12 + 25 * 2);
    ASSERT_TRUE(WaitFor([&] { return (menus = desktop.Popups()).size() >= 2; }, 60s)) << "no list of recent drills";
    const Rect recent = menus.back();
    desktop.MoveTo(recent.x + 20, recent.y + 12);
    desktop.Click(recent.x + recent.w / 2, recent.y + 12);
    ASSERT_TRUE(WaitFor([&] { return StartsWith(MainWindow().title, "Tremolan ~ FallShow"); }, 90s)) << MainWindow().title;
    EXPECT_EQ(ReadText(drill), saved) << "opening changed the saved file";
    const std::string again = printDotSheets("ReopenedSheets");
    auto withoutDates = [](const std::string& text)
    {
        std::stringstream in(text);
        std::string line;
        std::string kept;
        while (std::getline(in, line))
            if (line.find("Printed on") == std::string::npos)
                kept += line + "\n";
        return kept;
    };
    EXPECT_EQ(withoutDates(again), withoutDates(sheets)) << "the reopened drill prints other dot sheets";
    desktop.Key("alt+x");
    EXPECT_EQ(run->WaitForExit(90s), 0);

    // ---- The logs of both sessions hold no error ----
    for (const std::string& log : {firstLog, run->LogText()})
    {
        std::stringstream in(log);
        std::string line;
        while (std::getline(in, line))
        {
            const bool error = line.find("Error:") != std::string::npos;
            // The banner's own test line, and an offline machine's failed web requests.
            const bool expected = line.find("Tremolan Error Test") != std::string::npos ||
                                  line.find("cannot connect") != std::string::npos;
            EXPECT_FALSE(error && !expected) << line;
        }
    }
}
// Damaged drills a user was sent, opened through File > Open: each ends in the error box (or, for
// damage the format tolerates, in the drill imported), the open drill is a new one after an error,
// no loading window stays, and the program then closes as usual. The first is an archive holding an
// entry stored as a link to a folder, which once left its loading window open for good.
// E2E_DAMAGED_FILES=folder opens every file of the folder as well (a long run over damaged copies).
TEST_F(NewUser, OpensDamagedDrillsIntoAnErrorAndClosesAfter)
{
    const std::string damaged = artifacts + "/damaged";
    std::filesystem::create_directories(damaged);
    std::vector<std::string> refused;
    for (const char* name : {"entry-linked-to-a-folder.drlx", "performer-path-at-1e38.drlx",
                             "sets-of-two-billion-counts.drlx", "performer-path-at-1e38.drl"})
    {
        refused.push_back(damaged + "/" + name);
        std::filesystem::copy_file(std::string(TREMOLAN_TEST_DIR) + "/document/damaged/" + name, refused.back());
    }
    std::vector<std::string> more;
    if (const char* folder = std::getenv("E2E_DAMAGED_FILES"))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            more.push_back(entry.path().string());
    std::sort(more.begin(), more.end());

    run = std::make_unique<ProgramRun>(programPath, home);
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(WaitFor(
        [&]
        {
            if (desktop.FindClient("Tremolan", run->Pid()).id != 0)
                Click("OK", "Tremolan");
            return desktop.FindClient(kWizard, run->Pid()).id != 0;
        },
        60s))
        << "the wizard did not open at the first start";
    Click("Close", kWizard);
    ASSERT_TRUE(WaitGone(kWizard));
    run->WaitIdle();
    ASSERT_TRUE(WaitFor([&] { return MainWindow().id != 0 && desktop.Focused().id == MainWindow().id; }, 60s));
    const std::string newDrill = MainWindow().title;

    // Opens the file; true when it ended in the error box, false when it was imported.
    const auto open = [&](const std::string& path, bool& ended)
    {
        ended = false;
        desktop.Key("ctrl+o");
        AnswerFileDialog("Choose a file to open", path);
        std::string shown;
        ClientWindow box;
        WaitFor(
            [&]
            {
                for (const char* title : {"Tremolan Error", "Import Complete"})
                    if ((box = desktop.FindClient(title, run->Pid())).id != 0)
                    {
                        shown = title;
                        return true;
                    }
                return false;
            },
            60s);
        if (shown.empty())
        {
            ADD_FAILURE() << path << ": neither an error nor the drill imported";
            SaveScreen("no-message");
            return false;
        }
        SaveScreen(shown + "-" + std::filesystem::path(path).filename().string());
        WaitFor([&] { return desktop.Focused().id == box.id; }, 30s);
        desktop.Key("Return");
        EXPECT_TRUE(WaitGone(shown)) << path;
        EXPECT_TRUE(WaitGone("Loading drlx file", 30s)) << path << ": the loading window stays";
        ended = true;
        if (shown == "Import Complete")
            return false;
        EXPECT_TRUE(WaitFor([&] { return MainWindow().title == newDrill; }, 30s))
            << path << ": the window is titled " << MainWindow().title << " after the error";
        return true;
    };
    bool ended = false;
    for (const std::string& path : refused)
    {
        const size_t errorsBefore = run->ErrorLines().size();
        EXPECT_TRUE(open(path, ended)) << path << " was not refused";
        ASSERT_TRUE(ended);
        EXPECT_GT(run->ErrorLines().size(), errorsBefore) << path << ": the refusal is not logged";
    }
    EXPECT_NE(run->LogText().find("Refusing archive entry 'Music': the entry is a link"), std::string::npos);
    int errors = 0;
    for (const std::string& path : more)
    {
        errors += open(path, ended) ? 1 : 0;
        ASSERT_TRUE(ended);
    }
    if (!more.empty())
        std::printf("e2e: %zu damaged files: %d refused, %zu imported\n", more.size(), errors, more.size() - errors);

    desktop.Key("alt+x");
    EXPECT_EQ(run->WaitForExit(90s), 0) << "the program did not end after the damaged files";
    EXPECT_NE(run->LogText().find("Shutdown completed successfully"), std::string::npos);
}
} // namespace e2e

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: tremolan_e2e <program> [gtest options]\n");
        return 2;
    }
    e2e::programPath = argv[1];
    return RUN_ALL_TESTS();
}
