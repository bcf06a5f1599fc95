// The dialogs through the keyboard alone, real keys and nothing clicked: the wizard takes the
// keyboard (Return presses the start page's first button), typed text reaches the show's title on
// the next page, and Escape closes the wizard as its Cancel does; File > Export Production opens a
// dialog named for the command, whose heading picture reads so, and which Escape closes. The
// wizard walked page by page: the keyboard's round of each page and what is typed on it.
#include <cctype>
#include <set>

#include "e2e/Session.h"

namespace e2e
{
class DialogKeys : public Session
{
protected:
    DialogKeys() { folderPerTest = true; }

    static std::string Describe(const MapEntry& entry)
    {
        return entry.kind + " \"" + entry.label.substr(0, 40) + "\" at " + std::to_string(entry.rect.x) +
               "," + std::to_string(entry.rect.y) + " (" + std::to_string(entry.rect.w) + "x" +
               std::to_string(entry.rect.h) + ")";
    }

    static bool SameControl(const MapEntry& a, const MapEntry& b)
    {
        return a.kind == b.kind && a.rect == b.rect;
    }

    // A control a user works from the keyboard, enabled and in sight: a text box, a list, a tree, a
    // drop-down choice, the colour button, a skinned button or check box (no label or picture).
    static bool Operable(const MapEntry& entry)
    {
        static const std::set<std::string> kinds = {
            "ZeqTextCtrl",        "wxChoice",      "wxListBox",        "wxTreeCtrl",
            "wxColourButton",     "wxSkinButton",  "myTremolanButton", "myPropertiesButtonHalf",
            "myPropertiesButton", "wxSkinCheckBox"};
        return kinds.count(entry.kind) != 0 && !entry.Disabled() && !entry.rect.Empty();
    }

    // The wizard's control that has the keyboard, once the keys sent so far are handled (an entry
    // with an empty rectangle when none has it).
    MapEntry WizardFocus()
    {
        run->WaitIdle();
        for (const MapEntry& entry : run->Map())
            if (entry.top == kWizard && entry.Focused())
                return entry;
        return {};
    }

    static int DifferentIn(const Image& a, const Image& b, Rect area)
    {
        int count = 0;
        for (int y = std::max(0, area.y); y < std::min({a.Height(), b.Height(), area.y + area.h}); ++y)
            for (int x = std::max(0, area.x); x < std::min({a.Width(), b.Width(), area.x + area.w}); ++x)
            {
                const Colour p = a.At(x, y);
                const Colour q = b.At(x, y);
                count += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
            }
        return count;
    }

    // The page's first control has the keyboard as the page shows: expected is the n-th control of
    // the kind in the wizard.
    void ExpectFirstFocus(const std::string& page, const std::string& kind, int n = 0)
    {
        const MapEntry expected = NthOfKind(kind, kWizard, n);
        EXPECT_TRUE(WaitFor([&] { return SameControl(WizardFocus(), expected); }, 30s))
            << page << ": the keyboard is at " << Describe(WizardFocus()) << ", not at its first control "
            << Describe(expected);
        SaveScreen(page + "-shown");
    }

    // Tab from the control that has the keyboard round to it again: every stop is a control in
    // sight that a user works, whose picture changes as the keyboard comes to it, and every such
    // control of the page is a stop.
    void TabRound(const std::string& page)
    {
        // The pointer off the wizard: nothing is drawn hovered.
        desktop.MoveTo(1, 1);
        const MapEntry first = WizardFocus();
        ASSERT_FALSE(first.rect.Empty()) << page << ": no control has the keyboard";
        std::vector<MapEntry> stops;
        Image before = desktop.CaptureScreen();
        for (int presses = 1;; ++presses)
        {
            ASSERT_LT(presses, 40) << page << ": Tab never came back to " << Describe(first);
            desktop.Key("Tab");
            const MapEntry stop = WizardFocus();
            ASSERT_FALSE(stop.rect.Empty())
                << page << ": Tab " << presses << " gave the keyboard to no window in sight";
            ASSERT_TRUE(Operable(stop)) << page << ": Tab " << presses << " stopped at " << Describe(stop);
            // An empty text box shows the focus by its blinking caret alone: a few blinks are waited for.
            Image now;
            if (!WaitFor([&] { return DifferentIn(before, now = desktop.CaptureScreen(), stop.rect) > 0; },
                         10s))
            {
                now.SavePpm(PicturePath(page + "-no-focus-shown"));
                ADD_FAILURE() << page << ": " << Describe(stop) << " shows nothing of the focus";
            }
            stops.push_back(stop);
            before = now;
            if (SameControl(stop, first))
                break;
        }
        for (const MapEntry& entry : run->Map())
            if (entry.top == kWizard && Operable(entry))
                EXPECT_TRUE(std::any_of(stops.begin(), stops.end(),
                                        [&](const MapEntry& s) { return SameControl(s, entry); }))
                    << page << ": Tab never reaches " << Describe(entry);
    }

