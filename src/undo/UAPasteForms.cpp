/*
 * Takes a batch of forms out of a subset or puts it back, in turn. Taking out first records the
 * places of the forms in the subset's list, then swaps the stored forms for clones of the live
 * ones and removes those. Putting back sorts the stored forms by recorded place, reattaches the
 * performers on their dots, adds a clone of each form and moves it to its place. Forms are matched
 * by name throughout, so stored, places and the drill have to agree on names.
 */
#include "undo/UAPasteForms.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/ObjectGroup.h"
#include "drill/Performer.h"
#include "drill/Subset.h"
#include "forms/Dot.h"
#include "forms/Form.h"
#include "forms/FormPod.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "undo/UndoHelpers.h"

namespace
{
// A holder whose group neither names its forms nor outlives them.
std::unique_ptr<FormPod> NewQuietPod()
{
    auto pod = std::make_unique<FormPod>();
    if (ObjectGroup* group = pod->GetGroup())
        group->SetShouldPop(false);
    return pod;
}

void ReleasePod(std::unique_ptr<FormPod>& pod)
{
    if (!pod)
        return;
    if (ObjectGroup* group = pod->GetGroup())
    {
        group->SetShouldPop(false);
        group->SetFullDelete(true);
    }
    pod.reset();
}
} // namespace

UAPasteForms::UAPasteForms(int set, int subset, const FormPod* pod, bool present)
    : set(set), subset(subset), present(present), stored(NewQuietPod())
{
    SetForms(pod);
    // With present false the action has to be made while the forms are still in the subset: one
    // already gone gets no place and later stays where AddForm puts it.
    if (!present)
        prv_RecordPlaces();
}

void UAPasteForms::prv_RecordPlaces()
{
    places.clear();
    DrillSet* drillSet = zeq::undo::FindSet(set);
    Subset* holder = drillSet ? drillSet->GetSubset(subset) : nullptr;
    if (!holder)
        return;
    const auto& forms = holder->GetForms();
    for (int i = 0; i < stored->GetFormCount(); ++i)
        if (std::shared_ptr<Form> form = stored->GetForm(i))
            for (size_t at = 0; at < forms.size(); ++at)
                if (forms[at] && forms[at]->GetName() == form->GetName())
                    places[form->GetName()] = static_cast<int>(at);
}

UAPasteForms::~UAPasteForms()
{
    ReleasePod(stored);
}

void UAPasteForms::SetForms(const FormPod* pod)
{
    if (ObjectGroup* group = stored->GetGroup())
    {
        group->SetFullDelete(true);
        group->SetShouldPop(false);
    }
    if (pod)
        stored->CopyFrom(*pod);
    else
        stored->Clear();
}

void UAPasteForms::AddForms(const FormPod* pod)
{
    if (!pod)
        return;
    // places is not touched here: an added form gets its place when HandleUndo next takes the
    // forms out.
    for (int i = 0; i < pod->GetFormCount(); ++i)
    {
        const std::shared_ptr<Form> form = pod->GetForm(i);
        if (std::shared_ptr<Form> copy = form ? form->Clone() : nullptr)
            stored->AddForm(copy);
    }
}

void UAPasteForms::HandleUndo()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    setList->SetCurrentSetAndSubset(set, subset, 0);
    if (present)
    {
        present = false;
        setList->DeSelectAllFormsExcept(std::string());
        WindowServices& windows = GetWindowServices();
        if (!windows.HasActiveTool())
            windows.SetTool(0);
        // The places are read before the first removal, since a removal shifts the forms behind
        // it.
        prv_RecordPlaces();
        std::unique_ptr<FormPod> removed = NewQuietPod();
        for (int i = stored->GetFormCount() - 1; i >= 0; --i)
        {
            std::shared_ptr<Form> form = stored->GetForm(i);
            if (!form)
                continue;
            const std::string name = form->GetName();
            DrillSet* drillSet = zeq::undo::FindSet(set);
            if (!drillSet)
            {
                ZLOG_ERROR("UAPasteForms::HandleUndo", "drillSet does not exist: %i", set);
                continue;
            }
            std::shared_ptr<Form> live = zeq::undo::FindForm(set, subset, name);
            if (!live)
            {
                ZLOG_WARNING("UAPasteForms::HandleUndo", "form does not exist: %s", name);
                continue;
            }
            // The live form is cloned, not the stored one, so edits made since it was added
            // survive. A form that was not found is not in removed and drops out of stored.
            removed->AddForm(live->Clone());
            drillSet->RemoveFormByName(name);
        }
        SetForms(removed.get());
        ReleasePod(removed);
        return;
    }

    DrillSet* drillSet = zeq::undo::FindSet(setList->GetCurrentSet());
    int currentSubset = 0;
    const int currentSet = setList->GetCurrentSet(&currentSubset);
    // present is unchanged on this exit, so the next HandleUndo tries to put the forms back again.
    if (!drillSet || currentSet != set || currentSubset != subset)
    {
        ZLOG_ERROR("UAPasteForms::HandleUndo", "drillSet does not exist: %i(-1)", currentSet);
        return;
    }
    present = true;
    // The forms come back in the order of their old places, each to its place.
    std::vector<std::pair<int, std::shared_ptr<Form>>> back;
    for (int i = 0; i < stored->GetFormCount(); ++i)
    {
        std::shared_ptr<Form> form = stored->GetForm(i);
        if (!form)
            continue;
        auto place = places.find(form->GetName());
        back.emplace_back(place == places.end() ? -1 : place->second, form);
    }
    // Places must be filled in ascending order. With A B C D and A and C gone, A goes to 0 in B D,
    // then C to 2 in A B D, which gives A B C D; C first would end behind D. Forms without a place
    // (-1) sort last, in stored order.
    std::stable_sort(back.begin(), back.end(), [](const auto& a, const auto& b) {
        return a.first >= 0 && (b.first < 0 || a.first < b.first);
    });
    Subset* holder = drillSet->GetSubset(subset);
    for (const auto& [place, form] : back)
    {
        // The performers on its dots stand on it again, before it is copied: a form that lays its
        // dots out again lets go of performers that do not name it.
        const std::string name = form->GetName();
        for (int d = 0; d < form->GetDotCount(); ++d)
            if (Dot* dot = form->GetDot(d); dot && !dot->GetStoredPerformerName().empty())
                if (std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(dot->GetStoredPerformerName());
                    performer && (subset == 0 || performer->HasSubset(set, subset)))
                    performer->SetForm(name);
        std::shared_ptr<Form> clone = form->Clone();
        zeq::undo::FreeDotsOfPerformersDeletedSince(*clone);
        drillSet->AddForm(clone, true);
        clone->Deselect();
        clone->SetName(name);
        // A form back in the drill releases its performers when it is deleted, as it did before.
        clone->SetNotifyPerformerOnDelete(true);
        auto& forms = holder->GetForms();
        // The move is made only if the clone was added last: place 2 among four forms takes it
        // from index 3 to 2 and the form at 2 to 3. A place at or past the last index needs no
        // move.
        if (place >= 0 && place < static_cast<int>(forms.size()) - 1 && forms.back() == clone)
            std::rotate(forms.begin() + place, forms.end() - 1, forms.end());
    }
}
