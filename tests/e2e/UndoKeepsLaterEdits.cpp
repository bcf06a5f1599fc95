// An undo takes back its own step and nothing more, through the real windows: a set deleted, then
// edits that record no undo step of their own made to the set before it (the step timing of
// Performance Detail, labels turned by the label tool's arrows and a label dragged on the print
// page), then Edit > Undo: the set is back and the edits are still there, in the saved drill. So
// are performers added since with the Add Performer tool, and a row of them added where a row
// dragged out of the bull pen stood stands there again once the drag is undone and redone, or once
// that row's performers are deleted after the undo, whatever moves of the new row came between.
// And a lower-body angle typed in Performance Detail, undone: every set starts as it did.
#include "e2e/DrillFacts.h"
#include "e2e/Session.h"

namespace e2e
{
namespace
{
// The set the performers are edited in, and the step multiplier "Double Time" gives them.
constexpr int kEditedSet = 2;
constexpr float kDoubleTime = 2.0f;
constexpr std::size_t kSelected = 4;

// Everything the saved drill holds equals the case drill's, but for the step multiplier and the
// label of the selected performers in the edited set: those hold the edits.
void ExpectTheDrillWithOnlyTheEdits(const DrillFacts& original, const DrillFacts& saved)
{
    EXPECT_TRUE(saved.sets == original.sets) << saved.sets.size() << " sets saved, " << original.sets.size()
                                             << " in the case drill";
    EXPECT_EQ(saved.performers.size(), original.performers.size());
    std::size_t edited = 0;
    std::ostringstream changed;
    int changes = 0;
    for (const auto& [at, was] : original.performers)
    {
        const auto found = saved.performers.find(at);
        const auto& [name, set, subset] = at;
        const std::string where = "performer " + name + " in set " + std::to_string(set) + "." + std::to_string(subset);
        if (found == saved.performers.end())
        {
            ADD_FAILURE() << where << " is missing";
            continue;
        }
        PerformerFacts now = found->second;
        if (set == kEditedSet && now.stepMultiplier == kDoubleTime)
        {
            ++edited;
            EXPECT_NE(was.stepMultiplier, kDoubleTime) << where;
            EXPECT_TRUE(now.labelX != was.labelX || now.labelY != was.labelY || now.labelLength != was.labelLength)
                << where << ": its label is where the case drill had it";
            now.stepMultiplier = was.stepMultiplier;
            now.labelX = was.labelX;
            now.labelY = was.labelY;
            now.labelLength = was.labelLength;
        }
        if (!(now == was) && changes++ < 5)
            changed << "\n  " << where << ": " << found->second << "; the case drill has " << was;
    }
    EXPECT_EQ(edited, kSelected) << "the selected performers' step multiplier in set " << kEditedSet
                                 << " is not the one given since the Delete";
    EXPECT_EQ(changes, 0) << "changed beyond the edits:" << changed.str();
}
} // namespace

class UndoKeepsLaterEdits : public Session
{
protected:
    UndoKeepsLaterEdits() { folderPerTest = true; }

    void SaveAndCheck(const std::string& drill, const DrillFacts& original)
    {
        ExpectTheDrillWithOnlyTheEdits(original, SaveAndRead(drill));
    }

    // The performers on the bull pen's row nearest the field (the trumpets' place), as a picture
    // shows them: the view itself may have moved since the first picture.
    std::size_t OnTheTrumpetsPlace(const Image& image)
    {
        const std::vector<Row> found = MarkerRows(image, {0, 0, image.Width(), image.Height()});
        return found.empty() ? std::size_t {0} : found.back().performers.size();
    }

    // A click where nobody stands leaves nobody selected, and the keys go to the field.
    void ClickWhereNobodyStands()
    {
        const Rect view = FieldView();
        desktop.Click(view.x + view.w - 40, view.y + view.h - 40);
    }

