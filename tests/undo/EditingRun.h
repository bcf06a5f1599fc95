// The machinery of the editing property test: a random small drill from a seed, random editing
// operations applied through the functions the commands call, the prints of the drill the checks
// compare, and the shrinking of a failing run to its shortest list of operations.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <wx/log.h>

#include "document/DocumentTestSupport.h"
#include "drill/BullPen.h"
#include "drill/DrillLocation.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/Groups.h"
#include "drill/ObjectGroup.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "drill/SetCommands.h"
#include "drill/Subset.h"
#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/PerformanceEventWriter.h"
#include "ensemble/PerformanceSpread.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Dot.h"
#include "forms/Form.h"
#include "forms/FormArc.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "support/ArchiveSamples.h"
#include "undo/UACreateGroup.h"
#include "undo/UAChangeGroup.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAPasteForms.h"
#include "undo/RecordPieces.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UASwitchPerformers.h"
#include "undo/UndoHelpers.h"
#include "undo/UndoSingleton.h"

#include "undo/EditingReach.h"
#include "undo/EditingRowPlaces.h"

namespace editing_property
{
struct Op
{
    OpKind kind = OpKind::Move;
    std::uint32_t seed = 0;
};

inline std::string Describe(const std::vector<Op>& ops)
{
    std::string text;
    for (size_t i = 0; i < ops.size(); ++i)
        text += "  " + std::to_string(i) + ": " + OpName(ops[i].kind) + " seed " + std::to_string(ops[i].seed) + "\n";
    return text;
}

struct Outcome
{
    int failedStep = -1;
    std::string message;
    bool Failed() const { return failedStep >= 0; }
};

// One form of each kind as its tool leaves it when finished (an arc with its points defined and a
// valid interval).
inline std::vector<std::shared_ptr<Form>> FinishedForms()
{
    std::vector<std::shared_ptr<Form>> forms = zeq::test::MakeForms();
    for (const auto& form : forms)
        if (auto* arc = dynamic_cast<FormArc*>(form.get()))
        {
            arc->SetPointsDefined(true);
            arc->SetInterval(arc->GetInterval());
        }
    return forms;
}


// TREMOLAN_EDITING_KEEP: the folder of this run's kept files, made in the system's temporary
// folder under a name of its own the first time a failed check keeps its drills, and printed.
inline std::string KeptFolder()
{
    static const std::string folder = []
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tremolan-editing-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return std::filesystem::temp_directory_path().string();
        std::fprintf(stderr, "editing property: the drills of failed checks are kept in %s\n", pattern.c_str());
        return pattern;
    }();
    return folder;
}

class EditingRun
{
public:
    explicit EditingRun(document_test::DocumentFixture& environment) : env(environment) {}

