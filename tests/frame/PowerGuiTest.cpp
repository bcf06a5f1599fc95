// The sleep blocker and the resume notice against a fake login manager on a private system bus
// (a dbus-daemon of the test's own), and start-up without any bus.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <gtest/gtest.h>

#include "content/ContentFolder.h"
#include "foundation/GlobalSettings.h"
#include "frame/DrillFrame.h"
#include "platform/Power.h"
#include "platform/ScriptedPromptService.h"
#include "frame/PumpUntil.h"
#include "support/AudioFixtures.h"
#include "support/TestSupport.h"
#include "timeline/AudioEngine.h"
#include "frame/PanelMain.h"
#include "view/GL_Window.h"
#include "support/StartupWizard.h"

namespace
{
using zeq::test::PumpUntil;

// A private bus: dbus-daemon with the session policy on a socket of its own.
class PrivateBus
{
public:
    // The process id in the folder's name keeps test programs that run at the same time off each
    // other's sockets.
    PrivateBus() : folder(std::filesystem::temp_directory_path() / ("tremolan-bus-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(folder);
        socket = (folder / "bus").string();
        address = "unix:path=" + socket;
        // The daemon is told not to fork, so this pid stays the daemon's own and the destructor
        // can end it. If the exec fails, the child leaves through _exit, without running the test
        // program's exit handlers a second time.
        pid = ::fork();
        if (pid == 0)
        {
            const std::string listen = "--address=" + address;
            ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", listen.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The socket file appears once the daemon has bound its address, so the wait looks for it.
        // After ten seconds the constructor returns anyway, and IsUp tells the test.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(socket) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~PrivateBus()
    {
        // A failed fork leaves -1 here, and kill with -1 would signal every process the user may
        // signal. The wait after the kill reaps the child, so no zombie stays behind.
        if (pid > 0)
        {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        // The overload with an error code does not throw on a file system error, which would end
        // the program if it came out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // A pid alone is not enough: the fork also succeeds when dbus-daemon is not installed, and
    // then only the missing socket shows it.
    bool IsUp() const { return pid > 0 && std::filesystem::exists(socket); }
    const std::string& Address() const { return address; }

private:
    std::filesystem::path folder;
    std::string socket;
    std::string address;
    pid_t pid = -1;
};

// A login manager that grants sleep inhibitors and announces resumes, on a thread of its own.
class FakeLogin
{
public:
    explicit FakeLogin(const std::string& address)
    {
        // Started in the constructor's body, when all members are initialised, though the thread
        // is declared first. The address is captured by copy because the thread outlives the
        // caller's argument.
        worker = std::thread([this, address] { Run(address); });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ready && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~FakeLogin()
    {
        if (loop)
            g_main_loop_quit(loop);
        // The worker writes heldEnd when it grants an inhibitor, so the descriptor is closed only
        // after the thread has ended.
        worker.join();
        if (heldEnd >= 0)
            ::close(heldEnd);
    }
    bool IsReady() const { return ready; }
    int InhibitCount() const { return inhibits; }
    std::string LastWhat() const
    {
        std::lock_guard<std::mutex> lock(whatMutex);
        return what;
    }
    // The client has closed its inhibitor descriptor.
    bool Released() const
    {
        // No inhibitor has been granted yet, so there is none to release.
        if (heldEnd < 0)
            return false;
        // This is the read end of a pipe nobody writes to. While the client holds the write end,
        // poll with its zero wait reports nothing; when the last copy is closed it reports the
        // hang-up.
        pollfd watch {heldEnd, POLLIN, 0};
        return ::poll(&watch, 1, 0) == 1 && (watch.revents & (POLLHUP | POLLIN));
    }
    void AnnounceResume()
    {
        // In login1's signal, true announces a coming sleep and false the return from it. With no
        // destination named, the bus passes it to every client that has subscribed.
        g_dbus_connection_emit_signal(connection, nullptr, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                      "PrepareForSleep", g_variant_new("(b)", FALSE), nullptr);
        // Waits until the signal has been written out, as emitting it only queues it.
        g_dbus_connection_flush_sync(connection, nullptr, nullptr);
    }

private:
    // GDBus checks calls against this description before they reach OnCall: four strings in, one
    // descriptor handle out. Another method or signature is refused, so OnCall need not look at
    // the method's name. Change it together with the format string there.
    static constexpr const char* kIntrospection =
        "<node><interface name='org.freedesktop.login1.Manager'>"
        "<method name='Inhibit'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='h' direction='out'/></method>"
        "<signal name='PrepareForSleep'><arg type='b'/></signal></interface></node>";

    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self)
    {
        auto* login = static_cast<FakeLogin*>(self);
        const gchar* kind = nullptr;
        const gchar* who = nullptr;
        const gchar* why = nullptr;
        const gchar* mode = nullptr;
        // The & in the format borrows the strings from the parameters, so they are not freed here,
        // and what is kept has to be copied.
        g_variant_get(parameters, "(&s&s&s&s)", &kind, &who, &why, &mode);
        {
            // OnCall runs on the worker while LastWhat is called from the test's thread.
            std::lock_guard<std::mutex> lock(login->whatMutex);
            login->what = std::string(kind) + "|" + why + "|" + mode;
        }
        int ends[2];
        if (::pipe(ends) != 0)
        {
            g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed", "pipe");
            return;
        }
        // The write end goes to the client as its inhibitor, and the read end stays here to show
        // when the client lets go. Appending duplicates the descriptor, so this side's own copy is
        // closed right after; left open, it would keep the pipe from ever reporting the hang-up.
        GUnixFDList* fds = g_unix_fd_list_new();
        const int index = g_unix_fd_list_append(fds, ends[1], nullptr);
        ::close(ends[1]);
        login->heldEnd = ends[0];
        // Counted before the answer goes out: the client goes on as soon as it has it, and reads the
        // count at once.
        ++login->inhibits;
        // The handle in the reply is an index into the descriptor list sent along with it, not a
        // descriptor number.
        g_dbus_method_invocation_return_value_with_unix_fd_list(invocation, g_variant_new("(h)", index), fds);
        // The reply keeps its own reference. Without this one dropped, the list's duplicate of the
        // write end would stay open and Released would stay false.
        g_object_unref(fds);
    }

    void Run(const std::string& address)
    {
        // GDBus calls an object's handlers in the context that was the thread's default when the
        // object was registered. With a context of its own the answers come from this thread, even
        // while the program blocks the test's thread waiting for them.
        GMainContext* context = g_main_context_new();
        g_main_context_push_thread_default(context);
        // Connects by the address it was given, because the test points the system bus variable at
        // the private bus only after the login manager is ready.
        connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        if (connection)
        {
            GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
            static const GDBusInterfaceVTable vtable {&FakeLogin::OnCall, nullptr, nullptr, {}};
            // The object is registered before the name is requested, so a client that finds the
            // name finds the object behind it.
            g_dbus_connection_register_object(connection, "/org/freedesktop/login1", node->interfaces[0], &vtable,
                                              this, nullptr, nullptr);
            GVariant* reply = g_dbus_connection_call_sync(
                connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                g_variant_new("(su)", "org.freedesktop.login1", 4u), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
                nullptr);
            if (reply)
                g_variant_unref(reply);
            loop = g_main_loop_new(context, FALSE);
            // Set after the connection and the loop, so a test that has seen it true can use both.
            ready = reply != nullptr;
            g_main_loop_run(loop);
            g_main_loop_unref(loop);
            g_dbus_node_info_unref(node);
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        else
        {
            ready = false;
        }
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    std::thread worker;
    GDBusConnection* connection = nullptr;
    GMainLoop* loop = nullptr;
    std::atomic<bool> ready {false};
    std::atomic<int> inhibits {0};
    mutable std::mutex whatMutex;
    std::string what;
    std::atomic<int> heldEnd {-1};
};

// Counts resume events and hands each one on, so the frame still handles it. It overrides
// ProcessEvent because a pushed handler sees the window's events before the window does.
class ResumeSpy : public wxEvtHandler
{
public:
    int resumes = 0;
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == EVT_POWER_RESUME)
            ++resumes;
        return wxEvtHandler::ProcessEvent(event);
    }
};

// A start of the program in the test's own user folder: the settings are read from it, not kept
// from an earlier test (whose main window, ended without its shutdown, left the run marked as not
// closed cleanly, and the start would ask to send the log).
DrillFrame* OpenFrame()
{
    GlobalSettings::DestroyInstance();
    auto* frame = new DrillFrame(nullptr, wxID_ANY, "Tremolan", wxDefaultPosition, wxSize(980, 750),
                                 wxDEFAULT_FRAME_STYLE);
    frame->Show();
    zeq::test::WaitUntilOnScreen(frame->GetPanelMain()->GetGLWindow());
    frame->GetPanelMain()->Initialize();
    zeq::test::SkipReleaseNotes();
    // Armed before the start-up command, which may open the wizard and would not return while a
    // modal one waited for an answer.
    zeq::test::StartupWizardCanceller::Arm(frame);
    wxCommandEvent init(wxEVT_MENU, DrillFrame::kInitCommand);
    frame->ProcessWindowEvent(init);
    return frame;
}

TEST(PowerManagement, TheInhibitorLastsFromStartUpToTheFramesEndAndResumeReachesTheFrame)
{
    zeq::test::ScopedUserFolders folders;
    zeq::test::ContentFolder content;
    ScriptedPromptService prompts;
    // Declared before the login manager and so destroyed after it: the fake's connection is closed
    // while its daemon still runs.
    PrivateBus bus;
    ASSERT_TRUE(bus.IsUp());
    FakeLogin login(bus.Address());
    ASSERT_TRUE(login.IsReady());
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.Address().c_str(), 1);
    zeq::power::ResetBus();

    DrillFrame* frame = OpenFrame();
    EXPECT_TRUE(frame->HasSleepBlocker());
    EXPECT_EQ(login.InhibitCount(), 1);
    // The kind, the reason and the mode as OnCall joins them; the caller's name is left out.
    EXPECT_EQ(login.LastWhat(), "sleep|Tremolan audio recovery|block");
    EXPECT_FALSE(login.Released());

    // A sleep stops the output device; the resume starts it again.
    zeq::test::UseSilentAudioDriver();
    AudioEngine* audio = AudioEngine::GetInstance();
    // Stopping the device by hand stands in for the sleep; the state is asserted so that finding
    // it started later can only come from the resume.
    audio->StopDevice();
    ASSERT_EQ(audio->GetDeviceState(), zeq::audio::AudioOutput::kDeviceStopped);
    auto* spy = new ResumeSpy();
    frame->PushEventHandler(spy);
    // The program's interest in the signal reaches the bus from its connection's own thread, and a
    // signal the bus sees before that is dropped: on a busy machine the resume is announced again
    // until one arrives.
    auto announceAt = std::chrono::steady_clock::now();
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            if (std::chrono::steady_clock::now() >= announceAt)
            {
                login.AnnounceResume();
                // The first announcement goes out at once and the next half a second later. More
                // than one may arrive, so the wait asks for at least one.
                announceAt += std::chrono::milliseconds(500);
            }
            return spy->resumes >= 1;
        }));
    // Takes the spy off and deletes it. This must come before the frame closes, since wxWidgets
    // expects a window to have no pushed handlers left when it is destroyed.
    frame->PopEventHandler(true);
    EXPECT_EQ(audio->GetDeviceState(), zeq::audio::AudioOutput::kDeviceStarted);

    frame->Close(true);
    EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }));
    // The closed descriptor shows on the pipe only when the last copy of it is gone, so this is
    // waited for rather than checked once.
    EXPECT_TRUE(PumpUntil([&login] { return login.Released(); }));
    zeq::power::ResetBus();
    ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

TEST(PowerManagement, WithoutABusStartUpGoesOn)
{
    zeq::test::ScopedUserFolders folders;
    zeq::test::ContentFolder content;
    ScriptedPromptService prompts;
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/tremolan-no-bus", 1);
    zeq::power::ResetBus();
    // Tried directly first: without a bus the blocker is made but holds nothing, and a
    // subscription gives null, neither of them an error that stops the caller.
    zeq::power::SleepBlocker blocker("Tremolan audio recovery");
    EXPECT_FALSE(blocker.IsHeld());
    EXPECT_EQ(zeq::power::SubscribeToResume([] {}), nullptr);

    // The whole program start then runs under the same conditions, and closing must also reach the
    // end of the shutdown.
    DrillFrame* frame = OpenFrame();
    EXPECT_EQ(frame->GetViewMode(), 702);
    frame->Close(true);
    EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }));
    EXPECT_TRUE(DrillFrame::IsShutdownDone());
    zeq::power::ResetBus();
    ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}
} // namespace
