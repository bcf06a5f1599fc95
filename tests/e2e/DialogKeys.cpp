// The dialogs through the keyboard alone, real keys and nothing clicked: the wizard takes the
// keyboard with its page's default button (Return presses it), typed text reaches the show's title
// on the next page, and Escape closes the wizard as its Cancel does; File > Export Production opens
// a dialog named for the command, which Escape closes.
#include "e2e/Session.h"

namespace e2e
{
class DialogKeys : public Session
{
protected:
    DialogKeys() { folderPerTest = true; }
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
    ASSERT_TRUE(run->WaitForEntry(heading, "Show Info", kWizard, {}, false, 30s)) << "Return started no new show";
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
    desktop.Key("Escape");
    EXPECT_TRUE(WaitGone("Export Production", 30s)) << "Escape did not close the export dialog";
    ExitCleanly(false);
}
} // namespace e2e