    void Build(std::uint32_t seed)
    {
        std::mt19937 random(seed);
        env.document.NewDrill();
        Form::SetSnapFunction([](const VECTOR3& p) { return p; });
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        const int setCount = 3 + static_cast<int>(random() % 3);
        std::vector<int> counts;
        for (int s = 0; s < setCount; ++s)
            counts.push_back(random() % 2 ? 8 : 16);
        sets = zeq::test::ResetSetList(counts);
        // Subsets in any set. No command splits the last set (it is shown at its count 0 alone)
        // and the set that becomes last drops its later subsets, but a drill read from a file can
        // end in a set of two (wide: runs found before such drills replay on the drills they
        // were found on).
        for (int s = 1; s <= setCount; ++s)
            if (random() % 3 == 0 && (s < setCount || (wide && !Avoids(Open::LastSetSubsets))))
                sets->GetDrillSetAt(s)->SplitSubsetAt(4);
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->ClearAll();
        // Sections of performers, each a bull-pen row, as the wizard makes them.
        const int sections = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < sections; ++i)
            prv_AddSection(random, 1 + static_cast<int>(random() % 4));
        // Forms of several kinds in several sets, some with performers on them.
        std::vector<std::shared_ptr<Form>> kinds = FinishedForms();
        for (int s = 1; s <= setCount; ++s)
        {
            if (random() % 2)
                continue;
            sets->SetCurrentSetAndSubset(s, 0, 0);
            auto form = kinds[random() % kinds.size()]->Clone();
            form->SetNotifyPerformerOnDelete(true);
            sets->GetDrillSetAt(s)->AddForm(form, false);
            form->RebuildGeometry();
            roster->ClearSelection();
            prv_SelectRandom(random, 1);
            if (PerformerGroup* selection = roster->GetSelection(false); selection && random() % 2)
            {
                std::vector<PerformerRef> members = selection->GetMembers();
                roster->DetachFromForms(members, s, 0);
                form->InsertGroup(selection);
            }
        }
        std::shared_ptr<BullPen> pen = sets->GetFieldGeometry().GetBullPen();
        pen->RemoveEmptyRows();
        pen->LayoutRows();
        pen->RenameRows();
        prv_AddEventsAndGroups(std::mt19937(seed ^ 0x5bd1e995u));
        roster->ClearSelection();
        sets->SetCurrentSetAndCount(1, 0);
        UndoSingleton::Instance()->ClearAll();
        deferred.clear();
        compared.clear();
        lastUndoOrRedo = -1;
        stepIndex = -1;
        prv_Barrier();
    }

    std::string Step(const Op& op)
    {
        std::mt19937 random(op.seed);
        ++stepsRun;
        faultStep = ++stepIndex;
        if (op.kind == OpKind::Undo || op.kind == OpKind::Redo)
            return prv_UndoOrRedo(op.kind == OpKind::Undo, random);
        if (op.kind == OpKind::SaveAndReopen)
            return prv_SaveAndReopen();
        const DrillPrint before = Print(env.document);
        const std::vector<MovedAway> awayBefore = RowsMovedAway();
        Change change;
        const int undoBefore = UndoSingleton::Instance()->GetUndoCount();
        if (!prv_Apply(op.kind, random, change))
            return std::string();
        ++applied[op.kind];
        const DrillPrint after = Print(env.document);
        if (trace)
        {
            int traceSubset = 0;
            const int traceSet = DrillSetListSingleton::Instance()->GetCurrentSet(&traceSubset);
            std::string named;
            for (const std::string& name : change.performers)
                named += " " + name;
            std::fprintf(stderr, "TRACE %s at set %d subset %d, names%s\n%s", OpName(op.kind), traceSet, traceSubset,
                         named.c_str(), AllDifferences(before, after).c_str());
        }
        std::string fault = prv_CheckUntouched(before, after, change, awayBefore);
        if (!fault.empty())
            return std::string(OpName(op.kind)) + " changed what it does not name: " + fault;
        const int pushed = UndoSingleton::Instance()->GetUndoCount() - undoBefore;
        if (change.withoutStep)
        {
            if (pushed != 0)
                return std::string(OpName(op.kind)) + " recorded an undo step";
            const bool performers = op.kind == OpKind::AddPerformers || op.kind == OpKind::DeletePerformers;
            const bool starts = op.kind == OpKind::Instrument || op.kind == OpKind::Uniform;
            if ((performers && Avoids(Open::PerformersAcross)) || (starts && Avoids(Open::StartsAcross)))
                prv_Barrier();
            else
                prv_Edited(after, change.edits);
            return std::string();
        }
        if (pushed <= 0)
        {
            // The step left nothing to undo: it must have changed nothing.
            if (after.json != before.json)
                return std::string(OpName(op.kind)) + " changed the drill and recorded no undo step" +
                       FirstDifference(before.json, after.json);
            return std::string();
        }
        // A step is one undo action; the redo list is gone.
        history.resize(history.size() - static_cast<size_t>(undone));
        undone = 0;
        history.back().print = before;
        history.back().away = awayBefore;
        for (int i = 1; i < pushed; ++i)
            history.push_back(Position {before, {}, Shape(Change(), before, before, merges), awayBefore});
        history.push_back(Position {after, {}, Shape(change, before, after, merges), RowsMovedAway()});
        return std::string();
    }

    // Once a run has ended: the checks of the drills given back with edits made since (see
    // prv_Settle). The live drill is gone after it.
    Outcome Finish()
    {
        const std::string fault = prv_Settle();
        return fault.empty() ? Outcome {} : Outcome {faultStep, fault};
    }

    // The step a fault returned by Step belongs to: that step, or for a drill given back with
    // edits made since, the undo or redo that gave it back.
    int FaultStep() const { return faultStep; }

    // The operations drawn; moves, undo and redo come most often.
    std::vector<OpKind> operations = {
        OpKind::Move,          OpKind::Move,          OpKind::Move,           OpKind::DragOntoForm,
        OpKind::DragOntoForm,  OpKind::CreateForm,    OpKind::CreateForm,     OpKind::DeleteForms,
        OpKind::AddSet,        OpKind::InsertSetAtCount, OpKind::DeleteSet,   OpKind::PrependSet,
        OpKind::InsertSubset,  OpKind::DeleteSubset,  OpKind::RemoveFromSubset, OpKind::SubsetGroup,
        OpKind::NamedGroup,    OpKind::PastePositions, OpKind::SwitchPerformers, OpKind::Flip,
        OpKind::AddPerformers, OpKind::DeletePerformers, OpKind::Undo,        OpKind::Undo,
        OpKind::Undo,          OpKind::Redo,          OpKind::Redo,           OpKind::SaveAndReopen,
        OpKind::FacingEvent,   OpKind::ConvertSetToSubset, OpKind::ConvertSubsetToSet, OpKind::StepMultiplier,
        OpKind::StepMultiplier, OpKind::Subholds,     OpKind::Subholds,       OpKind::Label,
        OpKind::Label,         OpKind::Instrument,    OpKind::Uniform,        OpKind::Undo,
        OpKind::Undo,          OpKind::Redo};

    Op NextOp(std::mt19937& random) const
    {
        Op op;
        op.kind = operations[random() % operations.size()];
        op.seed = static_cast<std::uint32_t>(random());
        return op;
    }

    Outcome Replay(std::uint32_t seed, const std::vector<Op>& ops)
    {
        Build(seed);
        for (size_t i = 0; i < ops.size(); ++i)
        {
            std::string fault = Step(ops[i]);
            if (!fault.empty())
                return Outcome{faultStep, fault};
        }
        return Finish();
    }

    int StepsRun() const { return stepsRun; }
    // Drills given back by undo or redo with edits without an undo step owed to them, checked.
    int CheckedWithEdits() const { return checkedWithEdits; }
    // Of those, the drills checked with rows of added performers given the places they have on the
    // drill given back (see PlaceAddedRow): all of the drill but those places compared.
    int CheckedWithRowPlacesGivenBack() const { return checkedWithRowPlacesGivenBack; }
    // How the drill an undo or redo gave back was compared: not (yet), whole, or with rows of added
    // performers on the places they have on it.
    enum class Compared
    {
        Not,
        Whole,
        RowPlacesGivenBack
    };
    // For the run replayed last (once finished): whether it made an undo or redo, and how the
    // drill its last one gave back was compared.
    bool MadeUndoOrRedo() const { return lastUndoOrRedo >= 0; }
    Compared LastUndoOrRedoCompared() const
    {
        const auto found = compared.find(lastUndoOrRedo);
        return found == compared.end() ? Compared::Not : found->second;
    }
    // Edits not made and checks not done, each with why, and how often.
    const std::map<std::string, int>& LeftOut() const { return leftOut; }
    // Edits made that a step between changed the place of (see CrossMerged), and how often.
    const std::map<std::string, int>& Merged() const { return merged; }
    // Edits are also made where a step changed what they write, if undo and redo should merge them
    // in a clear way (see CrossMerged); runs found before that replay without.
    bool merges = true;
    // Drills may end in a set of two subsets, and Delete in a subset is made at any count of it;
    // runs found before either replay without.
    bool wide = true;
    // What the run keeps clear of while faults that a found run not mended yet shows are
    // open (by default every bit whose faults are: StillOpen): each a bit of `avoid`.
    enum Open : unsigned
    {
        // Adding or deleting performers ends the history.
        PerformersAcross = 1u << 0,
        // No holds are set.
        Holds = 1u << 2,
        // Facing events are upper-body ones (when written at all).
        LowerBodyFacings = 1u << 3,
        // Facing events are written at the drill's start only (when written at all).
        FacingsAfterTheStart = 1u << 4,
        // Setting an instrument or a base uniform ends the history.
        StartsAcross = 1u << 5,
        // No drill starts with a last set of two subsets.
        LastSetSubsets = 1u << 6,
        // No facing events are written at all.
        Facings = 1u << 7,
        Everything = (1u << 8) - 1,
        // What runs keep clear of by default: the bits whose faults are still open (none now; the
        // bits stay for the found runs that were found without them).
        StillOpen = 0
    };
    unsigned avoid = StillOpen;
    bool Avoids(Open open) const { return (avoid & open) != 0; }
    // Prints every step's changes to the drill on stderr.
    bool trace = false;
    const std::map<OpKind, int>& Applied() const { return applied; }

private:
    static int RandomInt(std::mt19937& random, int low, int high)
    {
        return high <= low ? low : low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    }

    static std::vector<int> Identity(int sets)
    {
        std::vector<int> map;
        for (int s = 1; s <= sets; ++s)
            map.push_back(s);
        return map;
    }

    void prv_AddSection(std::mt19937& random, int size)
    {
        ApplyEdit(prv_NewRow(random, size));
    }

    // A bull-pen row of that many performers at random places, with the ids they will get.
    static Edit prv_NewRow(std::mt19937& random, int size)
    {
        Edit row;
        row.kind = OpKind::AddPerformers;
        const int next = PerformerListSingleton::Instance()->GetTotalPerformersCreated() + 1;
        for (int i = 0; i < size; ++i)
            row.added.emplace_back(next + i, static_cast<float>(RandomInt(random, -8, 8)));
        return row;
    }

    // Ids are handed out in turn: performers made and deleted at once take the ids up to total.
    static void prv_CountIdsTo(int total)
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        while (roster->GetTotalPerformersCreated() < total)
            if (std::shared_ptr<Performer> spare = roster->CreatePerformer(0.0f, 0.0f, wxS("James")))
                roster->DeletePerformerByName(spare->GetName());
    }