    // The trumpets' row dragged well above the bull pen, then three performers added with the Add
    // Performer tool: their row takes the place the trumpets left. `added`: the drill saved then.
    void AddARowWhereTheTrumpetsStood(const std::string& drill, DrillFacts& added)
    {
        ASSERT_NO_FATAL_FAILURE(DragTheTrumpetsUp());
        EXPECT_EQ(OnTheTrumpetsPlace(Picture("dragged")), 4u)
            << "the trumpets did not leave their row: the mellophones' is nearest";
        ASSERT_NO_FATAL_FAILURE(AddThreePerformers());
        ASSERT_TRUE(CloseToolByItsPane());
        ClickWhereNobodyStands();
        EXPECT_EQ(OnTheTrumpetsPlace(Picture("row-added")), 3u) << "the new row does not stand where the trumpets stood";
        added = SaveAndRead(drill);
        ASSERT_EQ(added.performers.size(), 15u);
    }

    // The set read-outs after an undo (6 sets, set 2 of 8 counts) or a redo of the Delete (set 2
    // of 16 counts, running on into what was set 4).
    void ExpectSets(bool deleted)
    {
        if (!deleted)
            ASSERT_NO_FATAL_FAILURE(GoToSet(6));
        ASSERT_NO_FATAL_FAILURE(GoToSet(kEditedSet));
        EXPECT_TRUE(WaitForReadout("Set: ", deleted ? "Count: 0/16" : "Count: 0/8")) << Readout("Set: ");
    }

    // The case drill copied to the user's drills and opened by Ctrl+O (its facts as written).
    void OpenTheCaseDrill(std::string& drill, DrillFacts& original)
    {
        const std::string drills = home + "/Tremolan/Drills";
        std::filesystem::create_directories(drills);
        const std::string cases = std::string(TREMOLAN_TEST_DIR) + "/undo/drills/";
        for (const char* file : {"rich.drl", "rich.Zeq"})
            std::filesystem::copy_file(cases + file, drills + "/" + file);
        drill = drills + "/rich.drl";
        original = Facts(cases + "rich.drl");
        ASSERT_EQ(original.sets.size(), 6u) << "the case drill could not be read";
        ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());

        desktop.Key("ctrl+o");
        AnswerFileDialog("Choose a file to open", drill);
        // The drill names its show and music where they were made, so opening it asks: about the
        // music, which is nowhere (left unfound), and about the show found beside the drill (taken).
        // The questions are the program's windows other than the main window.
        const auto question = [&]
        {
            for (const ClientWindow& client : desktop.Clients())
                if (client.viewable && client.pid == run->Pid() && !StartsWith(client.title, kMainPrefix))
                    return client;
            return ClientWindow();
        };
        for (int box = 0; box < 4; ++box)
        {
            ClientWindow asked;
            ASSERT_TRUE(WaitFor(
                [&]
                {
                    asked = question();
                    return asked.id != 0 || MainWindow().title == "Tremolan ~ rich.drl";
                },
                60s))
                << MainWindow().title;
            if (asked.id == 0)
                break;
            WaitFor([&] { return desktop.Focused().id == asked.id; }, 30s);
            run->WaitIdle();
            SaveScreen("question-" + std::to_string(box));
            // "Tremolan" asks whether to take the show file found beside the drill; the others offer
            // to look for a missing file.
            desktop.Key(asked.title == "Tremolan" ? "alt+y" : "alt+n");
            ASSERT_TRUE(WaitGone(asked.title, 30s));
        }
        ASSERT_TRUE(WaitFor([&] { return MainWindow().title == "Tremolan ~ rich.drl"; }, 60s)) << MainWindow().title;
        run->WaitIdle();
        SaveScreen("opened");
    }

