// The handlers a window binds on its controls, unbound together when the list goes. A panel keeps
// one as a member and binds through it in its constructor: the handlers are then unbound after the
// panel's destructor body has run and before the toolkit destroys the controls with the window, so
// no event reaches a half-destroyed panel.
#pragma once

#include <functional>
#include <vector>

#include <wx/event.h>

class BoundHandlers
{
public:
    BoundHandlers() = default;
    BoundHandlers(const BoundHandlers&) = delete;
    BoundHandlers& operator=(const BoundHandlers&) = delete;
    ~BoundHandlers() { UnbindAll(); }

    // source->Bind(type, method, handler), remembered for UnbindAll.
    template <class EventTag, class Class, class EventArg, class Handler>
    void Bind(wxEvtHandler* source, const EventTag& type, void (Class::*method)(EventArg&), Handler* handler)
    {
        source->Bind(type, method, handler);
        unbinds.emplace_back([source, type, method, handler] { source->Unbind(type, method, handler); });
    }

    // source->Connect(type, function, nullptr, sink), the older form, remembered for UnbindAll.
    void Connect(wxEvtHandler* source, wxEventType type, wxObjectEventFunction function, wxEvtHandler* sink)
    {
        source->Connect(type, function, nullptr, sink);
        unbinds.emplace_back([source, type, function, sink] { source->Disconnect(type, function, nullptr, sink); });
    }

    // Unbinds every handler bound so far, in the order they were bound.
    void UnbindAll()
    {
        for (const std::function<void()>& unbind : unbinds)
            unbind();
        unbinds.clear();
    }

private:
    std::vector<std::function<void()>> unbinds;
};
