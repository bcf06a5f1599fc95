// The fixture of the end-to-end tests: the real program started with a fresh HOME on a desktop
// with a window manager, driven only through X input (pointer moves, clicks, drags and wheel
// notches, keys and typed text). The window map (TREMOLAN_WINDOW_MAP) tells a test where a control
// stands; everything else is what a user sees on the screen (pixels of the field view, the windows'
// texts) and keeps (the saved drill, the printed pages).
// Pictures of each step are written to $E2E_ARTIFACTS (a new folder of the run's own in the system's
// temporary folder when unset) as PPM files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/DrillFacts.h"
#include "e2e/ProgramRun.h"
#include "e2e/XDesktop.h"

namespace e2e
{
extern std::string programPath;

using namespace std::chrono_literals;

inline namespace session_helpers
{

inline constexpr char kMainPrefix[] = "Tremolan ~ ";
inline constexpr char kWizard[] = "New Drill Wizard";

// A performer's spot in a set as its dot sheet prints it (pdftotext -layout): the left-right and
// front-back columns of the set's line, single-spaced; empty when the sheet has no such line.
inline std::string SpotOnDotSheet(const std::string& sheets, const std::string& label, int set)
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

inline bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Colours as the field view draws them.
inline bool Grass(Colour c)
{
    return c.g > c.r + 25 && c.g > c.b + 25;
}
inline bool White(Colour c)
{
    return c.r > 215 && c.g > 215 && c.b > 215;
}
// The performers' markers and labels: neutral near-black.
inline bool Ink(Colour c)
{
    return c.r < 60 && c.g < 60 && c.b < 60 && std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 20;
}
// The selected look: a red ring.
inline bool SelectedRed(Colour c)
{
    return c.r > 180 && c.g < 90 && c.b < 90;
}

// The timeline's event rows: a mark of an event that every selected performer has is orange, a
// selected mark blue, a mark with nothing selected white. The marks stand 2 px below the top of
// their 18-px row; the first row starts at y 72 of the strip.
inline bool MarkOrange(Colour c)
{
    return c.r > 200 && c.g > 40 && c.g < 110 && c.b < 60;
}
inline bool MarkBlue(Colour c)
{
    return c.r < 40 && c.g < 40 && c.b > 215;
}
inline bool MarkWhite(Colour c)
{
    return c.r > 245 && c.g > 245 && c.b > 245;
}
inline constexpr int kFirstEventRowY = 72;
inline constexpr int kEventRowHeight = 18;
inline constexpr int kFacingsRow = 0;
inline constexpr int kMarchingTechniqueRow = 4;

// Horizontal bands of rows holding at least minimum pixels that pass the test.
struct Band
{
    int top = 0;
    int bottom = 0;
    int Height() const { return bottom - top + 1; }
};

inline std::vector<Band> Bands(const Image& image, const std::function<bool(Colour)>& test, Rect area, int minimum)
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
inline std::vector<Band> Columns(const Image& image, const std::function<bool(Colour)>& test, Rect area, int gap)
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

inline std::string Trim(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    return text.substr(start);
}

// The box (points from the page's top-left corner: x and y min, x and y max) of a word of
// "pdftotext -bbox" output; false when the page has no such word.
inline bool PdfWordBox(const std::string& words, const std::string& word, double box[4])
{
    const std::size_t end = words.find(">" + word + "</word>");
    if (end == std::string::npos)
        return false;
    const std::size_t start = words.rfind("<word", end);
    return std::sscanf(words.c_str() + start, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &box[0],
                       &box[1], &box[2], &box[3]) == 4;
}

// Seconds of a square wave as a WAV file (8 kHz, mono, 16 bits): music for a test to load.
inline void WriteMusic(const std::string& path, std::uint32_t seconds = 1)
{
    std::ofstream wav(path, std::ios::binary);
    const auto put = [&](std::uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            wav.put(static_cast<char>(value >> (8 * i) & 0xff));
    };
    constexpr std::uint32_t kRate = 8000;
    const std::uint32_t dataBytes = kRate * 2 * seconds;
    wav.write("RIFF", 4);
    put(36 + dataBytes, 4);
    wav.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2); // plain samples
    put(1, 2); // one channel
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav.write("data", 4);
    put(dataBytes, 4);
    for (std::uint32_t n = 0; n < kRate * seconds; ++n)
        put(n / 20 % 2 != 0 ? 3000 : 0x10000 - 3000, 2);
}

inline std::string RunCommand(const std::string& command)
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
} // namespace session_helpers

