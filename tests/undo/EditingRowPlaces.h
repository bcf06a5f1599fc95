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

// Where a performer added in the run sat when its row was added: the place among the bull pen's
// rows the row took, the row (the id of its first performer) and the dot.
struct AddedSeat
{
    int place = -1;
    int row = 0;
    int dot = -1;
};

// By place among the bull pen's rows, who sits on the row there.
inline std::map<int, std::set<std::string>> RowsHeld()
{
    std::map<int, std::set<std::string>> held;
    for (const auto& row : DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->GetRows())
        if (row)
        {
            std::set<std::string>& names = held[BullPen::RowNumber(row->GetName())];
            for (int d = 0; d < row->GetDotCount(); ++d)
                if (const std::string& name = row->GetDot(d)->GetPerformerName(); !name.empty())
                    names.insert(name);
        }
    return held;
}

// Once performers are deleted on the drill of another place in the history: a row added in the run
// (`seats`: where its performers sat when it was added) that stands off the place it took goes back
// to it if the deletion freed it, and the row that held it (`heldBefore`, before the deletion) held
// none of its own performers: an undo had moved it off for another row, whose performers are gone
// from every drill of the history, and the live drill puts it back at the deletion (it remembers
// the rows undo and redo moved, which a drill read back does not). The row is known by its
// performers, each on the dot it was added on (a switch since may have seated others on a row).
inline void ReturnAddedRows(const std::map<int, std::set<std::string>>& heldBefore,
                            const std::map<std::string, AddedSeat>& seats)
{
    std::shared_ptr<BullPen> pen = DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen();
    const std::vector<std::shared_ptr<FormLine>> rows = pen->GetRows();
    for (const auto& row : rows)
    {
        const AddedSeat* added = nullptr;
        bool known = true;
        for (int d = 0; d < row->GetDotCount() && known; ++d)
            if (const std::string& name = row->GetDot(d)->GetPerformerName(); !name.empty())
            {
                const auto found = seats.find(name);
                known = found != seats.end() && found->second.dot == d && (!added || found->second.row == added->row);
                added = known ? &found->second : added;
            }
        if (!known || !added || BullPen::RowNumber(row->GetName()) == added->place)
            continue;
        const auto held = heldBefore.find(added->place);
        if (held == heldBefore.end() ||
            std::any_of(held->second.begin(), held->second.end(),
                        [&](const std::string& name)
                        {
                            const auto found = seats.find(name);
                            return found != seats.end() && found->second.row == added->row;
                        }))
            continue;
        MoveRow(*pen, row, added->place);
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