    // Performer > Add Performer (Ctrl+2): the first instrument of the first section, three of them;
    // returns once the information panel counts the three new performers selected.
    void AddThreePerformers()
    {
        const std::string main = MainWindow().title;
        desktop.Key("ctrl+2");
        MapEntry toolPanel;
        ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(toolPanel) && toolPanel.kind == "ToolNPPanel"; }, 60s))
            << "Ctrl+2 did not open the Add Performer tool";
        // The tree's first section opened by its expander left of its name, then the first group in
        // it, and the first instrument of that group chosen.
        for (int level = 0; level < 2; ++level)
        {
            const MapEntry item = NthOfKind("TreeItem", main, level);
            ASSERT_FALSE(item.rect.w == 0) << "the tool shows no performer types at level " << level;
            const int shown = static_cast<int>(run->Map().size());
            desktop.Click(item.rect.x - 14, item.rect.CentreY());
            ASSERT_TRUE(WaitFor([&] { return static_cast<int>(run->Map().size()) > shown; }, 30s))
                << "\"" << item.label << "\" did not open";
        }
        const MapEntry instrument = NthOfKind("TreeItem", main, 2);
        desktop.Click(instrument.rect.CentreX(), instrument.rect.CentreY());
        run->WaitIdle();
        SaveScreen("type-chosen");
        MapEntry add;
        ASSERT_TRUE(WaitFor(
            [&]
            {
                add = Entry("Add", main);
                return !add.Disabled();
            },
            30s))
            << "no performer type chosen: Add stays disabled; the tree shows" <<
            [&]
            {
                std::string items;
                for (const MapEntry& entry : run->Map())
                    if (entry.kind == "TreeItem")
                        items += " \"" + entry.label + "\"";
                return items;
            }();
        const MapEntry amount = NthOfKind("mySpinCtrl", main, 0);
        desktop.Click(amount.rect.x + std::min(20, amount.rect.w / 2), amount.rect.CentreY());
        desktop.Key("ctrl+a");
        desktop.Type("3");
        desktop.Key("Return");
        run->WaitIdle();
        desktop.Click(add.rect.CentreX(), add.rect.CentreY());
        ASSERT_TRUE(WaitForReadout("# Selected: ", "# Selected: 3")) << Readout("# Selected: ");
        SaveScreen("added");
    }
};