class Session : public ::testing::Test
{
public:
    // Where the runs leave their pictures and users' folders: $E2E_ARTIFACTS, or else a folder that
    // this run of the executable makes for itself in the system's temporary folder (another run on
    // the machine has its own), the same for all its tests.
    static std::string ArtifactsRoot()
    {
        if (const char* given = std::getenv("E2E_ARTIFACTS"))
            return given;
        static const std::string made = []
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "tremolan-e2e-XXXXXX").string();
            return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        }();
        if (made.empty())
            ADD_FAILURE() << "no folder could be made in " << std::filesystem::temp_directory_path();
        return made;
    }

    // Writes <folder>/large.drlx and the share archive <folder>/large.Tremolan (holding the same
    // drill as Drills/large.drl with its show) of that many performers and sets, with the program's
    // own writers (tremolan_e2e_drills, beside this executable); false when they were not written.
    static bool WriteDrillFiles(const std::string& folder, int performers, int sets)
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string writer =
            (std::filesystem::canonical("/proc/self/exe").parent_path() / "tremolan_e2e_drills").string();
        const std::string command = "'" + writer + "' '" + folder + "' " + std::to_string(performers) + " " +
                                    std::to_string(sets) + " > '" + folder + "/writer-output.txt' 2>&1";
        return std::system(command.c_str()) == 0;
    }