    // The release notes of a first start (offline: there are none), closed by Return, which presses
    // their OK; true when they were open.
    bool CloseReleaseNotes()
    {
        const ClientWindow notes = desktop.FindClient("Tremolan", run->Pid());
        if (notes.id == 0)
            return false;
        EXPECT_TRUE(WaitFor([&] { return desktop.Focused().id == notes.id; }, 30s))
            << "the release notes have no focus";
        run->WaitIdle();
        desktop.Key("Return");
        EXPECT_TRUE(WaitGone("Tremolan", 30s)) << "Return did not close the release notes";
        return true;
    }

    // Whether the wizard shows the page with the text (waiting for it).
    bool PageShows(const std::string& text)
    {
        MapEntry entry;
        return run->WaitForEntry(entry, text, kWizard, {}, false, 30s);
    }

    // Tab until the control that has the keyboard is the one wanted; that control.
    MapEntry TabTo(const std::string& page, const std::function<bool(const MapEntry&)>& wanted,
                   const std::string& what)
    {
        MapEntry focus = WizardFocus();
        for (int presses = 0; presses < 40 && !wanted(focus); ++presses)
        {
            desktop.Key("Tab");
            focus = WizardFocus();
        }
        EXPECT_TRUE(wanted(focus)) << page << ": Tab never reaches " << what;
        return focus;
    }

    // Tab until the page's button of that label has the keyboard, and Return presses it.
    void PressByKeyboard(const std::string& page, const std::string& label)
    {
        const MapEntry button = TabTo(
            page, [&](const MapEntry& e) { return e.label == label; }, "\"" + label + "\"");
        ASSERT_EQ(button.label, label);
        desktop.Key("Return");
    }