public:
    // Makes the edit by the model calls of its tool: on the live drill, or on the drill of another
    // place in the history (where a row of added performers may take another place among the bull
    // pen's rows: see PlaceAddedRow).
    static void ApplyEdit(const Edit& edit)
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        std::shared_ptr<Performer> performer =
            edit.performer.empty() ? nullptr : zeq::undo::FindPerformer(edit.performer);
        switch (edit.kind)
        {
        case OpKind::StepMultiplier:
            if (performer)
                performer->SetStepMultiplier(edit.set, edit.subset, edit.value);
            break;
        case OpKind::Subholds:
            for (const auto& [ending, counts] : edit.holds)
                if (performer && ending)
                    performer->SetEndSubholdCounts(edit.set, edit.subset, counts);
                else if (performer)
                    performer->SetStartSubholdCounts(edit.set, edit.subset, counts);
            break;
        case OpKind::Label:
            if (performer)
            {
                performer->SetLabelLength(edit.value, edit.set, edit.subset);
                performer->SetLabelDirection(edit.direction, edit.set, edit.subset);
            }
            break;
        case OpKind::Instrument:
            if (performer)
                performer->SetInstrument(edit.name);
            break;
        case OpKind::Uniform:
            if (performer)
                performer->SetBaseUniform(edit.name);
            break;
        case OpKind::AddPerformers:
        {
            // The new-performers tool: in set 1, one new bull-pen row.
            sets->SetCurrentSetAndCount(1, 0);
            PerformerGroup section("section");
            for (const auto& [id, x] : edit.added)
            {
                prv_CountIdsTo(id - 1);
                if (std::shared_ptr<Performer> made = roster->CreatePerformer(x, 0.0f, wxS("James")))
                    section.AddMember(made);
            }
            sets->GetFieldGeometry().GetBullPen()->InsertGroup(&section);
            break;
        }
        case OpKind::DeletePerformers:
            roster->ClearSelection();
            for (const std::string& name : edit.deleted)
                roster->AddToSelection(name, false);
            roster->DeleteSelectedPerformers();
            break;
        default:
            break;
        }
    }

