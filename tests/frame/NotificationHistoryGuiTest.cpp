// The notification history under Xvfb, against a web service the tests start on 127.0.0.1: the
// request's address, the rows of the answer, the View button and double-click opening the
// notification dialog, the message for an empty answer, and the message for answers that fail.
#include <chrono>

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

#include "frame/DialogVersionUpdate.h"
#include "app/Tremolan.h"
#include "content/ContentFolder.h"
#include "frame/DrillFrame.h"
#include "frame/FrameFixture.h"
#include "frame/NotificationHistory.h"
#include "frame/NotificationHistoryDialog.h"
#include "frame/PumpUntil.h"
#include "platform/HttpClient.h"
#include "platform/DialogScript.h"
#include "platform/ScriptedPromptService.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"
#include "frame/PanelMain.h"
#include "view/GL_Window.h"

namespace notificationhistory_test
{
using zeq::test::LocalHttpServer;
using zeq::test::PumpUntil;

// 2024-05-31 13:45:00 UTC.
wxDateTime FixedNow()
{
    // The fields are read as UTC and turned into the machine's local representation, so the
    // instant is the same whatever time zone the tests run in.
    return wxDateTime(31, wxDateTime::May, 2024, 13, 45, 0).MakeFromTimezone(wxDateTime::UTC);
}

// Runs the inspection once a history dialog is shown modally, then closes it.
class HistoryWatch : public wxTimer
{
public:
    // Create the watch before the request or answer that may open the dialog. ShowModal blocks its
    // caller in a nested event loop, and this timer, which goes on firing there, is what gets the
    // test out again.
    explicit HistoryWatch(std::function<void(NotificationHistoryDialog&)> inspect)
        : inspect(std::move(inspect))
    {
        Start(10);
    }
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* dialog = dynamic_cast<NotificationHistoryDialog*>(window);
            if (dialog && dialog->IsModal() && !seen)
            {
                // Marked and stopped before the inspection, because the inspection may open
                // further dialogs whose event loops would let the timer fire again and inspect a
                // second time.
                seen = true;
                Stop();
                inspect(*dialog);
                // Reached even when an ASSERT in the inspection fails, since that returns from the
                // inspection alone. Without it the modal loop would go on and the test would hang.
                dialog->EndModal(wxID_CANCEL);
                return;
            }
        }
    }
    // Stays false if no history dialog came up, which is how the tests of empty and failed answers
    // check that no list was shown.
    bool seen = false;

private:
    std::function<void(NotificationHistoryDialog&)> inspect;
};

// The notification dialogs made so far and not yet deleted.
std::vector<DialogVersionUpdate*> NotificationDialogs()
{
    // A top-level window leaves wxTopLevelWindows in its destructor, so a dialog that is merely
    // closed or hidden is still found here.
    std::vector<DialogVersionUpdate*> found;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<DialogVersionUpdate*>(window))
            found.push_back(dialog);
    return found;
}

wxString Cell(wxListCtrl* list, long row, int column)
{
    return list->GetItemText(row, column);
}

