// A count event added to or removed from performers at one count of a set. A flag action: the
// event-present flag says whether the next HandleUndo removes the event or adds it again.
//
// An action made by ForWrite also keeps, per performer, the event of the same type that stood at
// exactly that count before the write (or none): undo puts the replaced one back in the written
// event's place among the count's events (or removes the written event, leaving the count object
// it found), redo writes the event again over it. It keeps as well the states the sets the write
// reaches started in, in the event's type: undo puts each back where the set still starts with
// the written event, without carrying an earlier event forward again (a set that started
// otherwise than the sets before it, as a set made by Add Set may, keeps how it started). A set
// that started as the set before it ended starts so again, so that a change made since to the
// drill's start (a new instrument or uniform) reaches it.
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

    // Records a write of the event to the performer at (set, count), made before the write: the
    // performer's event of that type at exactly that count is kept as the one replaced. The action
    // holds a clone of the event; the caller keeps the event given and writes it afterwards.
    static UACreatePerformerEvent* ForWrite(int set, int count, const std::shared_ptr<Performer>& performer,
                                            const CountEvent& event);
    // Replaces the recorded event by a clone of that one (the same counts written again, as a drag
    // does); the replaced events stay those that stood before the first write.
    void SetEvent(const CountEvent& replacement);
    // The event replaced at the performer's count (index in GetNames), null when there was none or
    // the action keeps no replaced events.
    const CountEvent* GetReplaced(int index) const;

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
    // Parallel to names for an action made by ForWrite; empty otherwise.
    bool keepsReplaced = false;
    std::vector<std::unique_ptr<CountEvent>> replaced;
    // An action made by ForWrite: the performer had a count object at the count before the write.
    bool objectBefore = false;
    // An action made by ForWrite: the event of the type that each set the write reaches started
    // with before it, in set order.
    struct StartBefore
    {
        int set = 0;
        std::unique_ptr<CountEvent> event;
        // The set started with what the set before it ended with.
        bool followsPrevious = false;
    };
    std::vector<StartBefore> startsBefore;
    void prv_RemoveWritten(Performer& performer, std::size_t index);
};
