// A count event added to or removed from performers at one count of a set. A flag action: the
// event-present flag says whether the next HandleUndo removes the event or adds it again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "undo/UndoAction.h"

class CountEvent;
class Performer;
class PerformerGroup;

class UACreatePerformerEvent : public UndoAction
{
public:
    // The action holds a clone of the event; the caller keeps the event given.
    UACreatePerformerEvent(int set, int count, PerformerGroup* group, const CountEvent* event, bool eventPresent);
    UACreatePerformerEvent(int set, int count, const std::shared_ptr<Performer>& performer, const CountEvent* event,
                           bool eventPresent);
    ~UACreatePerformerEvent() override;
    void HandleUndo() override;

    const std::vector<std::string>& GetNames() const { return names; }
    int GetSet() const { return set; }
    int GetCount() const { return count; }
    const CountEvent* GetEvent() const { return event.get(); }

private:
    std::vector<std::string> names;
    int set;
    int count;
    bool eventPresent;
    std::unique_ptr<CountEvent> event;
};
