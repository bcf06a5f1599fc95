// The prints of the drill that the editing property test compares: its saved JSON and archive,
// each set as the checks see it (with, per subset, what a step may change under an edit made
// since), and where two prints differ.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document/DocumentTestSupport.h"
#include "drill/BullPen.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/Groups.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Dot.h"
#include "forms/Form.h"
#include "undo/RecordPieces.h"

namespace editing_property
{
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

// One set as the checks see it: per performer its subsets, places, labels and forms in the set
// (bull-pen rows left out: they hold in every set and are printed apart); the set's subsets,
// forms and groups. A set number inside a form name is left out, so that a set keeps its print
// when sets before it come or go.
//
// For edits without an undo step it also keeps, per subset, its extent and each performer's
// signature there: what a step may change under such an edit (see Cross).
struct SubsetSignature
{
    bool present = false;
    // Each motion object's place, counts and step multiplier: a multiplier set on a path that a
    // step cut or joined has no plain place on the other side.
    std::uint64_t multipliers = 0;
    // Each motion object's place, path, counts and step multiplier (not its share of the set).
    std::uint64_t moves = 0;
    std::uint64_t label = 0;
    // What an edit may meet where a step changed the subset: the places of its motion objects
    // (start hold, moves, end hold), the counts of its holds and of the whole subset, how many
    // moves it has, and the multipliers alone.
    std::uint64_t places = 0;
    int startHold = 0;
    int endHold = 0;
    int counts = 0;
    int moveObjects = 0;
    std::uint64_t multiplierValues = 0;
};

struct SetPrint
{
    std::map<std::string, std::string> performers;
    std::string rest;
    // Each subset's first count and the count after its last.
    std::vector<std::pair<int, int>> extents;
    std::map<std::string, std::vector<SubsetSignature>> signatures;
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

inline std::uint64_t Mix(std::uint64_t hash, std::uint64_t value)
{
    return (hash ^ value) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
}

// The performer's signature in each subset of the set, from the pieces undo compares.
inline std::vector<SubsetSignature> Signatures(Performer& performer, int set, int subsets)
{
    using zeq::undo::PieceKind;
    std::vector<SubsetSignature> signatures(static_cast<size_t>(subsets));
    // One writer for the whole run: the first path of each kind it writes hashes apart from the
    // same path written later, which only makes a place look changed (and the run leave it alone).
    static zeq::undo::ShapeWriter shapes;
    zeq::undo::Pieces pieces;
    zeq::undo::TakeApart(*performer.GetSetData(set), set, set == 1, false, shapes, pieces);
    std::sort(pieces.begin(), pieces.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (int k = 0; k < subsets; ++k)
        signatures[static_cast<size_t>(k)].present = k == 0 || performer.HasSubset(set, k);
    for (const auto& [key, piece] : pieces)
    {
        if (key.set != set || key.a < 0 || key.a >= subsets)
            continue;
        SubsetSignature& signature = signatures[static_cast<size_t>(key.a)];
        const std::uint64_t value =
            Mix(Mix(static_cast<std::uint64_t>(key.kind), static_cast<std::uint64_t>(key.b)), piece.Hash());
        if (key.kind == PieceKind::MoveMultiplier || key.kind == PieceKind::MoveCounts)
            signature.multipliers = Mix(signature.multipliers, value);
        if (key.kind == PieceKind::MoveBody || key.kind == PieceKind::MoveCounts ||
            key.kind == PieceKind::MoveMultiplier)
            signature.moves = Mix(signature.moves, value);
        if (key.kind == PieceKind::EntryLabel)
            signature.label = Mix(signature.label, value);
        // A motion object's place: its role (start hold, move, end hold) above its order.
        const int role = key.b >> 20;
        if (key.kind == PieceKind::MoveBody)
        {
            signature.places = Mix(signature.places, static_cast<std::uint64_t>(key.b));
            signature.moveObjects += role == 1 ? 1 : 0;
        }
        if (key.kind == PieceKind::MoveCounts && !piece.words.empty())
        {
            const int counts = static_cast<int>(piece.words[0]);
            signature.counts += counts;
            if (role == 0)
                signature.startHold = counts;
            else if (role == 2)
                signature.endHold = counts;
        }
        if (key.kind == PieceKind::MoveMultiplier)
            signature.multiplierValues = Mix(signature.multiplierValues, value);
    }
    return signatures;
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
            if (data)
                set.signatures[performer->GroupableObject::GetName()] = Signatures(*performer, s, subsets);
        }
        for (int k = 0; k < subsets; ++k)
            set.extents.emplace_back(sets->GetSetCountForSubset(s, k, 0), k + 1 < subsets
                                                                            ? sets->GetSetCountForSubset(s, k + 1, 0)
                                                                            : sets->GetCountsForSet(s));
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
} // namespace editing_property