TEST_F(UndoKeepsLaterEdits, AnUndoneDeleteLeavesTheEditsMadeSinceToTheSetBeforeIt)
{
    std::string drill;
    DrillFacts original;
    ASSERT_NO_FATAL_FAILURE(OpenTheCaseDrill(drill, original));
    ASSERT_NO_FATAL_FAILURE(GoToSet(3));
    SaveScreen("set-3");
    // Drill > Delete: set 2 runs on into what was set 4.
    desktop.Key("ctrl+j");
    run->WaitIdle();
    SaveScreen("deleted");
    ASSERT_NO_FATAL_FAILURE(ExpectSets(true));
    const Rect view = FieldView();
    const Image set2 = Picture("set-2");
    // The line of performers along the front of the field: the lowest row of marker ink, each
    // marker a cross whose legs end on that row.
    int bottom = -1;
    for (int y = set2.Height() - 1; y > set2.Height() / 2 && bottom < 0; --y)
        if (set2.CountWhere(Ink, {0, y, set2.Width(), 1}) >= 20)
            bottom = y;
    ASSERT_GT(bottom, 0) << "no line of performers in set 2";
    const std::vector<Band> markers = Columns(set2, Ink, {0, bottom - 4, set2.Width(), 5}, 5);
    ASSERT_GE(markers.size(), 20u);
    desktop.Drag(view.x + markers[0].top - 8, view.y + bottom + 12, view.x + markers[3].bottom + 4,
                 view.y + bottom - 14);
    ASSERT_TRUE(WaitForReadout("# Selected: ", "# Selected: 4")) << Readout("# Selected: ");
    SaveScreen("selected");

    desktop.Key("ctrl+shift+1");
    MapEntry toolPanel;
    ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(toolPanel) && toolPanel.kind == "ToolPDPanel"; }, 60s))
        << "Ctrl+Shift+1 did not open the Performance Detail tool";
    ScrollToolPanelTo("Double Time");
    ClickRadio("Double Time");
    run->WaitIdle();
    SaveScreen("double-time");

    desktop.Key("ctrl+3");
    ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(toolPanel) && toolPanel.kind == "ToolPLPanel"; }, 60s))
        << "Ctrl+3 did not open the label tool";
    const MapEntry down = NthOfKind("myButtonArrow", MainWindow().title, 6);
    desktop.Click(down.rect.CentreX(), down.rect.CentreY());
    run->WaitIdle();
    SaveScreen("labels-turned-down");

    // The print page: the selected performers ringed in red inside the page's red frame, their
    // labels now beneath them. The first one's label is pressed at its centre and dragged off.
    desktop.Key("F4");
    const MapEntry page = Entry("DrillPanel", MainWindow().title, "DrillPanel", true);
    run->WaitIdle();
    const Image before = desktop.CaptureScreen(page.rect);
    SaveScreen("print-page");
    const auto frameRed = [](Colour c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    const Rect frame = before.BoundsWhere(frameRed, {30, 0, before.Width() - 30, before.Height()});
    ASSERT_FALSE(frame.Empty()) << "no frame on the print page";
    const Rect inside{frame.x + 4, frame.y + 4, frame.w - 8, frame.h - 8};
    const Rect ringed = before.BoundsWhere(SelectedRed, inside);
    ASSERT_FALSE(ringed.Empty()) << "no selected performer on the print page";
    const std::vector<Band> rings = Columns(before, SelectedRed, ringed, 2);
    ASSERT_EQ(rings.size(), 4u) << "the print page does not ring the four selected performers";
    const int ringX = (rings[0].top + rings[0].bottom) / 2;
    const int ringY = ringed.CentreY();
    const std::vector<Band> label = Bands(before, Ink, {ringX - 5, ringY + 6, 11, 24}, 1);
    ASSERT_FALSE(label.empty()) << "no label beneath the first selected performer";
    const int labelY = (label[0].top + label[0].bottom) / 2;
    const int moveX = 30;
    const int moveY = 36;
    const Rect landing{ringX + moveX - 6, labelY + moveY - 4, 13, 9};
    EXPECT_EQ(before.CountWhere(Ink, landing), 0) << "the label's landing place is not clear";
    const std::size_t logBeforeDrag = run->LogText().size();
    desktop.Drag(page.rect.x + ringX, page.rect.y + labelY, page.rect.x + ringX + moveX, page.rect.y + labelY + moveY);
    run->WaitIdle();
    const Image dragged = desktop.CaptureScreen(page.rect);
    SaveScreen("label-dragged");
    EXPECT_GT(dragged.CountWhere(Ink, landing), 5) << "the label is not where the drag let go";
    // The page logs no line for the pointer's moves: of its own lines, only the press's focus ones.
    const std::string dragLog = run->LogText().substr(logBeforeDrag);
    std::istringstream dragLines(dragLog);
    int pageLines = 0;
    for (std::string line; std::getline(dragLines, line);)
        pageLines += line.find("DrillPanel::") != std::string::npos && line.find("SetFocus()") == std::string::npos;
    EXPECT_EQ(pageLines, 0) << "the drag on the print page wrote:\n" << dragLog;

    // Edit > Undo takes the Delete back: set 3 is there again, and set 2 has its 8 counts.
    desktop.Key("ctrl+z");
    run->WaitIdle();
    SaveScreen("undone");
    ASSERT_NO_FATAL_FAILURE(ExpectSets(false));
    SaveScreen("undone-set-2");
    EXPECT_GT(desktop.CaptureScreen(page.rect).CountWhere(Ink, landing), 5) << "the dragged label went back";
    // Back in the field view (the page's notes box has the keys), Performance Detail opened by its
    // toolbar button shows the selected performers' step multiplier in set 2 as given.
    const std::string main = MainWindow().title;
    Click("2D Mode", main, "wxBitmapToggleButton");
    run->WaitIdle();
    Click("Performance Detail (Events)", main, "wxBitmapButton");
    ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(toolPanel) && toolPanel.kind == "ToolPDPanel"; }, 60s))
        << "the toolbar button did not open the Performance Detail tool";
    ScrollToolPanelTo("Double Time");
    MapEntry multiplier;
    EXPECT_TRUE(run->WaitForEntry(multiplier, "2.00", main, {}, false, 10s))
        << "Performance Detail does not show the step multiplier 2.00";
    SaveScreen("undone-performance-detail");
    {
        SCOPED_TRACE("saved after the undo");
        SaveAndCheck(drill, original);
    }

    // Redone and undone again, the same.
    desktop.Key("ctrl+y");
    ASSERT_NO_FATAL_FAILURE(ExpectSets(true));
    SaveScreen("redone");
    desktop.Key("ctrl+z");
    ASSERT_NO_FATAL_FAILURE(ExpectSets(false));
    SaveScreen("undone-again");
    {
        SCOPED_TRACE("saved after the redo and a second undo");
        SaveAndCheck(drill, original);
    }

    desktop.Key("alt+x");
    EXPECT_EQ(run->WaitForExit(90s), 0) << "the program did not end cleanly";
}

