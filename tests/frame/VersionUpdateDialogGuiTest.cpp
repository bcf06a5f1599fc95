// The content window of the web service and the log question under Xvfb, shown through the scripted
// prompt service: buttons per use and flags with their end codes and user choices, the plain-text
// switch, links (only http and https reach the browser, whatever the letter case; every other
// address is refused for clicks, new windows and View), and the log question's answers and check box.
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include "frame/DialogAskToSendLog.h"
#include "frame/DialogVersionUpdate.h"
#include "foundation/GlobalSettings.h"
#include "platform/Browser.h"
#include "platform/ScriptedPromptService.h"
#include "support/TestSupport.h"

namespace versionupdatedialog_test
{
const wxSize kSize(900, 700);
const long kStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;

// Records what would have been opened in the browser while it lives.
class BrowserRecorder
{
public:
    // Installing an opener returns the one it replaces, which is kept for the destructor. The list
    // is declared before that member and so exists by the time the callback can use it. The
    // callback holds this object's address, so the recorder must not be copied or moved while it
    // is installed.
    BrowserRecorder()
        : previous(zeq::browser::InstallOpener([this](const wxString& url) {
              opened.push_back(url);
              return true;
          }))
    {
    }
    // Puts the former opener back before the list goes away, so no later call can reach a recorder
    // that is gone.
    ~BrowserRecorder() { zeq::browser::InstallOpener(previous); }
    std::vector<wxString> opened;

private:
    zeq::browser::Opener previous;
};

// Builds a notification on the heap without showing it. Whoever calls this must have it destroyed,
// either through ShowWith or directly.
DialogVersionUpdate* Notification(const wxString& title, bool dismiss, bool remind, const wxString& link,
                                  const wxString& html = "<p>x</p>", const wxString& plain = "")
{
    return new DialogVersionUpdate(nullptr, title, html, plain, 7, 1, dismiss, remind, link, "", wxID_ANY,
                                   wxDefaultPosition, kSize, kStyle);
}

// Copies of what a dialog showed and how it ended, which stay usable after the dialog itself is
// destroyed.
struct Shown
{
    int result = 0;
    int choice = 0;
    std::vector<wxString> buttons;
    std::vector<wxString> texts;
};

// The script has to be queued before the dialog is shown, because showing blocks until a step ends
// the dialog. The choice is read before Destroy, and the caller must not use the pointer
// afterwards.
Shown ShowWith(ScriptedPromptService& prompts, DialogVersionUpdate* dialog, DialogScript script)
{
    prompts.ExpectDialog(std::move(script));
    Shown shown;
    shown.result = PromptService::Instance().ShowDialog(*dialog);
    shown.choice = dialog->GetUserChoice();
    shown.buttons = prompts.Dialogs().back().buttons;
    shown.texts = prompts.Dialogs().back().texts;
    dialog->Destroy();
    return shown;
}

// Compares whole texts, so a changed word or an added full stop in a message makes it fail.
bool HasText(const Shown& shown, const wxString& text)
{
    for (const wxString& t : shown.texts)
        if (t == text)
            return true;
    return false;
}

class VersionUpdateDialog : public ::testing::Test
{
protected:
    // The test framework builds a new fixture for each test, so the recorded dialogs and failures
    // do not carry over from one to the next.
    ScriptedPromptService prompts;
    zeq::test::ScopedUserFolders folders;
};

TEST_F(VersionUpdateDialog, ButtonsFollowTheUseAndTheFlagsAndEndWithTheirCodes)
{
    struct Case
    {
        bool dismiss;
        bool remind;
        const char* link;
        const char* press;
        std::vector<wxString> buttons;
        int result;
        int choice;
    };
    // Dismiss and Remind Me Later both end with wxID_CANCEL, so the result alone cannot tell them
    // apart; the choice does, with 0 and 1, and OK gives 2. A link is not enough for View: the
    // third and fourth rows have one, but lack one of the two flags.
    const std::vector<Case> cases = {
        {true, true, "https://x", "Dismiss", {"Dismiss", "Remind Me Later", "View"}, wxID_CANCEL, 0},
        {true, true, "", "Remind Me Later", {"Dismiss", "Remind Me Later"}, wxID_CANCEL, 1},
        {true, false, "https://x", "Dismiss", {"Dismiss"}, wxID_CANCEL, 0},
        {false, true, "https://x", "Remind Me Later", {"Remind Me Later"}, wxID_CANCEL, 1},
        {false, false, "https://x", "OK", {"OK"}, wxID_OK, 2},
    };
    for (const Case& c : cases)
    {
        const Shown shown = ShowWith(prompts, Notification("News", c.dismiss, c.remind, c.link), DialogScript().Press(c.press));
        EXPECT_EQ(shown.buttons, c.buttons) << c.press << c.dismiss << c.remind;
        EXPECT_EQ(shown.result, c.result) << c.press;
        EXPECT_EQ(shown.choice, c.choice) << c.press;
        // The hint about the history goes with the dismiss flag alone. The fourth row can be
        // postponed but not dismissed, and must not show it.
        EXPECT_EQ(HasText(shown, "You can see this notification again at Help -> Notification History"), c.dismiss);
    }

    // The other constructor takes a version instead of a title. Its flag chooses between offering
    // an update, as here, and announcing one that has been installed.
    auto* offer = new DialogVersionUpdate(nullptr, "2.3.05", "", "notes", wxID_ANY, "", wxDefaultPosition, kSize,
                                          kStyle, true, "Would you like to download it now?");
    EXPECT_EQ(offer->GetTitle(), "Tremolan");
    Shown shown = ShowWith(prompts, offer, DialogScript().Press("Yes"));
    EXPECT_EQ(shown.buttons, (std::vector<wxString>{"No", "Yes"}));
    EXPECT_EQ(shown.result, wxID_YES);
    EXPECT_TRUE(HasText(shown, "A new version of Tremolan is available (v2.3.05)"));
    EXPECT_TRUE(HasText(shown, "Release Notes:"));

    offer = new DialogVersionUpdate(nullptr, "2.3.05", "", "", wxID_ANY, "T", wxDefaultPosition, kSize, kStyle, true, "");
    shown = ShowWith(prompts, offer, DialogScript().CloseBox());
    // Closing the offer by its box is neither Yes nor No and has a code of its own.
    EXPECT_EQ(shown.result, wxID_CANCEL);
    EXPECT_TRUE(HasText(shown, "No release notes available."));

    auto* installed = new DialogVersionUpdate(nullptr, "2.2.01", "", "", wxID_ANY, "", wxDefaultPosition, kSize,
                                              kStyle, false, "");
    shown = ShowWith(prompts, installed, DialogScript().CloseBox());
    EXPECT_EQ(shown.buttons, std::vector<wxString>{"OK"});
    // With OK as the sole button, the close box counts as OK, unlike in the offer above.
    EXPECT_EQ(shown.result, wxID_OK);
    EXPECT_TRUE(HasText(shown, "You have just installed Tremolan version 2.2.01"));

    auto* untitled = Notification("", false, false, "", "", "");
    EXPECT_EQ(untitled->GetTitle(), "Tremolan Notification");
    shown = ShowWith(prompts, untitled, DialogScript().Press("OK"));
    EXPECT_TRUE(HasText(shown, "No content available."));
    EXPECT_TRUE(HasText(shown, ""));
    EXPECT_TRUE(prompts.Failures().empty());
}

TEST_F(VersionUpdateDialog, OnlyWebAddressesReachTheBrowserFromViewClicksAndNewWindows)
{
    BrowserRecorder browser;
    // One address that must pass and three that must not. The first is in capitals, which shows
    // that the scheme is compared without regard to letter case.
    for (const char* link : {"HTTPS://x", "file:///etc/passwd", "javascript:alert(1)", "data:text/html,x"})
    {
        auto* dialog = Notification("News", true, true, link);
        // View must leave the window open, so the script needs a second press to end it. The
        // wxID_CANCEL checked below comes from Dismiss.
        const Shown shown = ShowWith(prompts, dialog, DialogScript().Press("View").Press("Dismiss"));
        EXPECT_EQ(shown.result, wxID_CANCEL) << link << ": the window stays open after View";
    }
    // Four dialogs, one opened address, handed over with its letter case unchanged.
    EXPECT_EQ(browser.opened, std::vector<wxString>{"HTTPS://x"});

    // Drops the address from the first half, since the second comparison covers the full list.
    browser.opened.clear();
    DialogVersionUpdate* dialog = Notification("News", true, true, "");
    struct Navigation
    {
        const char* url;
        bool followed;
        bool opened;
    };
    // There are three outcomes: the blank page, with or without an anchor, loads inside the
    // window; http and https go to the browser and are not followed; the rest does neither.
    // Another about page is refused, so the blank one is matched by more than its scheme.
    const Navigation navigations[] = {
        {"about:blank", true, false},     {"about:blank#notes", true, false}, {"https://a.org/x", false, true},
        {"Http://b.org", false, true},    {"file:///etc/passwd", false, false}, {"javascript:alert(1)", false, false},
        {"data:text/html,<b>x</b>", false, false}, {"about:config", false, false},
    };
    for (const Navigation& n : navigations)
    {
        // The handlers are called directly on a dialog that is never shown. Each address goes
        // through both ways, so each of the two web addresses appears twice in the list, four
        // entries in all, and the new-window call for the blank page adds none.
        EXPECT_EQ(dialog->OnWebViewNavigationRequest(n.url), n.followed) << n.url;
        dialog->OnWebViewNewWindow(n.url);
    }
    EXPECT_EQ(browser.opened, (std::vector<wxString>{"https://a.org/x", "https://a.org/x", "Http://b.org", "Http://b.org"}));
    dialog->Destroy();
}

TEST_F(VersionUpdateDialog, TheSwitchShowsThePlainTextAndTheReloadedPageInTurn)
{
    // Both forms of the content are given, which is what makes the switch between them appear.
    auto* dialog = Notification("News", false, false, "", "<p>page</p>", "plain words");
    prompts.ExpectDialog(DialogScript()
                             .Run([](wxDialog& shown) {
                                 // The script passes the base class. The downcast holds because
                                 // the one dialog shown with this script is the one created above.
                                 auto& d = static_cast<DialogVersionUpdate&>(shown);
                                 if (d.GetWebView() == nullptr)
                                 {
                                     // Without a web engine the plain text stands in and nothing switches.
                                     EXPECT_TRUE(d.GetPlainTextCtrl()->IsShown());
                                     EXPECT_EQ(DialogScript::FindButton(shown, "Show Plain Text"), nullptr);
                                     // Leaves this callback only; the steps queued after it are
                                     // not cancelled.
                                     return;
                                 }
                                 EXPECT_TRUE(d.IsShowingHtml());
                                 EXPECT_FALSE(d.GetPlainTextCtrl()->IsShown());
                             })
                             .Press("Show Plain Text")
                             .Run([](wxDialog& shown) {
                                 auto& d = static_cast<DialogVersionUpdate&>(shown);
                                 EXPECT_FALSE(d.IsShowingHtml());
                                 EXPECT_TRUE(d.GetPlainTextCtrl()->IsShown());
                                 // The text itself is checked too, since a control that is visible
                                 // but empty would satisfy the check before it.
                                 EXPECT_EQ(d.GetPlainTextCtrl()->GetValue(), "plain words");
                                 // The same switch now carries the opposite label, which the next
                                 // step presses to get back to the page.
                                 EXPECT_NE(DialogScript::FindButton(shown, "Show HTML"), nullptr);
                             })
                             .Press("Show HTML")
                             .Run([](wxDialog& shown) {
                                 auto& d = static_cast<DialogVersionUpdate&>(shown);
                                 EXPECT_TRUE(d.IsShowingHtml());
                                 EXPECT_FALSE(d.GetPlainTextCtrl()->IsShown());
                             })
                             .Press("OK"));
    if (wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        EXPECT_EQ(PromptService::Instance().ShowDialog(*dialog), wxID_OK);
    else
    {
        prompts.ExpectDialog(DialogScript().Press("OK"));
        PromptService::Instance().ShowDialog(*dialog);
    }
    dialog->Destroy();

    // Only one form: no switch; the plain-text control exists but stays hidden.
    dialog = Notification("News", false, false, "", "<p>page</p>", "");
    if (dialog->GetWebView() != nullptr)
    {
        // The buttons are made with the dialog, so they can be looked up without showing it.
        EXPECT_EQ(DialogScript::FindButton(*dialog, "Show Plain Text"), nullptr);
        EXPECT_FALSE(dialog->GetPlainTextCtrl()->IsShown());
    }
    dialog->Destroy();
}

TEST_F(VersionUpdateDialog, TheLogQuestionAnswersAndItsCheckBoxWritesTheFlagOnEachToggle)
{
    // A reference to the live settings, so the value read after each dialog is the one the check
    // box has written.
    AdministrationSettings& administration = GlobalSettings::Instance()->GetAdministrationSettings();
    // The assertion ends this callback and not the test, and the failure is still recorded.
    const auto toggle = [](wxDialog& dialog) { ASSERT_TRUE(zeq::test::ToggleCheckBoxOf(dialog)); };
    struct Case
    {
        int toggles;
        DialogScript finish;
        int result;
        bool ask;
    };
    std::vector<Case> cases;
    // Send ends with 0, Don't Send with 1, and both ways of closing with wxID_CANCEL. The flag
    // starts as true: one toggle is expected to leave true and two to give false. Merely inverting
    // it at each toggle would give the reverse, so the flag follows the state of the box.
    cases.push_back({0, DialogScript().Press("Send"), 0, true});
    cases.push_back({1, DialogScript().Press("Don't Send"), 1, true});
    cases.push_back({2, DialogScript().CloseBox(), wxID_CANCEL, false});
    cases.push_back({0, DialogScript().Escape(), wxID_CANCEL, true});
    for (Case& c : cases)
    {
        // Reset for each row, because the third row leaves the flag false and the fourth expects
        // true without touching the box.
        administration.SetAskToSendLogs(true);
        // The dialog lives on the stack and goes at the end of each round, so every row meets a
        // newly built check box.
        DialogAskToSendLog dialog(nullptr, true, wxID_ANY, "Tremolan", wxDefaultPosition, wxSize(522, 240),
                                  wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP | wxTAB_TRAVERSAL);
        // The given size, grown where the controls need more: both buttons lie wholly inside.
        EXPECT_GE(dialog.GetSize().x, 522);
        EXPECT_GE(dialog.GetSize().y, 240);
        // Equal limits mean the user cannot resize the dialog, so a button cut off at the start
        // could never be brought into view.
        EXPECT_EQ(dialog.GetMinSize(), dialog.GetMaxSize());
        // The rectangle starts at the origin because the buttons' positions are relative to the
        // client area. Contains asks for the whole button, not just a corner.
        const wxRect inside(wxPoint(0, 0), dialog.GetClientSize());
        for (const char* label : {"Send", "Don't Send"})
        {
            const wxWindow* button = DialogScript::FindButton(dialog, label);
            ASSERT_NE(button, nullptr) << label;
            EXPECT_TRUE(inside.Contains(button->GetRect())) << label << " lies outside the dialog";
        }
        DialogScript script;
        // The toggles go in before the finishing step, since that step ends the dialog and nothing
        // queued after it could reach the box.
        for (int i = 0; i < c.toggles; ++i)
            script.Run(toggle);
        // Appends the row's ending to the script. Any step other than a press or a close box is
        // taken as Escape, so an ending may hold just these three kinds.
        for (const DialogScript::Step& step : c.finish.Steps())
            step.action == DialogScript::Action::Press ? (void)script.Press(step.label)
            : step.action == DialogScript::Action::CloseBox ? (void)script.CloseBox()
                                                            : (void)script.Escape();
        prompts.ExpectDialog(script);
        EXPECT_EQ(PromptService::Instance().ShowDialog(dialog), c.result) << c.toggles;
        EXPECT_EQ(administration.GetAskToSendLogs(), c.ask) << c.toggles;
    }
    // The flag chooses between the wording for a crash found at the next start and the one for an
    // error that closes the program now. Each check looks for a part of the message, so text
    // around it may change.
    EXPECT_NE(DialogAskToSendLog::Message(true).Find("Tremolan did not close properly last time.\nWould you like to "
                                                     "send a report to Orlo Software? We would be grateful"),
              wxNOT_FOUND);
    EXPECT_NE(DialogAskToSendLog::Message(false).Find("Tremolan has encountered an error and will now close."),
              wxNOT_FOUND);
    EXPECT_TRUE(prompts.Failures().empty());
}
} // namespace versionupdatedialog_test