protected:

    void SetUp() override
    {
        ASSERT_TRUE(desktop.Ok()) << "no X display with the XTest extension";
        ASSERT_FALSE(programPath.empty());
        artifacts = ArtifactsRoot();
        ASSERT_FALSE(artifacts.empty());
        if (folderPerTest)
            artifacts += std::string("/") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(artifacts);
        std::filesystem::create_directories(artifacts);
        home = artifacts + "/home";
        std::filesystem::create_directories(home);
        desktop.SetInputHandled(
            [this]
            {
                if (run)
                    run->WaitIdle();
            });
        std::printf("e2e: pictures and the user's folder are in %s\n", artifacts.c_str());
        // Written now, or the started program's copy of the buffer writes it again.
        std::fflush(stdout);
    }

    void TearDown() override { run.reset(); }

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

    // The skinned button (or other control whose kind holds kindPart) standing left of a label on
    // the same line (the wizard's arrows, its check boxes).
    void ClickButtonLeftOf(const std::string& label, const std::string& top, const std::string& kindPart = "Button")
    {
        const MapEntry text = Entry(label, top);
        const MapEntry* best = nullptr;
        const std::vector<MapEntry> map = run->Map();
        for (const MapEntry& entry : map)
            if (entry.top == top && entry.kind.find(kindPart) != std::string::npos &&
                entry.rect.x + entry.rect.w <= text.rect.x && entry.rect.y <= text.rect.CentreY() &&
                text.rect.CentreY() <= entry.rect.y + entry.rect.h &&
                (best == nullptr || entry.rect.x > best->rect.x))
                best = &entry;
        ASSERT_NE(best, nullptr) << "no " << kindPart << " left of \"" << label << "\"";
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

    // Presses Return in the message box of that title once it has the focus, and waits until it
    // has gone.
    void AnswerBox(const std::string& title)
    {
        const ClientWindow box = desktop.FindClient(title, run->Pid());
        ASSERT_NE(box.id, 0u) << "no \"" << title << "\" box";
        WaitFor([&] { return desktop.Focused().id == box.id; }, 30s);
        for (int i = 0; i < 4 && desktop.FindClient(title, run->Pid()).id != 0; ++i)
        {
            desktop.Key("Return");
            WaitGone(title, 5s);
        }
        ASSERT_TRUE(WaitGone(title)) << "the \"" << title << "\" box stays";
    }

    // Opens the file (a .drlx drill or a share archive) through File > Open, up to its "Import
    // Complete" box answered.
    void OpenWhole(const std::string& path)
    {
        desktop.Key("ctrl+o");
        AnswerFileDialog("Choose a file to open", path);
        ASSERT_NE(WaitForWindow("Import Complete", 180s).id, 0u) << path << " was not imported";
        AnswerBox("Import Complete");
        run->WaitIdle();
    }

    // A run of the program in the test's home, with the configuration values the test gave.
    std::unique_ptr<ProgramRun> NewRun()
    {
        auto made = std::make_unique<ProgramRun>(programPath, home);
        for (const auto& [key, value] : programSettings)
            made->SetSetting(key, value);
        return made;
    }

    // A start of the program in the test's home, up to its main window with the focus: the release
    // notes of a first start answered, the wizard closed (after inTheWizard has done its part). The
    // notes and the wizard come one at a time, whichever first: notes that come after the wizard
    // wait until it has closed.
    void StartWithTheWizardClosed(const std::function<void()>& inTheWizard = {})
    {
        const bool firstStart = !std::filesystem::exists(home + "/.Tremolan/Tremolan.cfg");
        bool notesSeen = false;
        const auto closeNotes = [&]
        {
            if (desktop.FindClient("Tremolan", run->Pid()).id == 0)
                return;
            Click("OK", "Tremolan");
            notesSeen = WaitGone("Tremolan") || notesSeen;
        };
        run = NewRun();
        ASSERT_TRUE(run->Start());
        ASSERT_TRUE(WaitFor(
            [&]
            {
                closeNotes();
                return desktop.FindClient(kWizard, run->Pid()).id != 0;
            },
            90s))
            << "the wizard did not open";
        if (inTheWizard)
            inTheWizard();
        Click("Close", kWizard);
        ASSERT_TRUE(WaitGone(kWizard));
        if (firstStart && !notesSeen)
        {
            ASSERT_NE(WaitForWindow("Tremolan").id, 0u) << "the release notes never came";
            closeNotes();
            ASSERT_TRUE(notesSeen) << "the release notes stay";
        }
        run->WaitIdle();
        ASSERT_TRUE(WaitFor([&] { return MainWindow().id != 0 && desktop.Focused().id == MainWindow().id; }, 60s))
            << "the main window has no focus";
    }

    // The open wizard walked to a new show of that title: inTheEnsemble (when given) chooses its
    // performers on the ensemble page, every other page is taken as it comes; returns once the
    // wizard has gone.
    void WalkTheWizardToANewShow(const std::string& title, const std::function<void()>& inTheEnsemble = {})
    {
        ClickButtonLeftOf("Start a New Show", kWizard);
        TypeInto(NthOfKind("ZeqTextCtrl", kWizard, 0), title);
        Click("Next >", kWizard);
        Entry("Number of Productions in Show", kWizard);
        Click("Next >", kWizard);
        if (inTheEnsemble)
            inTheEnsemble();
        Click("Next >", kWizard);
        Entry("Select Attire", kWizard);
        Click("Next >", kWizard);
        Entry("Size of Area in feet:", kWizard);
        Click("Finish", kWizard);
        ASSERT_TRUE(WaitGone(kWizard));
    }

    // The first start of a fresh HOME: the release notes closed and the wizard walked to a small band
    // (6 trumpets, 4 mellophones, 2 snares) in a new show; returns once the wizard has gone.
    void FirstStartWithABand()
    {
        run = NewRun();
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
        ASSERT_NO_FATAL_FAILURE(WalkTheWizardToANewShow(
            "Fall Show",
            [&]
            {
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
                EXPECT_TRUE(run->WaitForEntry(ensemble, "6  trumpet | 4  mellophone | 2  snare", kWizard,
                                              "wxListBox", false, 60s))
                    << "the ensemble list holds the typed counts";
                SaveScreen("ensemble");
            }));
        if (!notesSeen)
        {
            ASSERT_NE(WaitForWindow("Tremolan").id, 0u) << "the release notes never came";
            closeNotes();
        }
    }

    // Save As with the name typed, and the show file it asks for; the saved drill's path.
    std::string SaveDrillAs(const std::string& name)
    {
        desktop.Key("ctrl+shift+s");
        AnswerFileDialog("Save Drill As", name);
        run->WaitIdle();
        const ClientWindow showFile = WaitForWindow("Save the Show file", 20s);
        if (showFile.id != 0)
        {
            desktop.Key("Return");
            WaitGone("Save the Show file");
            AnswerFileDialog("Save Production As", name);
        }
        const std::string drill = run->DocumentsFolder() + "/Drills/" + name + ".drl";
        EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(drill); }, 60s)) << drill;
        // Named by the file, as File > Open names it.
        EXPECT_TRUE(WaitFor([&] { return MainWindow().title == "Tremolan ~ " + name + ".drl"; }, 60s))
            << MainWindow().title;
        return drill;
    }

    // File > Print: the print dialog's one printer (printing to a file) chosen, its file named, and
    // Print pressed; returns once the dialog has gone and the file is written whole.
    void PrintThroughTheDialog(const std::string& path)
    {
        desktop.Key("ctrl+p");
        ASSERT_NO_FATAL_FAILURE(AnswerPrintDialog(path));
        WaitUntilWritten(path);
    }

    // GTK's print dialog, opened by the test: its one printer (printing to a file) chosen, its file
    // named (a path, or a name in the folder the printer proposes), the pages typed into its range
    // (the range it proposes when none are given), beforePrint run (when given) and Print pressed;
    // returns once the dialog has gone.
    void AnswerPrintDialog(const std::string& path, const std::string& pages = {},
                           const std::function<void()>& beforePrint = {})
    {
        const ClientWindow dialog = WaitForWindow("Print", 60s);
        ASSERT_NE(dialog.id, 0u) << "no print dialog opened";
        WaitFor([&] { return desktop.Focused().id == dialog.id; }, 30s);
        run->WaitIdle();
        SaveScreen("print-dialog");
        // The printer list has the focus: Down picks its first printer, and the file button follows it.
        desktop.Key("Down");
        desktop.Key("Tab");
        desktop.Key("Return");
        AnswerFileDialog("Select a filename", path);
        if (!pages.empty())
        {
            // Alt+E chooses the range "Pages:" and gives its box the focus; the pages typed are read
            // back as the text selected in the box, and typed again until they are whole.
            WaitFor([&] { return desktop.Focused().id == dialog.id; }, 30s);
            std::string typed;
            for (int attempt = 0; attempt < 4 && typed != pages; ++attempt)
            {
                desktop.Key("alt+e");
                desktop.Key("ctrl+a");
                desktop.Type(pages);
                desktop.Key("ctrl+a");
                typed = desktop.SelectedText();
            }
            EXPECT_EQ(typed, pages) << "the pages typed into the print dialog's range";
        }
        SaveScreen("print-dialog-to-file");
        if (beforePrint)
            beforePrint();
        desktop.Key("alt+p");
        EXPECT_TRUE(WaitGone("Print", 120s)) << "the print dialog stays";
    }

    // Waits until the file has stood whole (its size unchanged a while, the program idle).
    void WaitUntilWritten(const std::string& path)
    {
        std::uintmax_t size = 0;
        int steady = 0;
        WaitFor(
            [&]
            {
                const std::uintmax_t now = std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0;
                steady = now > 0 && now == size ? steady + 1 : 0;
                size = now;
                return steady >= 10 && run->WaitIdle();
            },
            180s);
    }

    // The panel of the open tool in the left pane (not the resting Welcome or print-layout tool).
    bool OpenToolPanel(MapEntry& panel)
    {
        const std::string main = MainWindow().title;
        for (const MapEntry& entry : run->Map())
            if (entry.top == main && entry.name == "panel" && entry.kind.rfind("Tool", 0) == 0 &&
                entry.kind.size() > 5 && entry.kind.compare(entry.kind.size() - 5, 5, "Panel") == 0 &&
                entry.kind != "ToolWPanel" && entry.kind != "ToolPMPanel" && entry.rect.x < 20 && !entry.rect.Empty())
            {
                panel = entry;
                return true;
            }
        return false;
    }

    // Closes the open tool by the close button at the right end of its pane's caption, just above
    // its panel; false when no tool was open.
    bool CloseToolByItsPane()
    {
        MapEntry panel;
        run->WaitIdle();
        if (!OpenToolPanel(panel))
            return false;
        desktop.Click(panel.rect.x + panel.rect.w - 10, panel.rect.y - 10);
        run->WaitIdle();
        return true;
    }

    // The skinned radio button standing left of its label in the main window.
    void ClickRadio(const std::string& label)
    {
        const std::string main = MainWindow().title;
        const MapEntry text = Entry(label, main);
        for (const MapEntry& entry : run->Map())
            if (entry.top == main && entry.kind == "wxSkinRadiobutton" &&
                entry.rect.x + entry.rect.w <= text.rect.x && entry.rect.y <= text.rect.CentreY() &&
                text.rect.CentreY() <= entry.rect.y + entry.rect.h)
            {
                desktop.Click(entry.rect.CentreX(), entry.rect.CentreY());
                return;
            }
        ADD_FAILURE() << "no radio button left of \"" << label << "\"";
    }

    // The menu item chosen by the pointer, when its menu shows it enabled; false (the menu closed
    // again) when it shows it disabled.
    bool ChooseIfEnabled(const std::string& path)
    {
        const std::string main = MainWindow().title;
        MapEntry title;
        EXPECT_TRUE(run->Find(title, path.substr(0, path.find(" > ")), main, "MenuTitle")) << path;
        desktop.Click(title.rect.CentreX(), title.rect.CentreY());
        MapEntry item;
        EXPECT_TRUE(WaitFor([&] { return run->Find(item, path, main, {}, true) && !item.rect.Empty(); }, 20s))
            << path << " never showed";
        if (item.kind == "MenuItem")
        {
            desktop.Click(item.rect.CentreX(), item.rect.CentreY());
            return true;
        }
        for (int i = 0; i < 4 && !desktop.Popups().empty(); ++i)
        {
            desktop.Key("Escape");
            WaitFor([&] { return desktop.Popups().empty(); }, 2s);
        }
        return false;
    }

    // Drill > Go to Set with the number typed; returns once the set read-out shows it.
    void GoToSet(int set)
    {
        desktop.Key("ctrl+alt+g");
        const ClientWindow goTo = WaitForWindow("Go to Set", 60s);
        ASSERT_NE(goTo.id, 0u) << "Drill > Go to Set opened no window";
        WaitFor([&] { return desktop.Focused().id == goTo.id; }, 30s);
        run->WaitIdle();
        desktop.Key("ctrl+a");
        desktop.Type(std::to_string(set));
        desktop.Key("Return");
        ASSERT_TRUE(WaitGone("Go to Set"));
        ASSERT_TRUE(WaitForReadout("Set: ", "Set: " + std::to_string(set) + " ")) << Readout("Set: ");
    }

    // ---- The drill ----

    // Drill > Add (Ctrl+N) from the drill's one set until it has that many.
    void AddSetsUpTo(int last)
    {
        for (int set = 2; set <= last; ++set)
        {
            desktop.Key("ctrl+n");
            ASSERT_TRUE(WaitForReadout("Set: ", "Set: " + std::to_string(set)));
        }
    }

    // The drill file read by the program's own reader (tremolan_e2e_drills, beside this executable).
    DrillFacts Facts(const std::string& drill)
    {
        const std::string reader =
            (std::filesystem::canonical("/proc/self/exe").parent_path() / "tremolan_e2e_drills").string();
        const std::string output = artifacts + "/facts-" + std::to_string(++factsRead) + ".txt";
        const std::string command = "'" + reader + "' facts '" + drill + "' '" + artifacts + "/facts-scratch' > '" +
                                    output + "' 2> '" + output + ".log'";
        EXPECT_EQ(std::system(command.c_str()), 0) << "the reader could not read " << drill;
        return ParseDrillFacts(ReadText(output));
    }

    // File > Save (Ctrl+S), and the saved drill read back.
    DrillFacts SaveAndRead(const std::string& drill)
    {
        std::error_code error;
        const auto written = std::filesystem::last_write_time(drill, error);
        desktop.Key("ctrl+s");
        EXPECT_TRUE(WaitFor([&] { return std::filesystem::last_write_time(drill, error) != written; }, 60s))
            << "Ctrl+S did not write " << drill;
        run->WaitIdle();
        return Facts(drill);
    }

    // File > Exit by its key; a changed drill's question about saving is answered No.
    void ExitCleanly(bool changed)
    {
        desktop.Key("alt+x");
        if (changed)
        {
            const ClientWindow question = WaitForWindow("Tremolan", 60s);
            ASSERT_NE(question.id, 0u) << "no question about the unsaved drill";
            WaitFor([&] { return desktop.Focused().id == question.id; }, 30s);
            desktop.Key("alt+n");
        }
        EXPECT_EQ(run->WaitForExit(90s), 0) << "the program did not end cleanly";
    }

    // Everybody selected: a click in the field view's corner, then Edit > Select All (Ctrl+A); returns
    // once the information panel counts them.
    void SelectEverybody(int performers)
    {
        const Rect view = FieldView();
        desktop.Click(view.x + view.w - 40, view.y + view.h - 40);
        desktop.Key("ctrl+a");
        const std::string count = "# Selected: " + std::to_string(performers);
        ASSERT_TRUE(WaitForReadout("# Selected: ", count)) << Readout("# Selected: ");
    }

    // ---- The timeline ----

    // The strip as it stands on the screen now, once everything sent so far is handled.
    Image Strip(const std::string& name)
    {
        run->WaitIdle();
        const Image image = desktop.CaptureScreen(StripRect());
        image.SavePpm(artifacts + "/" + std::to_string(++pictures) + "-" + name + ".ppm");
        return image;
    }
    Rect StripRect() { return NthOfKind("Timeline", MainWindow().title).rect; }
    // An event row of the strip's picture.
    static Rect EventRow(const Image& strip, int row)
    {
        return {0, kFirstEventRowY + row * kEventRowHeight, strip.Width(), kEventRowHeight};
    }
    static int MarkPixels(const Image& strip, int row, const std::function<bool(Colour)>& colour)
    {
        return strip.CountWhere(colour, EventRow(strip, row));
    }
    void ToggleEventEditor() { Click("Expand for Event Editor", MainWindow().title); }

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

    // The whole screen, in a picture named for the step.
    void SaveScreen(const std::string& name)
    {
        desktop.CaptureScreen().SavePpm(PicturePath(name));
    }

    // Where the next picture named so goes in the artifacts' folder (numbered in the order taken).
    std::string PicturePath(const std::string& name)
    {
        return artifacts + "/" + std::to_string(++pictures) + "-" + SafeName(name) + ".ppm";
    }

    // A step's name as a part of a file name: the characters a file name cannot hold (or a shell
    // would take apart) made dashes.
    static std::string SafeName(std::string name)
    {
        for (char& c : name)
            if (c == '/' || c == ' ' || c == '>' || c == '\\' || c == ':')
                c = '-';
        return name;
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

    // The trumpets of the wizard's band (the bull pen's row nearest the field) in a picture of the
    // view; a failure when the picture does not show the band's three rows and six trumpets.
    void FindTrumpets(const Image& image, Row& trumpets)
    {
        const std::vector<Row> rows = MarkerRows(image, {0, 0, image.Width(), image.Height()});
        ASSERT_EQ(rows.size(), 3u);
        trumpets = rows[2];
        ASSERT_EQ(trumpets.performers.size(), 6u);
    }

    // How many performers a picture of the view shows on the row's markers.
    static std::size_t PerformersOnRow(const Image& image, const Row& row)
    {
        return Columns(image, Ink, {0, row.markers.top, image.Width(), row.markers.Height()}, 6).size();
    }

    // The middle of the marker of the row's performer n (0 the first), on the screen.
    static std::pair<int, int> MarkerOnScreen(const Rect& view, const Row& row, int n)
    {
        const Band& performer = row.performers[static_cast<std::size_t>(n)];
        return {view.x + (performer.top + performer.bottom) / 2, view.y + (row.markers.top + row.markers.bottom) / 2};
    }

    // The performers of a bull-pen row (as a picture of the view shows it) selected by a rubber
    // band around the row; returns once the information panel counts them.
    void SelectRow(const Rect& view, const Row& row)
    {
        desktop.Drag(view.x + row.performers.front().top - 12, view.y + row.markers.top - 8,
                     view.x + row.performers.back().bottom + 12, view.y + row.labels.bottom + 3);
        const std::string count = "# Selected: " + std::to_string(row.performers.size());
        ASSERT_TRUE(WaitForReadout("# Selected: ", count)) << Readout("# Selected: ");
    }

    // The trumpets (the bull pen's row nearest the field) selected by a rubber band around their
    // row, and the row dragged by its third performer 220 pixels up, well above the bull pen.
    void DragTheTrumpetsUp()
    {
        const Rect view = FieldView();
        Row trumpets;
        ASSERT_NO_FATAL_FAILURE(FindTrumpets(Picture("band"), trumpets));
        ASSERT_NO_FATAL_FAILURE(SelectRow(view, trumpets));
        const auto [pressX, pressY] = MarkerOnScreen(view, trumpets, 2);
        desktop.Drag(pressX, pressY, pressX, pressY - 220, 1, {}, 24);
    }

    // Scrolls the tool panel (a right-button drag over it, upwards) until the control is in sight;
    // a notch of 1 scrolls back towards the panel's top.
    void ScrollToolPanelTo(const std::string& label, int notch = -1)
    {
        const MapEntry panel = NthOfKind("wxSkinSlider", MainWindow().title, 0);
        const auto inSight = [&]
        {
            MapEntry entry;
            return run->Find(entry, label, MainWindow().title) && entry.rect.y >= panel.rect.y &&
                   entry.rect.y + entry.rect.h <= panel.rect.y + panel.rect.h;
        };
        // The wheel turned over the panel's left margin, where no control takes it; each notch is
        // read back once the program has handled it and gone idle.
        MapEntry tool;
        ASSERT_TRUE(OpenToolPanel(tool)) << "no tool panel to scroll";
        run->WaitIdle();
        for (int i = 0; i < 40 && !inSight(); ++i)
        {
            desktop.Wheel(tool.rect.x + 3, panel.rect.y + panel.rect.h / 2, notch);
            run->WaitIdle();
        }
        ASSERT_TRUE(inSight()) << "\"" << label << "\" never came into sight in the tool panel";
    }

    Desktop desktop;
    std::unique_ptr<ProgramRun> run;
    // Values of the program's configuration store for the runs NewRun makes.
    std::vector<std::pair<std::string, std::string>> programSettings;
    // Set by a fixture's constructor: each test keeps its pictures and user's folder in a folder of
    // its own under the artifacts' root (which then holds what the tests share).
    bool folderPerTest = false;
    std::string artifacts;
    std::string home;
    int pictures = 0;
    int factsRead = 0;
};
} // namespace e2e
