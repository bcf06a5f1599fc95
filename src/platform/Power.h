// Power management over the system's login manager (logind on the system bus, through GDBus):
// a blocker that keeps the machine from sleeping while it lives, and a resume notice when the
// machine wakes up. Without a system bus or without logind both are no-ops, logged once.
//
// The bus address comes from DBUS_SYSTEM_BUS_ADDRESS when it is set (tests run a private bus),
// else the system's default. Everything here is called on the GUI thread; the resume notice is
// delivered from the GUI thread's main loop.
#pragma once

#include <functional>
#include <memory>

#include <wx/string.h>

namespace zeq::power
{
// Holds a "sleep" inhibitor of mode "block" with the given reason until it is destroyed.
class SleepBlocker
{
public:
    explicit SleepBlocker(const wxString& reason);
    ~SleepBlocker();
    SleepBlocker(const SleepBlocker&) = delete;
    SleepBlocker& operator=(const SleepBlocker&) = delete;

    // Whether the login manager granted the inhibitor.
    bool IsHeld() const { return fd >= 0; }

private:
    int fd = -1;
};

// Calls onResume each time the machine has woken from sleep (logind's PrepareForSleep(false))
// for as long as the returned subscription lives; an empty pointer when there is no bus.
class ResumeSubscription
{
public:
    virtual ~ResumeSubscription() = default;
};
std::unique_ptr<ResumeSubscription> SubscribeToResume(std::function<void()> onResume);

// Forgets the shared bus connection, so the next blocker or subscription connects again (tests
// that start and stop a private bus call it).
void ResetBus();
} // namespace zeq::power
