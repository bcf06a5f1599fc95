#include "undo/UASwitchPerformers.h"

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/PerformerGroup.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Dot.h"
#include "forms/Form.h"
#include "undo/SetRecordChange.h"
#include "undo/UndoHelpers.h"

namespace
{
// Calls visit with the key and the form of every form of every subset (the bull-pen rows are the
// bull-pen record's).
void ForEachForm(const std::function<void(const std::string&, Form&)>& visit)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    for (int s = 1; s <= sets->GetNumberOfSets(); ++s)
    {
        DrillSet* drillSet = sets->GetDrillSetAt(s);
        for (int k = 0; drillSet && k < drillSet->GetNumberOfSubsets(); ++k)
            if (Subset* subset = drillSet->GetSubset(k))
                for (const auto& form : subset->GetForms())
                    if (form)
                        visit(std::to_string(s) + " " + std::to_string(k) + " " + form->GetName(), *form);
    }
}
} // namespace

struct UASwitchPerformers::State
{
    // By form ("set subset name"; bull-pen rows by their name alone).
    std::map<std::string, std::vector<std::string>> dots;
};

UASwitchPerformers::UASwitchPerformers(const DrillLocation& start, const DrillLocation& end, PerformerGroup* group,
                                       int k)
    : names(zeq::undo::NamesOfGroup(group)), k(k), start(start), end(end), records(std::make_unique<SetRecordChange>())
{
    stored = prv_Capture();
    records->Begin(names, 1, DrillSetListSingleton::Instance()->GetNumberOfSets(), false);
    bullPen.Begin(names);
}

UASwitchPerformers::~UASwitchPerformers() = default;

void UASwitchPerformers::StepDone()
{
    if (!records->IsEnded())
        records->End();
    bullPen.End();
}

std::unique_ptr<UASwitchPerformers::State> UASwitchPerformers::prv_Capture() const
{
    auto captured = std::make_unique<State>();
    State& state = *captured;
    const std::set<std::string> members(names.begin(), names.end());
    ForEachForm([&state, &members](const std::string& key, Form& form) {
        std::vector<std::string> onDots;
        bool holdsMember = false;
        for (int d = 0; d < form.GetDotCount(); ++d)
        {
            Dot* dot = form.GetDot(d);
            onDots.push_back(dot ? dot->GetPerformerName() : std::string());
            holdsMember = holdsMember || members.count(onDots.back()) > 0;
        }
        if (holdsMember)
            state.dots[key] = std::move(onDots);
    });
    return captured;
}

void UASwitchPerformers::prv_Restore(const State& state) const
{
    // The members stand where the state had them and nowhere else. A dot that held none of them
    // there and holds none now keeps whom it holds: a performer deleted or seated since. Members
    // deleted since stand nowhere.
    const std::set<std::string> named(names.begin(), names.end());
    std::set<std::string> members;
    for (std::string& name : zeq::undo::EveryPerformerName())
        if (named.count(name))
            members.insert(std::move(name));
    ForEachForm([&state, &members](const std::string& key, Form& form) {
        const auto found = state.dots.find(key);
        const std::vector<std::string>* recorded = found == state.dots.end() ? nullptr : &found->second;
        for (int d = 0; d < form.GetDotCount(); ++d)
        {
            Dot* dot = form.GetDot(d);
            if (!dot)
                continue;
            const std::string& was = recorded && d < static_cast<int>(recorded->size())
                                         ? (*recorded)[static_cast<size_t>(d)]
                                         : std::string();
            const bool liveMember = members.count(dot->GetPerformerName()) > 0;
            if (members.count(was) && (liveMember || dot->GetPerformerName().empty()))
                dot->SetPerformerName(was);
            else if (liveMember)
                dot->SetPerformerName(std::string());
        }
    });
}

void UASwitchPerformers::HandleUndo()
{
    StepDone();
    records->Leave();
    std::unique_ptr<State> live = prv_Capture();
    records->Arrive();
    prv_Restore(*stored);
    stored = std::move(live);
    // The bull pen last: the members the switch seated otherwise go back.
    if (undone)
        bullPen.Redo(*this);
    else
        bullPen.Undo(*this);
    undone = !undone;
    DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(start.GetSet(), start.GetSubset(), 0);
    zeq::undo::RefreshDrillView();
}
