/*
 * Keeps the system from sleeping and reports when it wakes, by talking to the login manager over
 * the system bus. SleepBlocker and SubscribeToResume both get their connection from SystemBus,
 * which opens it on first use and keeps it for later calls. Without a bus, a blocker does nothing
 * and a subscription is null. ResetBus drops the shared connection, and the next use connects
 * again.
 */
#include "platform/Power.h"

#include <unistd.h>

#include <gio/gio.h>
#include <gio/gunixfdlist.h>

#include "platform/Log.h"

namespace zeq::power
{
namespace
{
constexpr const char* kService = "org.freedesktop.login1";
constexpr const char* kPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";
constexpr int kCallTimeoutMs = 3000;

GDBusConnection* connection = nullptr;
// After one failure SystemBus returns null at once, without another attempt, until ResetBus clears
// this. The two reported flags are not cleared there, so each message appears once per process.
bool connectFailed = false;
bool reportedNoBus = false;
bool reportedNoLogind = false;

// The system bus, connected once; null (logged once) when there is none.
GDBusConnection* SystemBus()
{
    if (connection || connectFailed)
        return connection;
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
    if (address)
    {
        // A private connection, not the process-wide one that g_bus_get_sync shares, so ResetBus
        // can close it without cutting off other users.
        connection = g_dbus_connection_new_for_address_sync(
            address,
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        g_free(address);
    }
    if (!connection)
    {
        connectFailed = true;
        if (!reportedNoBus)
        {
            reportedNoBus = true;
            ZLOG_STATUS("power::SystemBus", "No system bus; power management is off: %s",
                        error ? error->message : "unknown error");
        }
    }
    if (error)
        g_error_free(error);
    return connection;
}

class LogindResume : public ResumeSubscription
{
public:
    // Takes its own reference, so the destructor can still unsubscribe after ResetBus has let go
    // of the shared one.
    LogindResume(GDBusConnection* bus, std::function<void()> handler)
        : bus(G_DBUS_CONNECTION(g_object_ref(bus))), onResume(std::move(handler))
    {
        id = g_dbus_connection_signal_subscribe(bus, kService, kManager, "PrepareForSleep", kPath, nullptr,
                                                G_DBUS_SIGNAL_FLAGS_NONE, &LogindResume::OnSignal, this, nullptr);
    }
    ~LogindResume() override
    {
        g_dbus_connection_signal_unsubscribe(bus, id);
        g_object_unref(bus);
    }

private:
    static void OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                         GVariant* parameters, gpointer self)
    {
        if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)")))
            return;
        gboolean goingToSleep = TRUE;
        g_variant_get(parameters, "(b)", &goingToSleep);
        // The signal comes twice: with true before the system sleeps, which is ignored, and with
        // false after it wakes.
        if (!goingToSleep)
            static_cast<LogindResume*>(self)->onResume();
    }

    GDBusConnection* bus;
    std::function<void()> onResume;
    guint id = 0;
};
} // namespace

SleepBlocker::SleepBlocker(const wxString& reason)
{
    GDBusConnection* bus = SystemBus();
    if (!bus)
        return;
    GError* error = nullptr;
    GUnixFDList* fds = nullptr;
    const wxScopedCharBuffer why = reason.utf8_str();
    GVariant* reply = g_dbus_connection_call_with_unix_fd_list_sync(
        bus, kService, kPath, kManager, "Inhibit", g_variant_new("(ssss)", "sleep", "Tremolan", why.data(), "block"),
        G_VARIANT_TYPE("(h)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &fds, nullptr, &error);
    if (reply)
    {
        // The reply holds an index into the descriptor list, not a descriptor: 0 means the first
        // one in fds.
        gint32 index = -1;
        g_variant_get(reply, "(h)", &index);
        // This gives a duplicate that the blocker owns, so it outlives fds. The inhibitor lasts
        // while a descriptor is open; the destructor's close ends it.
        if (fds && index >= 0 && index < g_unix_fd_list_get_length(fds))
            fd = g_unix_fd_list_get(fds, index, &error);
        g_variant_unref(reply);
    }
    if (fds)
        g_object_unref(fds);
    if (fd < 0 && !reportedNoLogind)
    {
        reportedNoLogind = true;
        ZLOG_STATUS("SleepBlocker::SleepBlocker", "The login manager gave no sleep inhibitor: %s",
                    error ? error->message : "no file descriptor");
    }
    if (error)
        g_error_free(error);
}

SleepBlocker::~SleepBlocker()
{
    if (fd >= 0)
        ::close(fd);
}

std::unique_ptr<ResumeSubscription> SubscribeToResume(std::function<void()> onResume)
{
    GDBusConnection* bus = SystemBus();
    if (!bus)
        return nullptr;
    return std::make_unique<LogindResume>(bus, std::move(onResume));
}

// Subscriptions made earlier get no more signals once the connection is closed, so resume handlers
// have to be subscribed again.
void ResetBus()
{
    if (connection)
    {
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
    }
    connection = nullptr;
    connectFailed = false;
}
} // namespace zeq::power
