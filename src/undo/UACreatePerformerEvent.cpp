#include "undo/UACreatePerformerEvent.h"

#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/CountEvent.h"
#include "undo/UndoHelpers.h"

UACreatePerformerEvent::UACreatePerformerEvent(int set, int count, PerformerGroup* group, const CountEvent* event,
                                               bool eventPresent)
    : names(zeq::undo::NamesOfGroup(group)), set(set), count(count), eventPresent(eventPresent),
      event(event ? event->Clone() : nullptr)
{
}

UACreatePerformerEvent::UACreatePerformerEvent(int set, int count, const std::shared_ptr<Performer>& performer,
                                               const CountEvent* event, bool eventPresent)
    : set(set), count(count), eventPresent(eventPresent), event(event ? event->Clone() : nullptr)
{
    if (performer)
        names.push_back(performer->GetName());
}

UACreatePerformerEvent::~UACreatePerformerEvent() = default;

void UACreatePerformerEvent::HandleUndo()
{
    if (event)
    {
        for (const std::string& name : names)
        {
            std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
            if (!performer)
                continue;
            if (eventPresent)
                performer->DeleteCountEvent(set, count, event->GetType());
            else
                performer->AddCountEvent(set, count, event->Clone());
        }
    }
    eventPresent = !eventPresent;
}
