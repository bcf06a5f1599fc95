// Helpers of the skinned-control tests: a shown frame holding a host panel, the toolkit's own
// mouse and command events delivered to a window, and waiting for a condition with a timeout.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include "content/ContentFolder.h"
#include "foundation/InterfaceBitmaps.h"
#include "frame/PumpUntil.h"

namespace zeq::test
{
// Runs the event loop until the condition holds or the timeout passes.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
{
    return PumpUntil(condition, timeout);
}

// Handles the events queued so far (CallAfter, queued copies).
inline void RunPending()
{
    wxTheApp->ProcessPendingEvents();
}

// A mouse event at the window's point, with the buttons and the modifier keys (wxMOD_CONTROL,
// wxMOD_SHIFT, wxMOD_ALT) held as it happened.
inline wxMouseEvent MouseEvent(wxEventType type, wxWindow* window, wxPoint at, bool left = false,
                               bool right = false, int modifiers = wxMOD_NONE)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(at);
    event.SetLeftDown(left);
    event.SetRightDown(right);
    event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    event.SetAltDown((modifiers & wxMOD_ALT) != 0);
    return event;
}

// Sends a mouse event to the window's handler at once.
inline void Mouse(wxWindow* window, wxEventType type, wxPoint at, bool left = false, bool right = false,
                  int modifiers = wxMOD_NONE)
{
    wxMouseEvent event = MouseEvent(type, window, at, left, right, modifiers);
    window->GetEventHandler()->ProcessEvent(event);
}

// A left click: press and release at the same point.
inline void Click(wxWindow* window, wxPoint at)
{
    Mouse(window, wxEVT_LEFT_DOWN, at, true);
    Mouse(window, wxEVT_LEFT_UP, at, false);
}

inline void Wheel(wxWindow* window, int rotation, wxPoint at = wxPoint(5, 5))
{
    wxMouseEvent event = MouseEvent(wxEVT_MOUSEWHEEL, window, at);
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    window->GetEventHandler()->ProcessEvent(event);
}

// Counts command events of one type reaching a window (and records their ids and ints),
// letting them go on.
class EventCounter : public wxEvtHandler
{
public:
    EventCounter(wxWindow* window, wxEventType type) : window(window), type(type)
    {
        window->Connect(type, wxCommandEventHandler(EventCounter::On), nullptr, this);
    }
    ~EventCounter() override
    {
        window->Disconnect(type, wxCommandEventHandler(EventCounter::On), nullptr, this);
    }
    int Count() const { return int(ids.size()); }
    const std::vector<int>& Ids() const { return ids; }
    const std::vector<int>& Ints() const { return ints; }
    void Clear()
    {
        ids.clear();
        ints.clear();
    }

private:
    void On(wxCommandEvent& event)
    {
        ids.push_back(event.GetId());
        ints.push_back(event.GetInt());
        event.Skip(); // the event goes on as if the counter were not there
    }

    wxWindow* window;
    wxEventType type;
    std::vector<int> ids;
    std::vector<int> ints;
};

// A shown frame with a host panel for the controls of one test, read from the content folder.
class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The interface pictures are read once, from the working directory of the moment: a test
        // that made them outside the content folder left them empty, so they are read again here.
        if (!InterfaceBitmaps::Instance().headerMinusImages[0].IsOk())
            InterfaceBitmaps::DestroyInstance();
        frame = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(0, 0), wxSize(900, 700));
        host = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(880, 680));
        frame->Show();
        ASSERT_TRUE(WaitUntilOnScreen(host));
    }
    void TearDown() override
    {
        if (wxWindow::GetCapture() != nullptr)
            wxWindow::GetCapture()->ReleaseMouse();
        frame->Destroy();
        RunPending();
        wxTheApp->ProcessIdle();
    }

    ContentFolder content;
    wxFrame* frame = nullptr;
    wxPanel* host = nullptr;
};
} // namespace zeq::test