private:
    // Which set after the step each set before it is, and the other way, with both sides' sets.
    static StepShape Shape(const Change& change, const DrillPrint& before, const DrillPrint& after, bool merges)
    {
        StepShape shape;
        shape.forward = change.places.empty() ? Identity(static_cast<int>(before.sets.size())) : change.places;
        shape.back.assign(after.sets.size(), -1);
        for (size_t old = 0; old < shape.forward.size(); ++old)
            if (const int now = shape.forward[old]; now >= 1 && now <= static_cast<int>(shape.back.size()))
                shape.back[static_cast<size_t>(now - 1)] = static_cast<int>(old) + 1;
        for (int made : change.made)
            if (made >= 1 && made <= static_cast<int>(shape.back.size()))
                shape.back[static_cast<size_t>(made - 1)] = 0;
        // The second half of a cut set: what was edited in it goes with the undo.
        for (int made : change.cutOff)
            if (merges && made >= 1 && made <= static_cast<int>(shape.back.size()))
                shape.back[static_cast<size_t>(made - 1)] = 0;
        shape.movesSubsets = change.movesSubsets;
        shape.renumbersSubsets = change.renumbersSubsets;
        shape.before = before.sets;
        shape.after = after.sets;
        return shape;
    }

    size_t prv_Current() const { return history.size() - 1 - static_cast<size_t>(undone); }

    // Whether the edit's place is plain from every other place in the history: each step between
    // keeps it or takes it away with its set or subset entry.
    // With merging, also where undo and redo should merge it in a clear way (see CrossMerged).
    bool prv_Plain(const Edit& edit, bool merging) const
    {
        Edit moved = edit;
        for (size_t i = prv_Current(); i > 0; --i)
        {
            const Fate fate = Cross(history[i].step, true, moved, merging);
            if (fate == Fate::Unclear)
                return false;
            if (fate == Fate::Gone)
                break;
        }
        moved = edit;
        for (size_t i = prv_Current() + 1; i < history.size(); ++i)
        {
            const Fate fate = Cross(history[i].step, false, moved, merging);
            if (fate == Fate::Unclear)
                return false;
            if (fate == Fate::Gone)
                break;
        }
        return true;
    }

    // Edits without an undo step were made: the drill here is the one after them, and every other
    // place in the history owes them, at the place each step between takes them to.
    void prv_Edited(const DrillPrint& after, const std::vector<Edit>& edits)
    {
        const size_t current = prv_Current();
        history[current].print = after;
        history[current].away = RowsMovedAway();
        for (const Edit& edit : edits)
        {
            Edit moved = edit;
            for (size_t i = current; i > 0 && Cross(history[i].step, true, moved, merges) == Fate::Kept; --i)
                history[i - 1].pending.push_back(moved);
            moved = edit;
            for (size_t i = current + 1; i < history.size() && Cross(history[i].step, false, moved, merges) == Fate::Kept; ++i)
                history[i].pending.push_back(moved);
        }
    }

    // Count events (some at the drill's start, set 1's count 0), a named group and a group of a
    // subset, drawn from a generator of their own: the rest of the drill is the one the seed made
    // before they were added.
    void prv_AddEventsAndGroups(std::mt19937 random)
    {
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        for (const auto& performer : PerformerListSingleton::GetPerformers())
        {
            const int events = RandomInt(random, 0, 2);
            for (int i = 0; i < events; ++i)
            {
                const bool atStart = random() % 3 == 0;
                const int set = atStart ? 1 : RandomInt(random, 1, sets->GetNumberOfSets());
                const int count = atStart ? 0 : RandomInt(random, 0, sets->GetCountsForSet(set) - 1);
                const float angle = 45.0f * static_cast<float>(RandomInt(random, 1, 7));
                if (random() % 2)
                    performer->AddCountEvent(set, count, CEAngleLowerBody(angle).Clone());
                else
                    performer->AddCountEvent(set, count, CEAngleUpperBody(angle).Clone());
            }
        }
        prv_SelectRandom(random, 1);
        roster->GetPerformerGroups().CopyGroup(roster->GetSelection(false), "Brass");
        const int set = RandomInt(random, 1, sets->GetNumberOfSets());
        Subset* subset =
            sets->GetSubset(set, RandomInt(random, 0, sets->GetDrillSetAt(set)->GetNumberOfSubsets() - 1));
        prv_SelectRandom(random, 1);
        subset->GetPerformerGroups().CopyGroup(roster->GetSelection(false), "Front");
    }

    // A selection of at least `least` performers: a whole bull-pen row, the performers of a form,
    // or a random few.
    void prv_SelectRandom(std::mt19937& random, int least)
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->ClearSelection();
        const auto& performers = PerformerListSingleton::GetPerformers();
        if (performers.empty())
            return;
        const int how = RandomInt(random, 0, 2);
        std::shared_ptr<BullPen> pen = DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen();
        if (how == 0 && pen && !pen->GetRows().empty())
        {
            const auto& row = pen->GetRows()[random() % pen->GetRows().size()];
            for (int d = 0; d < row->GetDotCount(); ++d)
                if (!row->GetDot(d)->GetPerformerName().empty())
                    roster->AddToSelection(row->GetDot(d)->GetPerformerName(), false);
        }
        else if (how == 1)
        {
            Subset* subset = DrillSetListSingleton::Instance()->GetDrillSetAt(-1)->GetSubset(-1);
            if (subset && !subset->GetForms().empty())
            {
                const auto& form = subset->GetForms()[random() % subset->GetForms().size()];
                for (int d = 0; d < form->GetDotCount(); ++d)
                    if (!form->GetDot(d)->GetPerformerName().empty())
                        roster->AddToSelection(form->GetDot(d)->GetPerformerName(), false);
            }
        }
        const int want = std::max(least, RandomInt(random, 1, 3));
        int guard = 0;
        while (roster->GetSelectedCount() < std::min<int>(want, static_cast<int>(performers.size())) && guard++ < 20)
            roster->AddToSelection(performers[random() % performers.size()]->GroupableObject::GetName(), false);
    }

    // The current location becomes the first count of a random subset.
    bool prv_GoToRandomSubset(std::mt19937& random)
    {
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        const int s = RandomInt(random, 1, sets->GetNumberOfSets());
        const int k = RandomInt(random, 0, sets->GetDrillSetAt(s)->GetNumberOfSubsets() - 1);
        return sets->SetCurrentSetAndSubset(s, k, 0);
    }

    static std::set<std::string> SelectedNames()
    {
        std::set<std::string> names;
        if (PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false))
            for (int i = 0; i < selection->GetSize(); ++i)
                if (auto performer = selection->GetPerformerAt(i))
                    names.insert(performer->GroupableObject::GetName());
        return names;
    }

    static void Push(UndoAction* action) { UndoSingleton::Instance()->AddUndo(action); }

    bool prv_Apply(OpKind kind, std::mt19937& random, Change& change)
    {
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        const int setCount = sets->GetNumberOfSets();
        change.map = Identity(setCount);
        if (!prv_GoToRandomSubset(random))
            return false;
        int k = 0;
        const int s = sets->GetCurrentSet(&k);
        change.sets.insert(s);
        const float grid = 0.1875f;
        switch (kind)
        {
        case OpKind::Move:
        {
            prv_SelectRandom(random, 1);
            change.performers = SelectedNames();
            // An arrow-key move: the step recorded, the selection moved, the step told it is done.
            UndoAction* action = roster->RecordSelectionForUndo();
            const VECTOR3 delta(grid * static_cast<float>(RandomInt(random, -16, 16)),
                                grid * static_cast<float>(RandomInt(random, -16, 16)), 0.0f);
            roster->MoveSelection(delta);
            if (action)
                action->StepDone();
            return true;
        }
        case OpKind::DragOntoForm:
        {
            Subset* subset = sets->GetSubset(s, k);
            if (!subset || subset->GetForms().empty())
                return false;
            std::shared_ptr<Form> form = subset->GetForms()[random() % subset->GetForms().size()];
            if (form->GetDotCount() == 0)
                return false;
            prv_SelectRandom(random, 1);
            change.performers = SelectedNames();
            // Press on the first selected performer, drag it onto the form's first dot, release
            // (which tells the press's step it is done, after the drop).
            UndoAction* pressed = roster->RecordSelectionForUndo();
            std::shared_ptr<Performer> first = roster->GetSelection(false)->GetPerformerAt(0);
            const VECTOR3 target = form->GetDot(0)->GetPositionVector();
            const VECTOR3 at = first->GetPositionAtSubset(s, k);
            roster->MoveSelection(VECTOR3(target.v[0] - at.v[0], target.v[1] - at.v[1], 0.0f));
            roster->UpdateFormsUnderPoint(target);
            if (std::shared_ptr<Form> dropped = sets->GetDrillSetAt(-1)->GetFormSelectingDots())
            {
                PerformerGroup* selection = roster->GetSelection(false);
                UndoSingleton* undo = UndoSingleton::Instance();
                auto* action = dynamic_cast<UAMovePerformer*>(undo->GetUndo(undo->GetUndoCount() - 1));
                if (action)
                    action->SetFormAction(dropped);
                dropped->InsertGroup(selection);
                if (selection->GetSize() > 1)
                    dropped->Select(false);
                if (action)
                    action->SetNewDotData(selection);
            }
            roster->EndMouseDrag();
            if (pressed)
                pressed->StepDone();
            return true;
        }
        case OpKind::CreateForm:
        {
            // A form tool's finished form: added to the current subset with its paste step.
            std::vector<std::shared_ptr<Form>> kinds = FinishedForms();
            std::shared_ptr<Form> form = kinds[random() % kinds.size()]->Clone();
            form->SetNotifyPerformerOnDelete(true);
            sets->GetDrillSetAt(-1)->AddForm(form, false);
            form->RebuildGeometry();
            FormPod pod;
            pod.GetGroup()->SetShouldPop(false);
            pod.AddForm(form);
            Push(new UAPasteForms(s, k, &pod, true));
            return true;
        }
        case OpKind::DeleteForms:
        {
            Subset* subset = sets->GetSubset(s, k);
            if (!subset || subset->GetForms().empty())
                return false;
            sets->DeSelectAllForms();
            for (const auto& form : subset->GetForms())
            {
                if (random() % 2 == 0)
                    continue;
                sets->SelectForm(form);
                for (int d = 0; d < form->GetDotCount(); ++d)
                    change.performers.insert(form->GetDot(d)->GetPerformerName());
            }
            if (sets->GetFormSelection().GetFormCount() == 0)
                return false;
            sets->DeleteSelectedForms();
            return true;
        }
        case OpKind::AddSet:
        case OpKind::InsertSetAtCount:
        {
            // Add Set at the first count of a set: a set of 8 counts comes in at the current set,
            // taking its first subset; the last set gets one after it. At a later count the set
            // is split there into two.
            if (kind == OpKind::AddSet)
                sets->SetCurrentSetAndSubset(s, 0, 0);
            else
                sets->SetCurrentSetAndCount(s, RandomInt(random, 1, sets->GetCountsForSet(s) - 1));
            // A count the set does not show (the last set is shown at its count 0 alone) makes
            // the command an Add Set at the set's first count.
            const bool atFirstCount = sets->GetCurrentCount() == 0;
            if (!SetCommands::AddSet())
                return false;
            change.sets = {s, s + 1};
            for (int& to : change.map)
                to = to > s ? to + 1 : (to == s ? 0 : to);
            // At count 0 the new set comes in at the set (after the last one); at a later count
            // the set keeps its first part and the set after it is made of the rest.
            const bool adds = kind == OpKind::AddSet || atFirstCount;
            const int made = adds && s < setCount ? s : s + 1;
            change.places = Identity(setCount);
            for (int& to : change.places)
                to = to >= made ? to + 1 : to;
            if (adds)
                change.made = {made};
            else
                change.cutOff = {made};
            return true;
        }
        case OpKind::DeleteSet:
        {
            sets->SetCurrentSetAndSubset(s, 0, 0);
            if (!SetCommands::DeleteSet())
                return false;
            // The set before takes the deleted set's counts; without one, the new set 1 takes the
            // drill's start.
            change.sets = {std::max(1, s - 1)};
            for (int& to : change.map)
                to = to > s ? to - 1 : (to == s ? 0 : to);
            change.places = change.map;
            change.seatsBullPen = s == 1;
            return true;
        }
        case OpKind::PrependSet:
        {
            if (!SetCommands::PrependSet())
                return false;
            change.sets = {1};
            for (int& to : change.map)
                ++to;
            change.places = change.map;
            change.made = {1};
            return true;
        }
        case OpKind::InsertSubset:
        {
            const int c = RandomInt(random, 1, sets->GetCountsForSet(s) - 1);
            sets->SetCurrentSetAndCount(s, c);
            change.renumbersSubsets = true;
            return SetCommands::InsertSubset();
        }
        case OpKind::DeleteSubset:
        {
            // Delete Set in a subset above the first deletes that subset, from any count of it.
            if (k == 0)
                return false;
            if (wide)
            {
                const int first = sets->GetSetCountForSubset(s, k, 0);
                sets->SetCurrentSetAndCount(s, first + RandomInt(random, 0, sets->GetCountsForSubset(s, k) - 1));
                int inside = 0;
                if (sets->GetCurrentSet(&inside) != s || inside != k)
                    return false;
            }
            change.renumbersSubsets = true;
            return SetCommands::DeleteSet();
        }
        case OpKind::RemoveFromSubset:
        {
            if (k == 0)
                return false;
            prv_SelectRandom(random, 1);
            change.performers = SelectedNames();
            return SetCommands::RemoveSelectionFromSubset();
        }
        case OpKind::SubsetGroup:
        case OpKind::NamedGroup:
        {
            Groups* list = kind == OpKind::SubsetGroup ? &sets->GetSubset(s, k)->GetPerformerGroups()
                                                       : &roster->GetPerformerGroups();
            if (kind == OpKind::NamedGroup)
                change.sets.clear();
            const int what = RandomInt(random, 0, 3);
            if (what == 0 || list->GetNumberOfGroups() == 0)
            {
                // The groups tool's Create Group with the selection.
                prv_SelectRandom(random, 1);
                const std::string name = "G" + std::to_string(random() % 1000);
                if (list->GetGroupByName(name) || !list->CopyGroup(roster->GetSelection(false), name))
                    return false;
                Group* created = list->GetGroupByName(name);
                created->SetColour(VECTOR4(0.5f, 0.25f, 0.75f, 1.0f));
                Push(new UACreateGroup(list, created, true));
                return true;
            }
            Group* group = list->GetGroupAt(static_cast<int>(random() % static_cast<unsigned>(list->GetNumberOfGroups())));
            if (what == 1)
            {
                auto* action = new UACreateGroup(list, group, false);
                list->DeleteGroup(group->GetName(), false);
                Push(action);
            }
            else if (what == 2)
            {
                const std::string name = "R" + std::to_string(random() % 1000);
                if (list->GetGroupByName(name))
                    return false;
                Push(new UAChangeGroup(list, group, name));
                group->Rename(name);
            }
            else
            {
                auto* action = new UAChangeGroup(list, group);
                group->SetColour(VECTOR4(static_cast<float>(random() % 256) / 255.0f, 0.5f, 0.5f, 1.0f));
                Push(action);
            }
            return true;
        }
        case OpKind::PastePositions:
        {
            // Copy at one location, paste at another with the same selection.
            prv_SelectRandom(random, 1);
            change.performers = SelectedNames();
            roster->CopyPerformerPositions(roster->GetSelection(false), -1, -1);
            if (!prv_GoToRandomSubset(random))
                return false;
            int pasteSubset = 0;
            change.sets = {sets->GetCurrentSet(&pasteSubset)};
            roster->PastePerformerPositions(-1, -1);
            return true;
        }
        case OpKind::SwitchPerformers:
        {
            prv_SelectRandom(random, 2);
            PerformerGroup* selection = roster->GetSelection(false);
            if (!selection || selection->GetSize() < 2)
                return false;
            change.performers = SelectedNames();
            const int untilSet = RandomInt(random, 1, setCount);
            const int untilSubset = RandomInt(random, 0, sets->GetDrillSetAt(untilSet)->GetNumberOfSubsets() - 1);
            const DrillLocation from = sets->GetCurrentLocation();
            const DrillLocation until(untilSet, 0, untilSubset);
            const int shift = RandomInt(random, 1, selection->GetSize() - 1);
            auto* action = new UASwitchPerformers(from, until, selection, shift);
            Push(action);
            roster->SwitchPerformers(selection, shift, untilSet, untilSubset);
            action->StepDone();
            for (int set = std::min(s, untilSet); set <= std::max(s, untilSet); ++set)
                change.sets.insert(set);
            return true;
        }
        case OpKind::Flip:
        {
            prv_SelectRandom(random, 1);
            change.performers = SelectedNames();
            roster->UpdateSelectionWidgets(true, true);
            roster->FlipSelection(static_cast<int>(random() % 2));
            return true;
        }
        case OpKind::AddPerformers:
        {
            // The new-performers tool: always in set 1, a new bull-pen row; no undo step.
            sets->SetCurrentSetAndCount(1, 0);
            change.edits = {prv_NewRow(random, RandomInt(random, 1, 3))};
            ApplyEdit(change.edits.front());
            change.edits.front().rowPlace = RowPlaceOf(change.edits.front());
            UndoSingleton::Instance()->MarkChanged();
            change.sets.clear();
            change.withoutStep = true;
            return true;
        }
        case OpKind::DeletePerformers:
        {
            prv_SelectRandom(random, 1);
            change.performers = SelectedNames();
            if (change.performers.empty() ||
                static_cast<int>(change.performers.size()) >= roster->GetPerformerCount())
                return false;
            Edit deleted;
            deleted.kind = OpKind::DeletePerformers;
            for (const std::string& name : change.performers)
                deleted.deleted.push_back(name);
            ApplyEdit(deleted);
            change.edits = {deleted};
            UndoSingleton::Instance()->MarkChanged();
            change.deletesNamed = true;
            change.sets.clear();
            change.withoutStep = true;
            return true;
        }
        case OpKind::FacingEvent:
        {
            // Performance Detail's facing buttons: the event at the current count for the
            // selection, as one step; often at the drill's start (set 1 count 0).
            prv_SelectRandom(random, 1);
            change.performers = SelectedNames();
            if (Avoids(Open::Facings))
                return false;
            const bool atStart = random() % 3 == 0 || Avoids(Open::FacingsAfterTheStart);
            const int set = atStart ? 1 : s;
            const int count = atStart ? 0
                                      : sets->GetSetCountForSubset(s, k, 0) +
                                            RandomInt(random, 0, sets->GetCountsForSubset(s, k) - 1);
            sets->SetCurrentSetAndCount(set, count);
            change.sets = {set};
            const float angle = 45.0f * static_cast<float>(RandomInt(random, 0, 7));
            const bool lower = random() % 2 == 0 && !Avoids(Open::LowerBodyFacings);
            std::unique_ptr<CountEvent> event(lower ? static_cast<CountEvent*>(new CEAngleLowerBody(angle))
                                                    : static_cast<CountEvent*>(new CEAngleUpperBody(angle)));
            int subset = 0;
            sets->GetCurrentSet(&subset);
            const DrillLocation at(set, count, subset);
            UAMultipleUndos* action =
                PerformanceEventWriter::Write(PerformanceSpread(at, at, roster->GetSelection(false), sets), *event,
                                              PerformanceEventWriter::Reach::AllPerformers,
                                              PerformanceEventWriter::Delay::Placement);
            if (!action)
                return false;
            sets->RefreshTimeline();
            Push(action);
            return true;
        }
        case OpKind::ConvertSetToSubset:
        {
            // A set after the first (not the last) joins the set before it as its later subsets.
            if (s <= 1 || s >= setCount)
                return false;
            sets->SetCurrentSetAndSubset(s, 0, 0);
            if (!SetCommands::ConvertSetToSubset())
                return false;
            change.sets = {s - 1};
            for (int& to : change.map)
                to = to > s ? to - 1 : (to == s ? 0 : to);
            change.places = change.map;
            change.places[static_cast<size_t>(s - 1)] = -1;
            change.movesSubsets = true;
            return true;
        }
        case OpKind::ConvertSubsetToSet:
        {
            // A subset above the first and those after it become a set after the set.
            if (k == 0 || !SetCommands::ConvertSubsetToSet())
                return false;
            change.sets = {s, s + 1};
            for (int& to : change.map)
                to = to > s ? to + 1 : to;
            change.places = change.map;
            return true;
        }
        case OpKind::StepMultiplier:
        case OpKind::Subholds:
        case OpKind::Label:
        case OpKind::Instrument:
        case OpKind::Uniform:
            return prv_EditWithoutStep(kind, random, s, k, change);
        default:
            return false;
        }
    }

    // Performance Detail, the label tool or the Performer Editor on the selection at the current
    // subset: no undo step. Only performers whose place is plain from every other place in the
    // history, or whose edit undo and redo should merge in a clear way (see Cross), are edited;
    // the others are counted as left out.
    bool prv_EditWithoutStep(OpKind kind, std::mt19937& random, int s, int k, Change& change)
    {
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        if (kind == OpKind::Subholds && Avoids(Open::Holds))
            return false;
        // Performance Detail offers no holds in the last set.
        if (kind == OpKind::Subholds && s >= sets->GetNumberOfSets())
            return false;
        prv_SelectRandom(random, 1);
        Edit drawn;
        drawn.kind = kind;
        drawn.set = s;
        drawn.subset = k;
        const int counts = sets->GetCountsForSubset(s, k);
        // The start hold (step-off) or the ending hold, and its counts.
        const bool stepoff = random() % 2 == 0;
        const int hold = RandomInt(random, 0, std::max(0, counts - 1));
        static const float kMultipliers[] = {0.5f, 0.75f, 1.5f, 2.0f};
        static const char* const kInstruments[] = {"Tuba", "Trumpet", "Snare"};
        static const char* const kUniforms[] = {"Red", "Blue"};
        if (kind == OpKind::StepMultiplier)
            drawn.value = kMultipliers[random() % 4];
        else if (kind == OpKind::Label)
        {
            // A label dragged: within a hundredth of a unit of the performer it sits on it.
            const float turn = 0.5235988f * static_cast<float>(RandomInt(random, 0, 11));
            drawn.value = static_cast<float>(RandomInt(random, 0, 80));
            drawn.direction = drawn.value > 0.0f ? VECTOR2(std::cos(turn), std::sin(turn)) : VECTOR2(1.0f, 0.0f);
        }
        else if (kind == OpKind::Instrument)
            drawn.name = kInstruments[random() % 3];
        else if (kind == OpKind::Uniform)
            drawn.name = kUniforms[random() % 2];
        // Where a step changed the label or multiplier the edit sets: a fresh value, from a
        // generator of its own (the drawing above is the one runs were found with).
        std::mt19937 freshRandom = random;
        freshRandom.discard(97);
        Edit fresh = drawn;
        fresh.fresh = true;
        if (kind == OpKind::StepMultiplier)
            fresh.value = 0.5f + static_cast<float>(freshRandom() % 98304u) / 65536.0f;
        else if (kind == OpKind::Label)
        {
            const float turn = 0.5235988f * static_cast<float>(freshRandom() % 12u);
            fresh.value = 1.0f + static_cast<float>(freshRandom() % 790000u) / 10000.0f;
            fresh.direction = VECTOR2(std::cos(turn), std::sin(turn));
        }
        PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false);
        for (int i = 0; selection && i < selection->GetSize(); ++i)
        {
            std::shared_ptr<Performer> performer = selection->GetPerformerAt(i);
            if (!performer || (drawn.HasPlace() && k > 0 && !performer->HasSubset(s, k)))
                continue;
            Edit edit = drawn;
            edit.performer = performer->GroupableObject::GetName();
            if (kind == OpKind::Subholds)
            {
                // Performance Detail's holds: one count of motion remains, the other hold gives way.
                const int other =
                    stepoff ? performer->GetEndSubholdCounts(s, k) : performer->GetStartSubholdCounts(s, k);
                if (counts - other - hold <= 0)
                    edit.holds.emplace_back(stepoff, counts - hold - 1);
                edit.holds.emplace_back(!stepoff, hold);
                edit.startHoldBefore = performer->GetStartSubholdCounts(s, k);
                edit.endHoldBefore = performer->GetEndSubholdCounts(s, k);
            }
            const std::string what = OpName(kind);
            if (prv_Plain(edit, false))
                change.edits.push_back(std::move(edit));
            else if (merges && prv_Plain(edit, true))
            {
                change.edits.push_back(std::move(edit));
                ++merged[what + " made where a step changed its subset"];
            }
            else if (merges && (kind == OpKind::StepMultiplier || kind == OpKind::Label) &&
                     prv_Plain(prv_Fresh(fresh, edit), true))
            {
                change.edits.push_back(prv_Fresh(fresh, edit));
                ++merged[what + " made where a step changed its subset or value (a fresh value)"];
            }
            else
                ++leftOut[what + " not made: no clear result across a step"];
        }
        if (change.edits.empty())
            return false;
        for (const Edit& edit : change.edits)
        {
            ApplyEdit(edit);
            change.performers.insert(edit.performer);
        }
        UndoSingleton::Instance()->MarkChanged();
        change.withoutStep = true;
        return true;
    }

    // The edit with the fresh value in place of the one drawn.
    static Edit prv_Fresh(const Edit& fresh, const Edit& edit)
    {
        Edit made = edit;
        made.fresh = true;
        made.value = fresh.value;
        made.direction = fresh.direction;
        return made;
    }

    // Performers on a row added since that a deletion put back on its place: an undo had moved the
    // row off it for a row it brought back (`away`, before the deletion), whose performers are all
    // deleted now (gone from every drill of the history), so the row stands there again, on the same
    // dots.
    static std::set<std::string> prv_BackOnTheirPlace(const DrillPrint& before, const DrillPrint& after,
                                                      const Change& change, const std::vector<MovedAway>& away)
    {
        std::set<std::string> back;
        if (!change.deletesNamed)
            return back;
        // By place, whether its row held deleted performers only.
        std::map<int, bool> emptied;
        for (const auto& [name, seat] : before.bullPen)
        {
            const auto [place, fresh] = emptied.emplace(BullPen::RowNumber(seat.substr(0, seat.rfind(" dot "))), true);
            place->second = place->second && change.performers.count(name) > 0;
        }
        for (const MovedAway& moved : away)
        {
            const auto freed = emptied.find(moved.home);
            if (freed == emptied.end() || !freed->second)
                continue;
            const std::string from = "BullPen " + std::to_string(moved.place) + " Set 1 Subset 0 dot ";
            const std::string to = "BullPen " + std::to_string(moved.home) + " Set 1 Subset 0 dot ";
            for (const auto& [name, seat] : before.bullPen)
                if (const auto now = after.bullPen.find(name); seat.rfind(from, 0) == 0 && now != after.bullPen.end() &&
                                                                now->second == to + seat.substr(from.size()))
                    back.insert(name);
        }
        return back;
    }

    std::string prv_CheckUntouched(const DrillPrint& before, const DrillPrint& after, const Change& change,
                                   const std::vector<MovedAway>& away) const
    {
        const std::set<std::string> back = prv_BackOnTheirPlace(before, after, change, away);
        if (!change.allSets)
        {
            for (size_t old = 0; old < change.map.size() && old < before.sets.size(); ++old)
            {
                const int now = change.map[old];
                if (now <= 0 || change.sets.count(now) || now > static_cast<int>(after.sets.size()))
                    continue;
                const SetPrint& a = before.sets[old];
                const SetPrint& b = after.sets[static_cast<size_t>(now - 1)];
                // The performers the edit names may leave the forms and groups.
                std::string restBefore = a.rest;
                std::string restAfter = b.rest;
                for (const std::string& name : change.performers)
                    for (std::string* rest : {&restBefore, &restAfter})
                    {
                        // Deleted performers leave the groups; dots stay, with no one on them.
                        if (change.deletesNamed)
                            for (size_t at = rest->find(" @" + name + "@"); at != std::string::npos;
                                 at = rest->find(" @" + name + "@", at))
                                rest->erase(at, name.size() + 3);
                        for (size_t at = name.empty() ? std::string::npos : rest->find("@" + name + "@");
                             at != std::string::npos; at = rest->find("@" + name + "@", at + 2))
                            rest->replace(at, name.size() + 2, "@@");
                    }
                if (restBefore != restAfter)
                    return "set " + std::to_string(old + 1) + " (now " + std::to_string(now) + "): its forms, subsets or groups" +
                           FirstDifference(restBefore, restAfter);
                for (const auto& [name, print] : a.performers)
                {
                    if (change.performers.count(name) || back.count(name))
                        continue;
                    auto found = b.performers.find(name);
                    if (found == b.performers.end())
                        continue;
                    if (found->second != print)
                        return "set " + std::to_string(old + 1) + " (now " + std::to_string(now) + "), performer " +
                               name + FirstDifference(print, found->second);
                }
            }
        }
        for (const auto& [name, row] : before.bullPen)
        {
            if (change.performers.count(name) || change.seatsBullPen || back.count(name))
                continue;
            auto found = after.bullPen.find(name);
            if (found == after.bullPen.end())
            {
                if (after.sets.empty() || !after.sets.front().performers.count(name))
                    continue;
                return "performer " + name + " left bull-pen row " + row;
            }
            if (found->second != row)
                return "performer " + name + " moved in the bull pen from " + row + " to " + found->second;
        }
        return std::string();
    }

    std::string prv_UndoOrRedo(bool undo, std::mt19937& random)
    {
        UndoSingleton* history = UndoSingleton::Instance();
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        const int done = static_cast<int>(this->history.size()) - 1 - undone;
        const int available = undo ? done : undone;
        lastUndoOrRedo = stepIndex;
        if (available <= 0)
            return std::string();
        const int steps = RandomInt(random, 1, std::min(available, 4));
        for (int i = 0; i < steps; ++i)
        {
            // The frame's undo and redo commands: the action, then the current subset's first count.
            if (undo)
                history->Undo();
            else
                history->Redo();
            int subset = 0;
            const int set = sets->GetCurrentSet(&subset);
            sets->SetCurrentSetAndSubset(set, subset, 0);
            undone += undo ? 1 : -1;
        }
        ++applied[undo ? OpKind::Undo : OpKind::Redo];
        Position& reached = this->history[prv_Current()];
        const DrillPrint actual = Print(env.document);
        const std::string what = std::string(undo ? "undo" : "redo") + " of " + std::to_string(steps) + " steps";
        if (trace)
            std::fprintf(stderr, "TRACE %s, against the drill expected%s:\n%s", what.c_str(),
                         reached.pending.empty() ? "" : " before the edits made since",
                         AllDifferences(reached.print, actual).c_str());
        if (reached.pending.empty())
        {
            if (actual.json != reached.print.json || actual.archive != reached.print.archive)
                return what + " does not give back the drill" + Difference(reached.print, actual);
            compared[stepIndex] = Compared::Whole;
        }
        else
        {
            // The drill names the file it was read from: the one checked is named as the live one.
            ProductionInfo& production = env.document.GetProductionInfo();
            ProductionSegment* segment = production.GetNumberOfSegments() > 0 ? production.GetSegment(-1) : nullptr;
            deferred.push_back(Deferred {stepIndex, what, reached.print.archive, reached.pending, actual.archive,
                                         RowPlaces(actual),
                                         PerformerListSingleton::Instance()->GetTotalPerformersCreated(),
                                         segment ? segment->GetDirectory() : wxString(),
                                         segment ? segment->GetFilename() : wxString(), reached.away});
        }
        reached.print = actual;
        reached.away = RowsMovedAway();
        reached.pending.clear();
        return std::string();
    }

    // The drills undo and redo gave back after edits without an undo step, checked against the
    // drill they left with those edits made on it: its archive read, the edits made by the same
    // model calls, and the archive saved (see the file's head). Reading replaces the live drill:
    // this runs where the run reads a drill anyway (SaveAndReopen) or once it has ended.
    std::string prv_Settle()
    {
        const std::vector<Deferred> checks = std::move(deferred);
        deferred.clear();
        const wxString file = env.folder.File("expected.drl");
        for (const Deferred& check : checks)
        {
            faultStep = check.step;
            {
                std::ofstream out(file.fn_str(), std::ios::binary | std::ios::trunc);
                out << check.base;
            }
            if (!env.document.Load(file, false))
                return "reading the drill before the edits made since " + check.what + " failed";
            ProductionInfo& production = env.document.GetProductionInfo();
            if (production.GetNumberOfSegments() > 0)
            {
                production.GetSegment(-1)->SetDirectory(check.directory);
                production.GetSegment(-1)->SetFilename(check.filename);
            }
            // A performer deleted since is gone from every drill of the history, whatever was edited
            // between: those of the drill read go first, so that a row added since may take a place
            // where one of their rows stands here, as it did on the live drill. A row added since
            // whose performers were all deleted since is not made at all: a row added after it
            // keeps the place it took on the live drill, which that row may hold here.
            std::vector<Edit> edits = check.edits;
            Edit gone;
            gone.kind = OpKind::DeletePerformers;
            std::set<std::string> addedAndGone;
            for (Edit& edit : edits)
                if (edit.kind == OpKind::DeletePerformers)
                    for (auto name = edit.deleted.begin(); name != edit.deleted.end();)
                        if (zeq::undo::FindPerformer(*name))
                        {
                            gone.deleted.push_back(*name);
                            name = edit.deleted.erase(name);
                        }
                        else
                            addedAndGone.insert(*name++);
            if (!gone.deleted.empty())
            {
                const std::set<int> held = RowPlacesHeld();
                ApplyEdit(gone);
                ReturnRowsMovedAway(held, check.away, std::set<std::string>(gone.deleted.begin(), gone.deleted.end()));
            }
            std::set<std::string> neverMade;
            for (Edit& edit : edits)
                if (edit.kind == OpKind::AddPerformers &&
                    std::all_of(edit.added.begin(), edit.added.end(),
                                [&](const std::pair<int, float>& added)
                                { return addedAndGone.count(std::to_string(added.first)) != 0; }))
                {
                    for (const auto& [id, x] : edit.added)
                        neverMade.insert(std::to_string(id));
                    edit.added.clear();
                }
            for (Edit& edit : edits)
                if (edit.kind == OpKind::DeletePerformers)
                    edit.deleted.erase(std::remove_if(edit.deleted.begin(), edit.deleted.end(),
                                                      [&](const std::string& name) { return neverMade.count(name) != 0; }),
                                       edit.deleted.end());
            bool whole = true;
            for (const Edit& edit : edits)
            {
                if ((edit.kind == OpKind::DeletePerformers && edit.deleted.empty()) ||
                    (edit.kind == OpKind::AddPerformers && edit.added.empty()))
                    continue;
                ApplyEdit(edit);
                if (edit.kind == OpKind::AddPerformers)
                    whole = PlaceAddedRow(edit, check.rowPlaces) && whole;
            }
            prv_CountIdsTo(check.ids);
            const std::string expected = ArchiveWithoutSelection(env.document);
            ++checkedWithEdits;
            if (!whole)
                ++checkedWithRowPlacesGivenBack;
            compared[check.step] = whole ? Compared::Whole : Compared::RowPlacesGivenBack;
            if (expected != check.actual)
            {
                if (std::getenv("TREMOLAN_EDITING_KEEP"))
                {
                    const std::string kept = KeptFolder();
                    std::ofstream(kept + "/expected.drl", std::ios::binary) << expected;
                    std::ofstream(kept + "/actual.drl", std::ios::binary) << check.actual;
                }
                if (trace)
                {
                    std::fprintf(stderr, "TRACE the edits owed:\n");
                    for (const Edit& edit : check.edits)
                        std::fprintf(stderr, "  %s %s set %d subset %d\n", OpName(edit.kind), edit.performer.c_str(),
                                     edit.set, edit.subset);
                }
                return check.what + " does not give back the drill with the edits made since" +
                       (whole ? "" : " (the added rows on the places they have on it)") +
                       FirstDifference(expected, check.actual);
            }
        }
        wxRemoveFile(file);
        return std::string();
    }

    std::string prv_SaveAndReopen()
    {
        // The selection is no part of the drill: a reopened drill has none.
        PerformerListSingleton::Instance()->ClearSelection();
        const std::string before = WithoutIdCounter(editing_property::Fingerprint(env.document));
        const wxString first = env.folder.File(wxString::Format("run%d.drl", saves));
        const wxString second = env.folder.File(wxString::Format("run%d-again.drl", saves));
        ++saves;
        // The drill names the first file as its own, as saving it there does: both saves name it.
        ProductionInfo& production = env.document.GetProductionInfo();
        if (production.GetNumberOfSegments() == 0)
            production.SetNumberOfSegments(1);
        const wxFileName file(first);
        production.GetSegment(-1)->SetDirectory(file.GetPath(wxPATH_GET_VOLUME));
        production.GetSegment(-1)->SetFilename(file.GetFullName());
        std::string error;
        if (!env.document.SaveDrl(first, &error))
            return "save failed: " + error;
        if (const std::string owed = prv_Settle(); !owed.empty())
            return owed;
        faultStep = stepIndex;
        if (!env.document.Load(first, false))
            return "reopening failed";
        ++applied[OpKind::SaveAndReopen];
        const std::string after = WithoutIdCounter(editing_property::Fingerprint(env.document));
        prv_Barrier();
        if (after != before)
            return "save and reopen changed the drill" + FirstDifference(before, after);
        if (!env.document.SaveDrl(second, &error))
            return "second save failed: " + error;
        // The file of a reopened drill reopens and saves to the same bytes (the first file may
        // differ from it in the id counter alone, which the prints above leave out).
        if (!env.document.Load(second, false))
            return "reopening the second save failed";
        env.document.GetProductionInfo().GetSegment(-1)->SetDirectory(file.GetPath(wxPATH_GET_VOLUME));
        env.document.GetProductionInfo().GetSegment(-1)->SetFilename(file.GetFullName());
        const wxString third = env.folder.File(wxString::Format("run%d-third.drl", saves - 1));
        if (!env.document.SaveDrl(third, &error))
            return "third save failed: " + error;
        prv_Barrier();
        const std::string firstBytes = zeq::test::ReadFileBytes(second);
        const std::string secondBytes = zeq::test::ReadFileBytes(third);
        if (firstBytes != secondBytes && std::getenv("TREMOLAN_EDITING_KEEP"))
        {
            const wxString kept = wxString::FromUTF8(KeptFolder());
            wxCopyFile(second, kept + "/second.drl");
            wxCopyFile(third, kept + "/third.drl");
        }
        if (firstBytes != secondBytes)
            return "the reopened drill saves other bytes" + FirstDifference(firstBytes, secondBytes);
        wxRemoveFile(first);
        wxRemoveFile(second);
        wxRemoveFile(third);
        return std::string();
    }

    void prv_Barrier()
    {
        history.assign(1, Position {Print(env.document), {}, {}, RowsMovedAway()});
        undone = 0;
    }

    // A place in the history: the drill there as the run last had it, the edits without an undo
    // step made since elsewhere (in this place's numbering of sets), the step that led here from
    // the place before, and the rows that stood off their places there (see MovedAway).
    struct Position
    {
        DrillPrint print;
        std::vector<Edit> pending;
        StepShape step;
        std::vector<MovedAway> away;
    };
    // A drill given back with edits owed, to be checked by prv_Settle.
    struct Deferred
    {
        int step = 0;
        std::string what;
        std::string base;
        std::vector<Edit> edits;
        std::string actual;
        // By performer, the place of its bull-pen row on the drill given back.
        std::map<std::string, int> rowPlaces;
        int ids = 0;
        wxString directory;
        wxString filename;
        // The rows that stood off their places on the drill before the edits made since.
        std::vector<MovedAway> away;
    };

    document_test::DocumentFixture& env;
    // Each undoable step since the last barrier (index 0: at the barrier, a reread drill).
    std::vector<Position> history;
    std::vector<Deferred> deferred;
    int stepIndex = -1;
    int faultStep = -1;
    int undone = 0;
    int stepsRun = 0;
    int checkedWithEdits = 0;
    int checkedWithRowPlacesGivenBack = 0;
    // By step, how the drill an undo or redo gave back was compared; the last undo or redo.
    std::map<int, Compared> compared;
    int lastUndoOrRedo = -1;
    int saves = 0;
    std::map<std::string, int> leftOut;
    std::map<std::string, int> merged;
    std::map<OpKind, int> applied;
};