// Performers added with the Add Performer tool after a Delete stay through its undo and redo: the
// sets come back as they were, everybody else's records with them, and the new performers stand on
// their bull-pen dots in every set, also in the set the undo makes again, with the step timing
// given them since in the set it was given in.
TEST_F(UndoKeepsLaterEdits, PerformersAddedSinceADeleteStayThroughItsUndoAndRedo)
{
    std::string drill;
    DrillFacts original;
    ASSERT_NO_FATAL_FAILURE(OpenTheCaseDrill(drill, original));
    // Drill > Delete at set 5: the last set, 6, becomes set 5.
    ASSERT_NO_FATAL_FAILURE(GoToSet(5));
    desktop.Key("ctrl+j");
    run->WaitIdle();
    ASSERT_TRUE(WaitFor([&] { return Readout("Set: ").find("Set: 5") != std::string::npos; }, 30s))
        << Readout("Set: ");
    SaveScreen("deleted");

    // Performer > Add Performer: three of them.
    ASSERT_NO_FATAL_FAILURE(AddThreePerformers());
    const std::string main = MainWindow().title;
    MapEntry toolPanel;

    // The new performers, still selected, step Double Time in what is now set 5 (the case drill's
    // set 6).
    ASSERT_NO_FATAL_FAILURE(GoToSet(5));
    Click("Performance Detail (Events)", main, "wxBitmapButton");
    ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(toolPanel) && toolPanel.kind == "ToolPDPanel"; }, 60s))
        << "the toolbar button did not open the Performance Detail tool";
    ScrollToolPanelTo("Double Time");
    ClickRadio("Double Time");
    run->WaitIdle();
    SaveScreen("double-time");

    // Edit > Undo: set 6 is there again.
    const auto expectSixSets = [&]
    {
        ASSERT_NO_FATAL_FAILURE(GoToSet(6));
        EXPECT_TRUE(WaitFor([&] { return Readout("Set: ").find("Set: 6") != std::string::npos; }, 30s))
            << Readout("Set: ");
    };
    desktop.Key("ctrl+z");
    run->WaitIdle();
    ASSERT_NO_FATAL_FAILURE(expectSixSets());
    SaveScreen("undone");

    // Everybody of the case drill as the case drill has them; three more, each on one dot in every
    // set of the drill.
    const auto expectTheCaseDrillAndTheNewPerformers = [&](const DrillFacts& saved)
    {
        EXPECT_TRUE(saved.sets == original.sets) << saved.sets.size() << " sets saved";
        std::map<std::string, std::vector<PerformerFacts>> added;
        int changed = 0;
        for (const auto& [at, facts] : saved.performers)
        {
            const auto found = original.performers.find(at);
            if (found == original.performers.end())
                added[std::get<0>(at)].push_back(facts);
            else if (!(found->second == facts) && changed++ < 5)
                ADD_FAILURE() << "performer " << std::get<0>(at) << " in set " << std::get<1>(at) << " is " << facts
                              << "; the case drill has " << found->second;
        }
        EXPECT_EQ(saved.performers.size() - original.performers.size(), added.size() * original.sets.size());
        EXPECT_EQ(added.size(), 3u) << "the new performers are not all there";
        for (const auto& [name, sets] : added)
        {
            EXPECT_EQ(sets.size(), original.sets.size()) << "performer " << name << " is not in every set";
            for (size_t set = 1; set <= sets.size(); ++set)
            {
                const PerformerFacts& facts = sets[set - 1];
                EXPECT_TRUE(facts.x == sets.front().x && facts.y == sets.front().y) << "performer " << name
                                                                                      << " moves: " << facts;
                EXPECT_EQ(facts.stepMultiplier, set == 6 ? kDoubleTime : 1.0f)
                    << "performer " << name << " in set " << set;
            }
        }
    };
    {
        SCOPED_TRACE("saved after the undo");
        expectTheCaseDrillAndTheNewPerformers(SaveAndRead(drill));
    }

    desktop.Key("ctrl+y");
    run->WaitIdle();
    SaveScreen("redone");
    desktop.Key("ctrl+z");
    run->WaitIdle();
    ASSERT_NO_FATAL_FAILURE(expectSixSets());
    SaveScreen("undone-again");
    {
        SCOPED_TRACE("saved after the redo and a second undo");
        expectTheCaseDrillAndTheNewPerformers(SaveAndRead(drill));
    }

    desktop.Key("alt+x");
    EXPECT_EQ(run->WaitForExit(90s), 0) << "the program did not end cleanly";
}