    // The letters a picture shows, as the character recogniser reads them (light ink on the dark
    // picture, made dark on light and five times its size first: smaller, it takes an i for an l).
    std::string WordsIn(const Image& picture, const std::string& name)
    {
        constexpr int kScale = 5;
        Image page(picture.Width() * kScale, picture.Height() * kScale);
        for (int y = 0; y < page.Height(); ++y)
            for (int x = 0; x < page.Width(); ++x)
            {
                const Colour c = picture.At(x / kScale, y / kScale);
                page.Set(x, y, Colour{255 - c.r, 255 - c.g, 255 - c.b});
            }
        const std::string path = PicturePath(name);
        page.SavePpm(path);
        // Its letters only, in lower case: the recogniser's spacing and capitals vary.
        std::string letters;
        for (const char c : RunCommand("gocr -i '" + path + "' 2>/dev/null"))
            if (std::isalpha(static_cast<unsigned char>(c)))
                letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return letters;
    }
};

TEST_F(DialogKeys, TheWizardAndTheExportDialogTakeTheKeyboardAndEscapeClosesThem)
{
    // A web service that never answers: no release notes come between the keys and the wizard.
    run = NewRun();
    run->SetWebServiceSilent(true);
    ASSERT_TRUE(run->Start());
    const ClientWindow wizard = WaitForWindow(kWizard);
    ASSERT_NE(wizard.id, 0u) << "the wizard did not open";
    ASSERT_TRUE(WaitFor([&] { return desktop.Focused().id == wizard.id; }, 30s)) << "the wizard has no focus";
    run->WaitIdle();
    SaveScreen("wizard-start-page");

    desktop.Key("Return");
    MapEntry heading;
    ASSERT_TRUE(run->WaitForEntry(heading, "Show Info", kWizard, {}, false, 30s))
        << "Return started no new show";
    run->WaitIdle();
    desktop.Type("Fall Show");
    const auto titleHolds = [&]
    {
        run->WaitIdle();
        MapEntry title;
        return run->Find(title, "Fall Show", kWizard, "ZeqTextCtrl");
    };
    EXPECT_TRUE(WaitFor(titleHolds, 30s)) << "the typed title did not reach the wizard";
    SaveScreen("wizard-show-info");
    desktop.Key("Escape");
    ASSERT_TRUE(WaitGone(kWizard, 30s)) << "Escape did not close the wizard";
    EXPECT_EQ(MainWindow().title, std::string(kMainPrefix) + "New Drill");

    ASSERT_TRUE(WaitFor([&] { return desktop.Focused().id == MainWindow().id; }, 30s));
    desktop.Key("ctrl+e");
    const ClientWindow exportDialog = WaitForWindow("Export Production", 30s);
    ASSERT_NE(exportDialog.id, 0u) << "no window named \"Export Production\"";
    MapEntry list;
    EXPECT_TRUE(run->WaitForEntry(list, "Select Items to Export", "Export Production", {}, false, 30s))
        << "the window map does not name the dialog";
    ASSERT_TRUE(WaitFor([&] { return desktop.Focused().id == exportDialog.id; }, 30s))
        << "the export dialog has no focus";
    run->WaitIdle();
    SaveScreen("export-production");
    // The heading is a picture: its words as a reader sees them.
    MapEntry picture;
    ASSERT_TRUE(run->Find(picture, "", "Export Production", "wxStaticBitmap"))
        << "the dialog shows no heading picture";
    const std::string words = WordsIn(desktop.CaptureScreen(picture.rect), "export-heading");
    EXPECT_NE(words.find("exportproduction"), std::string::npos) << "the heading reads: " << words;
    desktop.Key("Escape");
    EXPECT_TRUE(WaitGone("Export Production", 30s)) << "Escape did not close the export dialog";
    ExitCleanly(false);
}

// The wizard walked through by the keyboard alone, page by page: each page gives the keyboard to
// its first control as it shows, and one round of Tab on it stops only at controls a user works,
// each showing the focus, and at all of them (labels, empty or hidden windows and skinned windows
// that draw no focus took stops of their own, and the Notes box was reached only after four unseen
// stops). What is typed on Show Info reaches the show file saved after the wizard and the Show
// Manager, the Notes' two lines too (typed after one Tab from Drill Writer, they went to a label).
TEST_F(DialogKeys, TheWizardsKeyboardReachesEveryFieldOfEveryPageAndShowsWhereItIs)
{
    // Offline: the release notes (there are none) and the wizard come one at a time, whichever first.
    run = NewRun();
    ASSERT_TRUE(run->Start());
    bool notesSeen = false;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            notesSeen = CloseReleaseNotes() || notesSeen;
            return desktop.FindClient(kWizard, run->Pid()).id != 0;
        },
        90s))
        << "the wizard did not open";
    const ClientWindow wizard = WaitForWindow(kWizard);
    ASSERT_TRUE(WaitFor([&] { return desktop.Focused().id == wizard.id; }, 30s)) << "the wizard has no focus";

    ExpectFirstFocus("start", "myTremolanButton");
    ASSERT_NO_FATAL_FAILURE(TabRound("start"));
    // The auto-open box turns on by the space bar and back off: it shows the tick, then its look
    // before (but for the faint corners of its focus frame's dots).
    const auto isCheckBox = [](const MapEntry& e) { return e.kind == "wxSkinCheckBox"; };
    const MapEntry box = TabTo("start", isCheckBox, "the auto-open box");
    ASSERT_TRUE(isCheckBox(box));
    const Image off = desktop.CaptureScreen(box.rect);
    desktop.Key("space");
    EXPECT_TRUE(WaitFor([&] { return desktop.CaptureScreen(box.rect).CountDifferent(off, 40) > 10; }, 30s))
        << "Space did not tick the auto-open box";
    desktop.Key("space");
    EXPECT_TRUE(WaitFor([&] { return desktop.CaptureScreen(box.rect).CountDifferent(off, 40) == 0; }, 30s))
        << "Space did not clear the auto-open box";
    const MapEntry start = NthOfKind("myTremolanButton", kWizard);
    TabTo(
        "start", [&](const MapEntry& e) { return SameControl(e, start); }, "Start a New Show");
    desktop.Key("Return");

    // The typing of a page, after its round of Tab: Show Info's four boxes in turn (the notes after
    // one Tab from Drill Writer, in two lines), the first preset ensemble (Down on the presets).
    const auto typeShowInfo = [&]
    {
        for (const char* text : {"Fall Show", "Central Band", "Pat Writer"})
        {
            desktop.Type(text);
            desktop.Key("Tab");
        }
        desktop.Type("Opener in C");
        desktop.Key("Return");
        desktop.Type("Closer in F");
        MapEntry notes;
        EXPECT_TRUE(run->WaitForEntry(notes, "Opener in C Closer in F", kWizard, "ZeqTextCtrl", false, 30s))
            << "the notes typed after Drill Writer are not in the Notes box";
        SaveScreen("show-info-typed");
    };
    const auto choosePreset = [&]
    {
        desktop.Key("Down");
        EXPECT_TRUE(WaitFor([&] { return !NthOfKind("wxListBox", kWizard).label.empty(); }, 30s))
            << "the preset chosen by the keyboard put no section into the ensemble";
    };
    // Each page after the start: a text it shows, the kind of its first control, its typing and the
    // button that goes on.
    const struct
    {
        const char* page;
        const char* shows;
        const char* firstKind;
        std::function<void()> typing;
        const char* forward;
    } pages[] = {
        {"show-info", "Show Info", "ZeqTextCtrl", typeShowInfo, "Next >"},
        {"productions", "Number of Productions in Show", "ZeqTextCtrl", {}, "Next >"},
        {"ensemble", "Ensemble Presets:", "wxChoice", choosePreset, "Next >"},
        {"wardrobe", "Select Attire", "wxListBox", {}, "Next >"},
        {"canvas", "Size of Area in feet:", "wxChoice", {}, "Finish"},
    };
    for (const auto& step : pages)
    {
        ASSERT_TRUE(PageShows(step.shows)) << "the " << step.page << " page did not come";
        ExpectFirstFocus(step.page, step.firstKind);
        ASSERT_NO_FATAL_FAILURE(TabRound(step.page));
        if (step.typing)
            step.typing();
        ASSERT_NO_FATAL_FAILURE(PressByKeyboard(step.page, step.forward));
    }
    ASSERT_TRUE(WaitGone(kWizard, 60s)) << "Finish did not end the wizard";
    if (!notesSeen)
    {
        ASSERT_NE(WaitForWindow("Tremolan").id, 0u) << "the release notes never came";
        ASSERT_TRUE(CloseReleaseNotes());
    }
    ASSERT_TRUE(WaitFor([&] { return desktop.Focused().id == MainWindow().id; }, 30s))
        << "the main window has no focus";

    // The show file saved with the drill holds what was typed, the notes' line break as the file
    // keeps it.
    SaveDrillAs("KeyboardShow");
    const std::string drills = run->DocumentsFolder() + "/Drills";
    std::string show;
    for (const auto& file : std::filesystem::directory_iterator(drills))
        if (file.path().extension() == ".Zeq")
            show = ReadText(file.path().string());
    ASSERT_FALSE(show.empty()) << "no show file in " << drills;
    for (const std::string typed : {"Fall Show", "Central Band", "Pat Writer",
                                    "Opener in C\x0f"
                                    "Closer in F"})
        EXPECT_NE(show.find(typed), std::string::npos) << "the show file lacks \"" << typed << "\"";

    // The Show Manager (Ctrl+1) shows the notes.
    desktop.Key("ctrl+1");
    MapEntry managerNotes;
    EXPECT_TRUE(run->WaitForEntry(managerNotes, "Opener in C Closer in F", MainWindow().title, "ZeqTextCtrl",
                                  false, 60s))
        << "the Show Manager does not show the notes";
    SaveScreen("show-manager");
    ExitCleanly(false);
}
} // namespace e2e