void Select(wxListCtrl* list, long row, bool on)
{
    // The third argument is the mask: a state of 0 with the selected mask clears the selection and
    // leaves the row's other states as they are.
    list->SetItemState(row, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    // The selection event is also sent by hand and processed before the function returns, so the
    // caller can check the View button on its next line. It carries the list's id, object and row,
    // as a handler may read any of them.
    wxListEvent event(on ? wxEVT_LIST_ITEM_SELECTED : wxEVT_LIST_ITEM_DESELECTED, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = row;
    list->GetEventHandler()->ProcessEvent(event);
}

class NotificationHistoryWindow : public zeq::test::FrameFixture
{
protected:
    void SetUp() override
    {
        // The address is set through the program's static configuration rather than on the window,
        // so the value found here is kept and put back in TearDown.
        previousBase = Tremolan::GetConfigValue("Vyk_API_URL");
        NotificationHistory::SetClock(&FixedNow);
        FrameFixture::SetUp();
    }
    void TearDown() override
    {
        // The window is closed first, while the test's clock and address still hold; only then are
        // both put back.
        FrameFixture::TearDown();
        NotificationHistory::SetClock({});
        Tremolan::SetConfigValue("Vyk_API_URL", previousBase);
    }
    void RequestHistory()
    {
        // The command only starts the request. The answer comes in later through the event loop,
        // so a test that expects one has to pump after this call.
        wxCommandEvent command(wxEVT_MENU, 16032);
        frame->ProcessWindowEvent(command);
    }
    // One message since the last call, the history's failure with the reason's text in it.
    void ExpectToldOnce(const wxString& part)
    {
        // Counts messages from the last call on, so one message too many fails as well as none. An
        // ASSERT leaves only this function, so the calling test goes on after a failure.
        ASSERT_EQ(prompts.Messages().size(), toldSoFar + 1);
        const ScriptedPromptService::Message& told = prompts.Messages().back();
        toldSoFar = prompts.Messages().size();
        EXPECT_EQ(told.caption, "Notification History");
        EXPECT_TRUE(told.message.StartsWith("The notification history could not be fetched.")) << told.message;
        EXPECT_TRUE(told.message.Contains(part)) << told.message;
    }
    // How many messages earlier calls of ExpectToldOnce have accounted for; after five bad bodies
    // it is 5, and the next failure must bring the count to 6.
    std::size_t toldSoFar = 0;
    // The dialog's answer to a body handed to the response handler directly.
    void Answer(const std::string& body)
    {
        // Goes past the network and runs on the caller's thread. If the body opens the history
        // dialog, this returns only once the dialog has been closed, so a HistoryWatch must
        // already be running.
        zeq::http::HttpResponse response;
        response.requestId = NotificationHistory::kRequestId;
        response.status = 200;
        response.body = body;
        Tremolan::prv_HandleNotificationHistoryResponse(response);
    }

    wxString previousBase;
};

TEST(NotificationHistoryRequest, AddressKeepsItsKeysInOrderWithSinceThirtyDaysBackInUtc)
{
    // Thirty days back from 31 May 13:45 is 1 May 13:45, with the time of day kept. The whole
    // address is compared as one string, so a change in the order of the keys fails too.
    EXPECT_EQ(NotificationHistory::BuildUrl("https://api.example", 2, 2, 1, FixedNow()),
              "https://api.example/notifications?major=2&minor=2&revision=1&os=win&since=2024-05-01T13:45:00Z"
              "&limit=50");
    // Calendar days across a month boundary and a leap day.
    const wxDateTime march = wxDateTime(1, wxDateTime::Mar, 2024, 0, 0, 5).MakeFromTimezone(wxDateTime::UTC);
    // In 2024 February has 29 days: 29 days back from 1 March is 1 February, and the thirtieth is
    // 31 January. In a common year the same count would end on 30 January.
    EXPECT_EQ(NotificationHistory::SinceValue(march), "2024-01-31T00:00:05Z");
    // The first letter becomes a capital and the rest small whatever the input's case, words the
    // program need not know pass through the same way, and an empty action stays empty.
    const std::pair<const char*, const char*> statuses[] = {
        {"removed", "Removed"}, {"REMOVED", "Removed"}, {"", ""}, {"nEW", "New"}, {"x", "X"}};
    for (const auto& [action, shown] : statuses)
        EXPECT_EQ(NotificationHistory::FormatStatus(action), shown) << action;
}

TEST_F(NotificationHistoryWindow, AnAnswerOfThreeListsThreeRowsThatViewAndDoubleClickOpen)
{
    LocalHttpServer server;
    // The entries differ on purpose: the second has no date and an action in capitals, the third
    // has an empty action. Their cells must be blank or normalised without the row being dropped.
    server.SetAnswer(R"({"notifications":[
        {"id":11,"title":"First","publishDateUtc":"2024-05-20T10:00:00Z","action":"removed",
         "contentHtml":"<p>one</p>","contentPlain":"one","linkUrl":"https://example.org","linkText":"More"},
        {"id":12,"title":"Second","action":"REMOVED"},
        {"id":13,"title":"Third","publishDateUtc":"2024-05-22T10:00:00Z","action":""}]})");
    Tremolan::SetConfigValue("Vyk_API_URL", server.BaseUrl());

    bool inspected = false;
    HistoryWatch watch(
        [&](NotificationHistoryDialog& dialog)
        {
            inspected = true;
            wxListCtrl* list = dialog.GetList();
            ASSERT_EQ(list->GetItemCount(), 3);
            ASSERT_EQ(list->GetColumnCount(), 3);
            const std::vector<std::vector<wxString>> rows = {{"First", "2024-05-20T10:00:00Z", "Removed"},
                                                             {"Second", "", "Removed"},
                                                             {"Third", "2024-05-22T10:00:00Z", ""}};
            for (long row = 0; row < 3; ++row)
            {
                for (int column = 0; column < 3; ++column)
                    EXPECT_EQ(Cell(list, row, column), rows[std::size_t(row)][std::size_t(column)])
                        << row << column;
                // Each row carries its notification's id as item data, so rows 0, 1 and 2 hold 11,
                // 12 and 13.
                EXPECT_EQ(list->GetItemData(row), wxUIntPtr(11 + row));
            }

            // The View button follows the selection: off when the dialog opens, on with a row
            // selected, and off again when that row is deselected.
            wxButton* view = dialog.GetViewButton();
            EXPECT_FALSE(view->IsEnabled());
            Select(list, 0, true);
            EXPECT_TRUE(view->IsEnabled());
            Select(list, 0, false);
            EXPECT_FALSE(view->IsEnabled());

            // Each entry opens in the notification window (Dismiss only) over the history.
            std::vector<std::pair<int, wxString>> opened;
            const auto look = [&](wxDialog& shown) {
                auto& notification = static_cast<DialogVersionUpdate&>(shown);
                EXPECT_TRUE(notification.IsNotification());
                EXPECT_FALSE(notification.OffersRemindLater());
                EXPECT_EQ(notification.GetParent(), &dialog);
                opened.emplace_back(notification.GetNotificationId(), notification.GetTitle());
            };
            // Both scripts are queued before anything is opened, because the notification window
            // is shown and dismissed while the click or the activation is still being processed.
            // The first serves the View button, the second the double-click.
            prompts.ExpectDialog(DialogScript().Run(look).Press("Dismiss"));
            prompts.ExpectDialog(DialogScript().Run(look).Press("Dismiss"));
            Select(list, 0, true);
            wxCommandEvent click(wxEVT_BUTTON, view->GetId());
            click.SetEventObject(view);
            view->GetEventHandler()->ProcessEvent(click);

            // Row 0 is deselected first, so that the double-click is tried with row 2 as the only
            // selected row.
            Select(list, 0, false);
            Select(list, 2, true);
            wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
            activate.SetEventObject(list);
            activate.m_itemIndex = 2;
            list->GetEventHandler()->ProcessEvent(activate);
            // Ids 11 and 13 in this order show that the button opened the selected first row and
            // the double-click the third, and that neither opened more than one window.
            EXPECT_EQ(opened, (std::vector<std::pair<int, wxString>>{{11, "First"}, {13, "Third"}}));
            EXPECT_TRUE(NotificationDialogs().empty()) << "each window is gone once closed";
            EXPECT_EQ(dialog.GetEntries().size(), 3u) << "opening entries keeps the list";
        });
    RequestHistory();
    // Proves that the inspection ran at all; had no dialog come up, none of the checks inside it
    // would have been made and the test would pass without them.
    ASSERT_TRUE(PumpUntil([&] { return inspected; }, std::chrono::seconds(20)));

    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // An empty base leaves just the path and query, which is what an HTTP request line holds. The
    // fixed clock makes the since value equal to the one the program sent.
    const wxString path = NotificationHistory::BuildUrl(
        "", Tremolan::GetMajorVersion(), Tremolan::GetMinorVersion(), Tremolan::GetRevision(), FixedNow());
    EXPECT_EQ(requests[0], "GET " + path.ToStdString() + " HTTP/1.1");
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(NotificationHistoryWindow, AnEmptyOrNonArrayAnswerShowsTheMessageAndNoDialog)
{
    LocalHttpServer server;
    server.SetAnswer(R"({"notifications":[]})");
    Tremolan::SetConfigValue("Vyk_API_URL", server.BaseUrl());
    // Has nothing to inspect, but would record and close a history dialog that came up by mistake,
    // where an unwatched modal dialog would block the test.
    HistoryWatch watch([](NotificationHistoryDialog&) {});
    RequestHistory();
    ASSERT_TRUE(PumpUntil([&] { return !prompts.Messages().empty(); }, std::chrono::seconds(20)));

    // A member that is present but is an object, a string or null counts as no notifications. A
    // body without the member at all is a failure instead, as a later test checks.
    for (const char* body :
         {R"({"notifications":{}})", R"({"notifications":"none"})", R"({"notifications":null})"})
        Answer(body);
    // One message from the answer over HTTP and one for each of the three bodies handed over
    // directly.
    ASSERT_EQ(prompts.Messages().size(), 4u);
    for (const auto& message : prompts.Messages())
    {
        EXPECT_EQ(message.message, "No past notifications.");
        EXPECT_EQ(message.caption, "Notification History");
        EXPECT_EQ(message.style, long(wxOK | wxICON_INFORMATION));
    }
    EXPECT_FALSE(watch.seen);
}

TEST_F(NotificationHistoryWindow, FieldsOfTheWrongTypeShowEmptyAndAnIdThatIsNoIntegerGivesZero)
{
    bool inspected = false;
    HistoryWatch watch(
        [&](NotificationHistoryDialog& dialog)
        {
            inspected = true;
            wxListCtrl* list = dialog.GetList();
            ASSERT_EQ(list->GetItemCount(), 3);
            for (long row = 0; row < 3; ++row)
            {
                EXPECT_EQ(Cell(list, row, 0), "") << row;
                EXPECT_EQ(Cell(list, row, 1), "") << row;
                EXPECT_EQ(Cell(list, row, 2), "") << row;
                // None of the ids is a usable integer: "7" is a string, 3.5 has a fraction, and
                // 99999999999 is above 2147483647, the largest 32-bit int. Each gives 0 and the
                // entry keeps its row.
                EXPECT_EQ(list->GetItemData(row), 0u) << row;
            }
            // The same title of 5 is blank in the list, which takes strings only, but becomes the
            // text "5" for the notification dialog.
            EXPECT_EQ(dialog.GetEntries()[0].dialogTitle, "5")
                << "the notification dialog's title reads any value";
            // A null title has no text to show, so the dialog falls back to its general title.
            EXPECT_EQ(dialog.GetEntries()[1].dialogTitle, "Tremolan Notification");
        });
    Answer(R"({"notifications":[{"id":"7","title":5,"publishDateUtc":1,"action":true},
        {"id":3.5,"title":null,"action":null},{"id":99999999999,"title":[],"action":{}}]})");
    EXPECT_TRUE(inspected);
}

