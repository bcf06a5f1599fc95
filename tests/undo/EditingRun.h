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
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
#include "undo/UASwitchPerformers.h"
#include "undo/UndoSingleton.h"

namespace editing_property
{
enum class OpKind
{
    Move,
    DragOntoForm,
    CreateForm,
    DeleteForms,
    AddSet,
    InsertSetAtCount,
    DeleteSet,
    PrependSet,
    InsertSubset,
    DeleteSubset,
    RemoveFromSubset,
    SubsetGroup,
    NamedGroup,
    PastePositions,
    SwitchPerformers,
    Flip,
    AddPerformers,
    DeletePerformers,
    Undo,
    Redo,
    SaveAndReopen,
    Count
};

// The drill's JSON without the selection, which is no part of the drill.
inline std::string Fingerprint(DrillDocument& document)
{
    std::string json = document_test::Fingerprint(document);
    for (const char* selected : {"\"SELECTION\",", ",\"SELECTION\"", "\"SELECTION\""})
        for (size_t at = json.find(selected); at != std::string::npos; at = json.find(selected, at))
            json.erase(at, std::strlen(selected));
    return json;
}

// The drill's archive as a save writes it with no performer selected: the selection is no part of
// the drill.
inline std::string ArchiveWithoutSelection(DrillDocument& document)
{
    PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false);
    if (!selection)
        return document_test::SavedArchive(document);
    const std::vector<PerformerRef> members = selection->GetMembers();
    selection->Clear();
    std::string archive = document_test::SavedArchive(document);
    for (const PerformerRef& member : members)
        selection->AddMember(member.performer);
    return archive;
}

// Reading a drill file counts the ids handed out from the highest id it holds: the ids of
// performers deleted after the highest are handed out again.
inline std::string WithoutIdCounter(std::string json)
{
    const std::string key = "\"totalPerformersCreated\":";
    if (const size_t at = json.find(key); at != std::string::npos)
        json.erase(at + key.size(), json.find_first_not_of("0123456789", at + key.size()) - at - key.size());
    return json;
}

inline const char* OpName(OpKind kind)
{
    static const char* const names[] = {"Move",        "DragOntoForm",     "CreateForm",     "DeleteForms",
                                        "AddSet",      "InsertSetAtCount", "DeleteSet",      "PrependSet",
                                        "InsertSubset", "DeleteSubset",    "RemoveFromSubset", "SubsetGroup",
                                        "NamedGroup",  "PastePositions",   "SwitchPerformers", "Flip",
                                        "AddPerformers", "DeletePerformers", "Undo",         "Redo",
                                        "SaveAndReopen"};
    return names[static_cast<int>(kind)];
}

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

// One set as the checks see it: per performer its subsets, places, labels and forms in the set
// (bull-pen rows left out: they hold in every set and are printed apart); the set's subsets,
// forms and groups. A set number inside a form name is left out, so that a set keeps its print
// when sets before it come or go.
struct SetPrint
{
    std::map<std::string, std::string> performers;
    std::string rest;
};

// The whole drill: its saved JSON and archive, each set, and each performer's bull-pen row and dot.
struct DrillPrint
{
    std::string json;
    // Every record a .drl file holds, those the JSON leaves out or writes alike included.
    std::string archive;
    std::vector<SetPrint> sets;
    std::map<std::string, std::string> bullPen;
};

inline std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", std::abs(value) < 5e-5f ? 0.0 : static_cast<double>(value));
    return text;
}

inline std::string Point(const VECTOR3& p)
{
    return "(" + Number(p.v[0]) + "," + Number(p.v[1]) + ")";
}

// "Form 2 Set 3 Subset 1" -> "Form 2 Subset 1"; other names stay.
inline std::string WithoutSet(const std::string& name)
{
    int set = 0;
    int subset = 0;
    int number = 0;
    if (!Form::ParseFormName(name, &set, &subset, &number))
        return name;
    return name.substr(0, name.find(' ')) + " " + std::to_string(number) + " Subset " + std::to_string(subset);
}

inline bool IsBullPenName(const std::string& name)
{
    return name.rfind("BullPen", 0) == 0;
}