// Leaves operations out while the run still fails: halves first, then single operations.
inline std::vector<Op> Shrink(EditingRun& run, std::uint32_t seed, std::vector<Op> ops, Outcome& outcome)
{
    ops.resize(static_cast<size_t>(outcome.failedStep) + 1);
    for (size_t chunk = ops.size() / 2; chunk >= 1; chunk /= 2)
    {
        for (size_t start = 0; start + chunk <= ops.size();)
        {
            std::vector<Op> shorter(ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(start));
            shorter.insert(shorter.end(), ops.begin() + static_cast<std::ptrdiff_t>(start + chunk), ops.end());
            Outcome tried = run.Replay(seed, shorter);
            if (tried.Failed())
            {
                shorter.resize(static_cast<size_t>(tried.failedStep) + 1);
                ops = shorter;
                outcome = tried;
            }
            else
                start += chunk;
        }
        if (chunk == 1)
            break;
    }
    return ops;
}

class EditingProperty : public ::testing::Test, public document_test::DocumentFixture
{
protected:
    void SetUp() override
    {
        // Thousands of steps: the status messages of every edit would drown the output.
        logLevel = wxLog::GetLogLevel();
        wxLog::SetLogLevel(wxLOG_Message);
    }

    wxLogLevel logLevel = wxLOG_Message;