TEST_F(NotificationHistoryWindow, UnreadableAndFailedAnswersAreLoggedAndToldToTheUserWithNoList)
{
    HistoryWatch watch([](NotificationHistoryDialog&) {});
    // A hundred arrays inside one another, properly closed: the body built from it is well-formed
    // JSON, so it can be refused for its depth alone.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    const std::pair<const char*, std::string> bodies[] = {
        {"not JSON", "<html>busy</html>"},
        {"truncated", R"({"notifications":[{"id":1)"},
        {"too deep", R"({"notifications":)" + deep + "}"},
        {"no notifications member", R"({"items":[]})"},
        {"not an object", "[1,2]"},
    };
    for (const auto& [name, body] : bodies)
    {
        SCOPED_TRACE(name);
        // A new capture for each body, so the count of one error below belongs to this body and
        // not to the ones before it.
        zeq::test::LogCapture log;
        Answer(body);
        EXPECT_EQ(log.Count(wxLOG_Error), 1);
        ExpectToldOnce("could not be read");
    }
    // Here the request itself failed, so there is no body to read. The failure's name must turn up
    // in both the log and the message, which lets a user's report be matched with the log.
    for (zeq::http::Failure failure : {zeq::http::Failure::Timeout, zeq::http::Failure::TooManyRedirects,
                                       zeq::http::Failure::Certificate, zeq::http::Failure::BodyTooLarge})
    {
        SCOPED_TRACE(zeq::http::FailureName(failure));
        zeq::test::LogCapture log;
        zeq::http::HttpResponse response;
        response.requestId = NotificationHistory::kRequestId;
        response.failure = failure;
        Tremolan::prv_HandleNotificationHistoryResponse(response);
        EXPECT_EQ(log.Count(wxLOG_Error), 1);
        EXPECT_TRUE(log.Contains(zeq::http::FailureName(failure)));
        ExpectToldOnce(zeq::http::FailureName(failure));
    }
    EXPECT_FALSE(watch.seen);
}