inline DrillPrint Print(DrillDocument& document)
{
    DrillPrint print;
    print.json = editing_property::Fingerprint(document);
    print.archive = ArchiveWithoutSelection(document);
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    const auto& performers = PerformerListSingleton::GetPerformers();
    std::set<std::string> existing;
    for (const auto& performer : performers)
        existing.insert(performer->GroupableObject::GetName());
    for (int s = 1; s <= sets->GetNumberOfSets(); ++s)
    {
        SetPrint set;
        DrillSet* drillSet = sets->GetDrillSetAt(s);
        const int subsets = drillSet->GetNumberOfSubsets();
        std::ostringstream rest;
        for (int k = 0; k < subsets; ++k)
        {
            Subset* subset = drillSet->GetSubset(k);
            rest << "[subset " << k << " from " << sets->GetSetCountForSubset(s, k, 0) << "]";
            for (const auto& form : subset->GetForms())
            {
                rest << "{" << WithoutSet(form->GetName()) << " kind " << form->GetKind();
                for (int d = 0; d < form->GetDotCount(); ++d)
                {
                    Dot* dot = form->GetDot(d);
                    const std::string who = dot->GetPerformerName();
                    rest << " " << Point(dot->GetPositionVector()) << "@" << (existing.count(who) ? who : "") << "@";
                }
                rest << "}";
            }
            Groups& groups = subset->GetPerformerGroups();
            for (int g = 0; g < groups.GetNumberOfGroups(); ++g)
            {
                Group* group = groups.GetGroupAt(g);
                rest << "<" << group->GetName();
                for (int m = 0; m < group->GetSize(); ++m)
                    if (auto member = group->GetMemberAt(m))
                        rest << " @" << member->GetName() << "@";
                rest << ">";
            }
        }
        set.rest = rest.str();
        for (const auto& performer : performers)
        {
            std::ostringstream entry;
            const PerformerSetData* data = s <= performer->GetNumberOfSets() ? performer->GetSetData(s) : nullptr;
            for (int k = 0; data && k < subsets; ++k)
            {
                if (k > 0 && !performer->HasSubset(s, k))
                    continue;
                std::string form = data->GetFormName(k);
                if (IsBullPenName(form))
                    form.clear();
                const VECTOR2 label = performer->GetLabelDirection(s, k);
                entry << k << ":" << Point(performer->GetPositionAtSubset(s, k)) << WithoutSet(form) << " label ("
                      << Number(label.v[0]) << "," << Number(label.v[1]) << ")" << Number(performer->GetLabelLength(s, k))
                      << ";";
            }
            set.performers[performer->GroupableObject::GetName()] = entry.str();
        }
        print.sets.push_back(std::move(set));
    }
    if (std::shared_ptr<BullPen> pen = sets->GetFieldGeometry().GetBullPen())
    {
        for (const auto& row : pen->GetRows())
            for (int d = 0; d < row->GetDotCount(); ++d)
                if (Dot* dot = row->GetDot(d); dot && !dot->GetPerformerName().empty())
                    print.bullPen[dot->GetPerformerName()] = row->GetName() + " dot " + std::to_string(d);
    }
    return print;
}

// Where two prints first differ.
inline std::string FirstDifference(const std::string& a, const std::string& b)
{
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const size_t from = at > 120 ? at - 120 : 0;
    return "\n    before: ..." + a.substr(from, 240) + "\n    after:  ..." + b.substr(from, 240);
}

// Where two prints of the drill first differ: the set and performer, the bull pen, else the JSON.
inline std::string Difference(const DrillPrint& expected, const DrillPrint& actual)
{
    for (size_t s = 0; s < expected.sets.size() && s < actual.sets.size(); ++s)
    {
        const SetPrint& a = expected.sets[s];
        const SetPrint& b = actual.sets[s];
        if (a.rest != b.rest)
            return "\n  set " + std::to_string(s + 1) + ": forms, subsets or groups" + FirstDifference(a.rest, b.rest);
        for (const auto& [name, print] : a.performers)
        {
            auto found = b.performers.find(name);
            if (found != b.performers.end() && found->second != print)
                return "\n  set " + std::to_string(s + 1) + ", performer " + name + FirstDifference(print, found->second);
        }
    }
    for (const auto& [name, row] : expected.bullPen)
    {
        auto found = actual.bullPen.find(name);
        const std::string now = found == actual.bullPen.end() ? std::string("no row") : found->second;
        if (now != row)
            return "\n  performer " + name + " in the bull pen: " + row + ", now " + now;
    }
    if (expected.json != actual.json)
        return FirstDifference(expected.json, actual.json);
    return "\n  the saved archive" + FirstDifference(expected.archive, actual.archive);
}