    void TearDown() override
    {
        wxLog::SetLogLevel(logLevel);
        UndoSingleton::Instance()->ClearAll();
        PerformerListSingleton::Instance()->ClearAll();
        DrillSetListSingleton::Instance()->ClearSetList();
        Form::SetSnapFunction(nullptr);
    }

    // Runs the seed for that many steps; on a failure, the shortest failing list is in the message.
    ::testing::AssertionResult RunSeed(EditingRun& run, std::uint32_t seed, int steps)
    {
        std::mt19937 random(seed ^ 0x9e3779b9u);
        std::vector<Op> ops;
        run.Build(seed);
        Outcome outcome;
        for (int i = 0; i < steps && !outcome.Failed(); ++i)
        {
            ops.push_back(run.NextOp(random));
            if (const std::string fault = run.Step(ops.back()); !fault.empty())
                outcome = Outcome {run.FaultStep(), fault};
        }
        if (!outcome.Failed())
            outcome = run.Finish();
        if (outcome.Failed())
        {
            const std::vector<Op> shortest = Shrink(run, seed, ops, outcome);
            // TREMOLAN_EDITING_TRACE=1 replays the shortest run printing what each step changed.
            if (std::getenv("TREMOLAN_EDITING_TRACE"))
            {
                run.trace = true;
                run.Replay(seed, shortest);
                run.trace = false;
            }
            return ::testing::AssertionFailure() << "seed " << seed << " fails after " << shortest.size()
                                                 << " operations:\n"
                                                 << Describe(shortest) << "  " << outcome.message;
        }
        return ::testing::AssertionSuccess();
    }
};
} // namespace editing_property