// Help > Notification History with the web service out of reach (the tests' service address is a
// closed local port): the user is told that the history could not be fetched.
TEST_F(NotificationHistoryWindow, TheCommandWithTheServiceOutOfReachSaysWhyNothingIsShown)
{
    zeq::test::UseLocalWebService();
    HistoryWatch watch([](NotificationHistoryDialog&) {});
    RequestHistory();
    ASSERT_TRUE(PumpUntil([this] { return !prompts.Messages().empty(); })) << "the command said nothing";
    // The reason differs from the "could not be read" of a bad body, so the user can tell a
    // service that did not answer from one that answered badly.
    ExpectToldOnce("could not be reached");
    EXPECT_FALSE(watch.seen);
}

TEST_F(NotificationHistoryWindow, ClosingWithTheRequestInFlightEndsPromptly)
{
    LocalHttpServer server(LocalHttpServer::Mode::Silent);
    Tremolan::SetConfigValue("Vyk_API_URL", server.BaseUrl());
    HistoryWatch watch([](NotificationHistoryDialog&) {});
    RequestHistory();
    // Closing must wait until the server has the connection; otherwise the window might end before
    // the request had gone out, and the test would show nothing about one in flight.
    ASSERT_TRUE(PumpUntil([&] { return server.Connections() == 1; }));
    ASSERT_EQ(HttpClient::Instance().GetInFlightCount(), 1);

    const auto start = std::chrono::steady_clock::now();
    // The test closes the window itself, so it scripts the answer to the save prompt too. TearDown
    // then finds the shutdown done and does not touch the frame, which no longer exists.
    prompts.ReplyToMessage(wxNO);
    frame->Close(true);
    ASSERT_TRUE(PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10))
        << "well before the request's own time-out";
    // The request has to be ended by the shutdown, not just left behind while the windows go.
    EXPECT_EQ(HttpClient::Instance().GetInFlightCount(), 0);
    EXPECT_FALSE(watch.seen);
}

TEST_F(NotificationHistoryWindow, AnAddressThatIsNotWebIsRefusedAndLogged)
{
    Tremolan::SetConfigValue("Vyk_API_URL", "file:///etc");
    zeq::test::LogCapture log;
    RequestHistory();
    // Checked without pumping: the address is refused while the command is being handled, before
    // any request is started.
    EXPECT_TRUE(log.Contains("Failed to create notification history request"));
    EXPECT_EQ(HttpClient::Instance().GetInFlightCount(), 0);
}
} // namespace notificationhistory_test