// Every difference of two prints, one line each: for tracing a run step by step.
inline std::string AllDifferences(const DrillPrint& before, const DrillPrint& after)
{
    std::ostringstream out;
    for (size_t s = 0; s < before.sets.size() || s < after.sets.size(); ++s)
    {
        if (s >= before.sets.size() || s >= after.sets.size())
        {
            out << "    set " << s + 1 << (s >= before.sets.size() ? " added\n" : " gone\n");
            continue;
        }
        const SetPrint& a = before.sets[s];
        const SetPrint& b = after.sets[s];
        if (a.rest != b.rest)
            out << "    set " << s + 1 << " forms: " << a.rest << "\n      -> " << b.rest << "\n";
        for (const auto& [name, print] : b.performers)
        {
            auto found = a.performers.find(name);
            const std::string was = found == a.performers.end() ? std::string("(none)") : found->second;
            if (was != print)
                out << "    set " << s + 1 << " performer " << name << ": " << was << "\n      -> " << print << "\n";
        }
    }
    for (const auto& [name, row] : after.bullPen)
    {
        auto found = before.bullPen.find(name);
        if (found == before.bullPen.end() || found->second != row)
            out << "    bull pen " << name << ": " << (found == before.bullPen.end() ? std::string("(none)") : found->second)
                << " -> " << row << "\n";
    }
    if (out.str().empty() && before.json != after.json)
        out << "    json only:" << FirstDifference(before.json, after.json) << "\n";
    else if (out.str().empty() && before.archive != after.archive)
        out << "    archive only:" << FirstDifference(before.archive, after.archive) << "\n";
    return out.str();
}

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