// Performance Detail's lower-body angle typed for everybody at the start of set 2 carries into the
// sets after it; Edit > Undo gives every set the angles it started with, in the saved drill.
TEST_F(UndoKeepsLaterEdits, AnUndoneLowerBodyAngleGivesTheLaterSetsTheirStartsBack)
{
    std::string drill;
    DrillFacts original;
    ASSERT_NO_FATAL_FAILURE(OpenTheCaseDrill(drill, original));
    ASSERT_FALSE(original.starts.empty()) << "the reader printed no starts";
    ASSERT_NO_FATAL_FAILURE(GoToSet(2));
    desktop.Key("ctrl+a");
    run->WaitIdle();
    desktop.Key("ctrl+shift+1");
    MapEntry toolPanel;
    ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(toolPanel) && toolPanel.kind == "ToolPDPanel"; }, 60s))
        << "Ctrl+Shift+1 did not open the Performance Detail tool";
    // The panel's second spin control is the lower body's rotation (the map shows no value for a
    // spin control: the saved drill tells what was typed).
    const MapEntry lower = NthOfKind("mySpinCtrl", MainWindow().title, 1);
    desktop.Click(lower.rect.x + std::min(20, lower.rect.w / 2), lower.rect.CentreY());
    desktop.Key("ctrl+a");
    desktop.Type("135");
    desktop.Key("Return");
    run->WaitIdle();
    SaveScreen("lower-body-135");

    const DrillFacts typed = SaveAndRead(drill);
    int carried = 0;
    for (const auto& [at, angles] : typed.starts)
        if (at.second > 2 && angles.second == 135.0f)
            ++carried;
    ASSERT_GT(carried, 0) << "the angle typed reached no later set";

    desktop.Key("ctrl+z");
    run->WaitIdle();
    SaveScreen("undone");
    const DrillFacts undone = SaveAndRead(drill);
    EXPECT_EQ(undone.starts.size(), original.starts.size());
    int changed = 0;
    for (const auto& [at, angles] : original.starts)
    {
        const auto found = undone.starts.find(at);
        if (found == undone.starts.end() || found->second != angles)
            if (changed++ < 5)
                ADD_FAILURE() << "performer " << at.first << " starts set " << at.second << " with "
                              << (found == undone.starts.end() ? -1.0f : found->second.second)
                              << " for the lower body; the case drill has " << angles.second;
    }
    EXPECT_EQ(changed, 0);
}

// The trumpets' row dragged out of the bull pen, then three performers added: their row takes the
// place the trumpets left. Edit > Undo brings the trumpets back to their place and the new row
// stands at another place behind the field; Edit > Redo takes the trumpets out again, and the new
// row stands where it was added: on the screen and in the saved drill.
TEST_F(UndoKeepsLaterEdits, ARowAddedWhereADraggedRowStoodIsThereAgainAfterTheDragsUndoAndRedo)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    const std::string drill = SaveDrillAs("rows");
    const DrillFacts band = Facts(drill);
    ASSERT_EQ(band.performers.size(), 12u) << "the wizard's band of twelve in one set";

    DrillFacts added;
    ASSERT_NO_FATAL_FAILURE(AddARowWhereTheTrumpetsStood(drill, added));

    desktop.Key("ctrl+z");
    EXPECT_EQ(OnTheTrumpetsPlace(Picture("drag-undone")), 6u) << "the undo did not bring the trumpets back to their row";
    const DrillFacts undone = SaveAndRead(drill);
    ASSERT_EQ(undone.performers.size(), 15u);
    for (const auto& [at, facts] : undone.performers)
    {
        const auto was = band.performers.find(at);
        if (was != band.performers.end())
            EXPECT_EQ(facts, was->second) << "performer " << std::get<0>(at) << " after the undo";
        else
            EXPECT_NE(facts.y, added.performers.at(at).y) << "new performer " << std::get<0>(at)
                                                          << " stands on the trumpets' row";
    }

    desktop.Key("ctrl+y");
    EXPECT_EQ(OnTheTrumpetsPlace(Picture("drag-redone")), 3u) << "the new row is not back where it was added";
    const DrillFacts redone = SaveAndRead(drill);
    EXPECT_TRUE(redone.performers == added.performers) << "the redo did not give back the drill it left";
    for (const auto& [at, facts] : added.performers)
        if (redone.performers.count(at) && !(redone.performers.at(at) == facts))
            ADD_FAILURE() << "performer " << std::get<0>(at) << " is " << redone.performers.at(at) << ", was " << facts;

    ExitCleanly(false);
}

