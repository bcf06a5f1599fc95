// Where the editing property test puts a row of added performers on the drill of another place in
// the history, which it makes to check a drill that undo or redo gave back (see PlaceAddedRow).
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "drill/BullPen.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/Performer.h"
#include "forms/FormLine.h"
#include "undo/EditingReach.h"
#include "undo/UndoHelpers.h"

namespace editing_property
{
// The bull-pen row holding the edit's first added performer.
inline std::shared_ptr<FormLine> RowOf(const Edit& edit)
{
    std::shared_ptr<BullPen> pen = DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen();
    if (!pen || edit.added.empty())
        return nullptr;
    const std::string first = std::to_string(edit.added.front().first);
    for (const auto& row : pen->GetRows())
        if (row && row->GetDotIndexOfPerformer(first) >= 0)
            return row;
    return nullptr;
}

// The place among the bull pen's rows of the row holding the edit's first added performer.
inline int RowPlaceOf(const Edit& edit)
{
    const std::shared_ptr<FormLine> row = RowOf(edit);
    return row ? BullPen::RowNumber(row->GetName()) : -1;
}

// By performer, the place among the bull pen's rows of the row it sits on.
inline std::map<std::string, int> RowPlaces(const DrillPrint& print)
{
    std::map<std::string, int> places;
    for (const auto& [name, seat] : print.bullPen)
        places[name] = BullPen::RowNumber(seat.substr(0, seat.rfind(" dot ")));
    return places;
}

// Lays the row out at that place, unless another row holds it (false); its performers' labels
// stay.
inline bool MoveRow(BullPen& pen, const std::shared_ptr<FormLine>& row, int place)
{
    for (const auto& other : pen.GetRows())
        if (place < 0 || (other != row && BullPen::RowNumber(other->GetName()) == place))
            return false;
    struct Label
    {
        std::shared_ptr<Performer> performer;
        int set;
        int subset;
        VECTOR2 direction;
        float length;
    };
    std::vector<Label> labels;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    for (int d = 0; d < row->GetDotCount(); ++d)
        if (std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(row->GetDot(d)->GetPerformerName()))
            for (int s = 1; s <= performer->GetNumberOfSets(); ++s)
                for (int k = 0; k < sets->GetDrillSetAt(s)->GetNumberOfSubsets(); ++k)
                    if (k == 0 || performer->HasSubset(s, k))
                        labels.push_back({performer, s, k, performer->GetLabelDirection(s, k),
                                          performer->GetLabelLength(s, k)});
    row->SetName("BullPen " + std::to_string(place) + " Set 1 Subset 0");
    pen.LayoutRows();
    pen.RenameRows();
    for (const Label& label : labels)
        label.performer->SetLabel(label.direction, label.length, label.set, label.subset);
    return true;
}

// The places the bull pen's rows hold.
inline std::set<int> RowPlacesHeld()
{
    std::set<int> held;
    for (const auto& row : DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->GetRows())
        if (row)
            held.insert(BullPen::RowNumber(row->GetName()));
    return held;
}

// A row added since that an undo or redo moved off its place for a row it brought back there: where
// it stands, the place it came from and who sat on its dots then, as the live drill notes it
// (BullPen::MovedRows). Which rows stand off their places follows the way undo and redo took to a
// drill, not the drill: the run takes it from the live drill when it leaves a drill.
struct MovedAway
{
    int place = -1;
    int home = -1;
    std::vector<std::string> dots;
};

// Who stands on each dot of the row (empty: nobody), up to its last performer.
inline std::vector<std::string> Seated(FormLine& row)
{
    std::vector<std::string> names;
    for (int d = 0; d < row.GetDotCount(); ++d)
        names.push_back(row.GetDot(d)->GetPerformerName());
    while (!names.empty() && names.back().empty())
        names.pop_back();
    return names;
}

// The rows of the live drill that stand off their places for rows that came back.
inline std::vector<MovedAway> RowsMovedAway()
{
    std::shared_ptr<BullPen> pen = DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen();
    std::vector<MovedAway> away;
    for (const BullPen::MovedRow& moved : pen->MovedRows())
        if (const std::shared_ptr<FormLine> row = moved.row.lock();
            row && std::find(pen->GetRows().begin(), pen->GetRows().end(), row) != pen->GetRows().end() &&
            BullPen::RowNumber(row->GetName()) != moved.home)
            away.push_back({BullPen::RowNumber(row->GetName()), moved.home, moved.dots});
    return away;
}

// Once performers are deleted (gone from every drill of the history) on the drill of another place
// in the history: a row that stood off its place there for a row of theirs (`away`, as the live
// drill was left there) goes back to it if their row went with them (it held the place before:
// `heldBefore`) and the row holds nobody but those it held when it moved, on the same dots, as
// deleting them does on the live drill. A row going back may free the place another came from.
inline void ReturnRowsMovedAway(const std::set<int>& heldBefore, const std::vector<MovedAway>& away,
                                const std::set<std::string>& deleted)
{
    std::shared_ptr<BullPen> pen = DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen();
    std::set<int> freed = heldBefore;
    for (int held : RowPlacesHeld())
        freed.erase(held);
    std::vector<bool> back(away.size(), false);
    for (bool again = true; again;)
    {
        again = false;
        for (size_t i = 0; i < away.size() && !again; ++i)
        {
            if (back[i] || freed.count(away[i].home) == 0)
                continue;
            std::vector<std::string> dots = away[i].dots;
            for (std::string& name : dots)
                if (deleted.count(name) > 0)
                    name.clear();
            while (!dots.empty() && dots.back().empty())
                dots.pop_back();
            for (const auto& row : pen->GetRows())
                if (row && BullPen::RowNumber(row->GetName()) == away[i].place && Seated(*row) == dots &&
                    MoveRow(*pen, row, away[i].home))
                {
                    back[i] = true;
                    freed.insert(away[i].place);
                    again = true;
                    break;
                }
        }
    }
}

// Places the row an AddPerformers edit made on the drill of another place in the history, where
// it took the nearest free place: on the live drill other places behind the field were free or
// taken (a performer stood there, a step had emptied a row), and it may have taken another. A row
// keeps its place, and undo and redo move it only off a place where they bring back a row (and
// back once none holds it): while no row holds the place it took on the live drill it goes there,
// and the check compares the whole drill. Where a row holds it, the place the added row stands on
// follows the way undo and redo took to this drill (it moved to a place free then), not the
// drill: it gets the place it has on the drill given back, unless a row holds that one here, and
// only its place goes unchecked. True when the row stands on the place the edit made.
inline bool PlaceAddedRow(const Edit& edit, const std::map<std::string, int>& givenBack)
{
    const std::shared_ptr<FormLine> row = RowOf(edit);
    if (!row || edit.rowPlace < 0 || BullPen::RowNumber(row->GetName()) == edit.rowPlace)
        return true;
    std::shared_ptr<BullPen> pen = DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen();
    if (MoveRow(*pen, row, edit.rowPlace))
        return true;
    for (const auto& [id, x] : edit.added)
        if (const auto there = givenBack.find(std::to_string(id)); there != givenBack.end())
        {
            MoveRow(*pen, row, there->second);
            break;
        }
    return false;
}
} // namespace editing_property