// What an operation says it changes: the sets it works in (numbers after it), how the sets before
// it map to the sets after it (0: the set is gone), and the performers it names.
struct Change
{
    std::set<int> sets;
    std::vector<int> map;
    std::set<std::string> performers;
    // No undo step: the history cannot go back over it.
    bool barrier = false;
    // Every set may change (a switch over a range, say): only the bull pen is checked.
    bool allSets = false;
    // The named performers are deleted.
    bool deletesNamed = false;
    // The first set is deleted: the bull pen's rows are seated by the set that then starts the
    // drill, so who is on which dot may change.
    bool seatsBullPen = false;
};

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
        // Subsets only before the last set: the last set is shown at its count 0 alone, so no
        // command can split it, and the set that becomes last drops its later subsets.
        for (int s = 1; s <= setCount; ++s)
            if (random() % 3 == 0 && s < setCount)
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
        prv_Barrier();
    }

    std::string Step(const Op& op)
    {
        std::mt19937 random(op.seed);
        ++stepsRun;
        if (op.kind == OpKind::Undo || op.kind == OpKind::Redo)
            return prv_UndoOrRedo(op.kind == OpKind::Undo, random);
        if (op.kind == OpKind::SaveAndReopen)
            return prv_SaveAndReopen();
        const DrillPrint before = Print(env.document);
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
        std::string fault = prv_CheckUntouched(before, after, change);
        if (!fault.empty())
            return std::string(OpName(op.kind)) + " changed what it does not name: " + fault;
        if (change.barrier)
        {
            prv_Barrier();
            return std::string();
        }
        const int pushed = UndoSingleton::Instance()->GetUndoCount() - undoBefore;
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
        for (int i = 1; i < pushed; ++i)
            history.push_back(before);
        history.push_back(after);
        return std::string();
    }

    // The operations drawn; moves, undo and redo come most often.
    std::vector<OpKind> operations = {
        OpKind::Move,          OpKind::Move,          OpKind::Move,           OpKind::DragOntoForm,
        OpKind::DragOntoForm,  OpKind::CreateForm,    OpKind::CreateForm,     OpKind::DeleteForms,
        OpKind::AddSet,        OpKind::InsertSetAtCount, OpKind::DeleteSet,   OpKind::PrependSet,
        OpKind::InsertSubset,  OpKind::DeleteSubset,  OpKind::RemoveFromSubset, OpKind::SubsetGroup,
        OpKind::NamedGroup,    OpKind::PastePositions, OpKind::SwitchPerformers, OpKind::Flip,
        OpKind::AddPerformers, OpKind::DeletePerformers, OpKind::Undo,        OpKind::Undo,
        OpKind::Undo,          OpKind::Redo,          OpKind::Redo,           OpKind::SaveAndReopen};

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
                return Outcome{static_cast<int>(i), fault};
        }
        return Outcome{};
    }

    int StepsRun() const { return stepsRun; }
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
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        PerformerGroup section("section");
        for (int i = 0; i < size; ++i)
        {
            std::shared_ptr<Performer> performer =
                roster->CreatePerformer(static_cast<float>(RandomInt(random, -8, 8)), 0.0f, wxS("James"));
            if (performer)
                section.AddMember(performer);
        }
        DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->InsertGroup(&section);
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
            // An arrow-key move or a drag: the press records the step, the drag moves.
            roster->RecordSelectionForUndo();
            const VECTOR3 delta(grid * static_cast<float>(RandomInt(random, -16, 16)),
                                grid * static_cast<float>(RandomInt(random, -16, 16)), 0.0f);
            roster->MoveSelection(delta);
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
            // Press on the first selected performer, drag it onto the form's first dot, release.
            roster->RecordSelectionForUndo();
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
            if (!SetCommands::AddSet())
                return false;
            change.sets = {s, s + 1};
            for (int& to : change.map)
                to = to > s ? to + 1 : (to == s ? 0 : to);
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
            return true;
        }
        case OpKind::InsertSubset:
        {
            const int c = RandomInt(random, 1, sets->GetCountsForSet(s) - 1);
            sets->SetCurrentSetAndCount(s, c);
            return SetCommands::InsertSubset();
        }
        case OpKind::DeleteSubset:
        {
            // Delete Set in a subset above the first deletes that subset.
            if (k == 0)
                return false;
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
            Push(new UASwitchPerformers(from, until, selection, shift));
            roster->SwitchPerformers(selection, shift, untilSet, untilSubset);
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
            prv_AddSection(random, RandomInt(random, 1, 3));
            UndoSingleton::Instance()->MarkChanged();
            change.sets.clear();
            change.barrier = true;
            return true;
        }
        case OpKind::DeletePerformers:
        {
            prv_SelectRandom(random, 1);
            change.performers = SelectedNames();
            if (change.performers.empty() ||
                static_cast<int>(change.performers.size()) >= roster->GetPerformerCount())
                return false;
            roster->DeleteSelectedPerformers();
            UndoSingleton::Instance()->MarkChanged();
            change.deletesNamed = true;
            change.sets.clear();
            change.barrier = true;
            return true;
        }
        default:
            return false;
        }
    }

    std::string prv_CheckUntouched(const DrillPrint& before, const DrillPrint& after, const Change& change) const
    {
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
                    if (change.performers.count(name))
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
            if (change.performers.count(name) || change.seatsBullPen)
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
        const DrillPrint& expected = this->history[this->history.size() - 1 - static_cast<size_t>(undone)];
        const DrillPrint actual = Print(env.document);
        if (trace)
            std::fprintf(stderr, "TRACE %s of %d steps, against the drill expected:\n%s", undo ? "undo" : "redo", steps,
                         AllDifferences(expected, actual).c_str());
        if (actual.json != expected.json || actual.archive != expected.archive)
            return std::string(undo ? "undo" : "redo") + " of " + std::to_string(steps) +
                   " steps does not give back the drill" + Difference(expected, actual);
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
            wxCopyFile(second, "/tmp/editing-second.drl");
            wxCopyFile(third, "/tmp/editing-third.drl");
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
        history.assign(1, Print(env.document));
        undone = 0;
    }

    document_test::DocumentFixture& env;
    // The whole drill after each undoable step since the last barrier (index 0: at the barrier).
    std::vector<DrillPrint> history;
    int undone = 0;
    int stepsRun = 0;
    int saves = 0;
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
        for (int i = 0; i < steps; ++i)
        {
            ops.push_back(run.NextOp(random));
            const std::string fault = run.Step(ops.back());
            if (fault.empty())
                continue;
            Outcome outcome{i, fault};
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