// The same new row, moved off the trumpets' place by the drag's undo, dragged out of the bull pen
// and that drag undone: it stands where the first undo moved it. Performer > Delete Selected
// Performer (the Delete key) then takes the trumpets away, from every drill of the history, and the
// new row stands on their place again: on the screen and in the saved drill.
TEST_F(UndoKeepsLaterEdits, ARowMovedForTheTrumpetsGoesBackToTheirPlaceOnceTheyAreDeleted)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    const std::string drill = SaveDrillAs("rows-deleted");
    const Rect view = FieldView();
    const auto rowsOf = [&](const Image& image) { return MarkerRows(image, {0, 0, image.Width(), image.Height()}); };
    DrillFacts added;
    ASSERT_NO_FATAL_FAILURE(AddARowWhereTheTrumpetsStood(drill, added));

    desktop.Key("ctrl+z");
    const Image undone = Picture("drag-undone");
    ASSERT_EQ(OnTheTrumpetsPlace(undone), 6u) << "the undo did not bring the trumpets back to their row";
    // The new row, the bull pen's row of three, selected by a rubber band and dragged up out of the
    // bull pen by its middle performer; then that drag undone.
    Row newRow;
    for (const Row& row : rowsOf(undone))
        if (row.performers.size() == 3)
            newRow = row;
    ASSERT_EQ(newRow.performers.size(), 3u) << "no row of three in the bull pen after the undo";
    ASSERT_NO_FATAL_FAILURE(SelectRow(view, newRow));
    const auto [pressX, pressY] = MarkerOnScreen(view, newRow, 1);
    desktop.Drag(pressX, pressY, pressX, pressY - 100, 1, {}, 24);
    // The selection hides the markers.
    ClickWhereNobodyStands();
    EXPECT_LT(rowsOf(Picture("new-row-dragged")).front().markers.top, newRow.markers.top) << "the new row did not move up";
    desktop.Key("ctrl+z");
    ClickWhereNobodyStands();
    const std::vector<Row> back = rowsOf(Picture("new-row-back"));
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back.front().performers.size(), 3u) << "the new row is not back where the first undo moved it";

    // The trumpets selected by a rubber band around their row, and deleted.
    ASSERT_EQ(back.back().performers.size(), 6u);
    ASSERT_NO_FATAL_FAILURE(SelectRow(view, back.back()));
    desktop.Key("Delete");
    const ClientWindow question = WaitForWindow("Tremolan", 60s);
    ASSERT_NE(question.id, 0u) << "no question before the deletion";
    WaitFor([&] { return desktop.Focused().id == question.id; }, 30s);
    desktop.Key("alt+y");
    ASSERT_TRUE(WaitGone(question.title, 30s));
    ClickWhereNobodyStands();
    const Image deleted = Picture("trumpets-deleted");
    EXPECT_EQ(rowsOf(deleted).size(), 3u);
    EXPECT_EQ(OnTheTrumpetsPlace(deleted), 3u) << "the new row is not back on the trumpets' place";
    const DrillFacts saved = SaveAndRead(drill);
    EXPECT_EQ(saved.performers.size(), 9u);
    for (const auto& [at, facts] : saved.performers)
        if (added.performers.count(at) && !(added.performers.at(at) == facts))
            ADD_FAILURE() << "performer " << std::get<0>(at) << " is " << facts << ", was " << added.performers.at(at);

    ExitCleanly(false);
}

} // namespace e2e
