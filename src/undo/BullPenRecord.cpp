#include "undo/BullPenRecord.h"

#include <set>

#include "drill/BullPen.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/Performer.h"
#include "forms/Dot.h"
#include "forms/FormLine.h"
#include "undo/UndoHelpers.h"

namespace
{
std::shared_ptr<BullPen> LiveBullPen()
{
    return DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen();
}

// The names of the performers on the rows' dots.
std::set<std::string> MembersOf(const std::vector<std::shared_ptr<FormLine>>& rows)
{
    std::set<std::string> names;
    for (const auto& row : rows)
        for (int d = 0; row && d < row->GetDotCount(); ++d)
            if (Dot* dot = row->GetDot(d); dot && !dot->GetPerformerName().empty())
                names.insert(dot->GetPerformerName());
    return names;
}
} // namespace

void BullPenRecord::Capture()
{
    captured = true;
    rows.clear();
    places.clear();
    std::shared_ptr<BullPen> pen = LiveBullPen();
    if (!pen)
        return;
    for (const auto& row : pen->GetRows())
        if (row)
            rows.push_back(std::static_pointer_cast<FormLine>(row->Clone()));
    const int sets = DrillSetListSingleton::Instance()->GetNumberOfSets();
    for (const std::string& name : MembersOf(rows))
    {
        std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
        if (!performer)
            continue;
        std::vector<Place>& at = places[name];
        for (int set = 1; set <= sets && set <= performer->GetNumberOfSets(); ++set)
            at.push_back(Place{performer->GetPositionAtSubset(set, 0), performer->GetLabelDirection(set, 0),
                               performer->GetLabelLength(set, 0)});
    }
}

void BullPenRecord::Swap()
{
    if (!captured)
        return;
    BullPenRecord live;
    live.Capture();
    Restore();
    *this = std::move(live);
}

void BullPenRecord::Restore() const
{
    if (!captured)
        return;
    std::shared_ptr<BullPen> pen = LiveBullPen();
    if (!pen)
        return;
    std::set<std::string> touched = MembersOf(pen->GetRows());
    std::vector<std::shared_ptr<FormLine>> restored;
    std::map<std::string, std::string> rowOf;
    for (const auto& stored : rows)
    {
        auto row = std::make_shared<FormLine>();
        row->CopyFrom(*stored);
        row->SetDotsParentForm();
        for (int d = 0; d < row->GetDotCount(); ++d)
            if (Dot* dot = row->GetDot(d); dot && !dot->GetPerformerName().empty())
                rowOf[dot->GetPerformerName()] = row->GetName();
        restored.push_back(row);
    }
    pen->ReplaceRows(std::move(restored));

    // Every performer on either side is told the row it stands on now, or that it stands on none.
    for (const auto& [name, row] : rowOf)
        touched.insert(name);
    for (const std::string& name : touched)
    {
        std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
        if (!performer)
            continue;
        std::string current;
        const bool inPen = performer->IsInBullPen(current);
        auto found = rowOf.find(name);
        if (found != rowOf.end())
        {
            if (!inPen || current != found->second)
                performer->SetForm(found->second);
        }
        else if (inPen)
        {
            performer->RemoveFormWithName(current);
        }
    }

    const int sets = DrillSetListSingleton::Instance()->GetNumberOfSets();
    for (const auto& [name, at] : places)
    {
        std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
        if (!performer)
            continue;
        for (int set = 1; set <= sets && set <= static_cast<int>(at.size()); ++set)
        {
            const VECTOR3 live = performer->GetPositionAtSubset(set, 0);
            const Place& recorded = at[static_cast<size_t>(set - 1)];
            const VECTOR3& p = recorded.position;
            if (live.v[0] != p.v[0] || live.v[1] != p.v[1] || live.v[2] != p.v[2])
                performer->SetPositionFromVector(p, set, 0);
            performer->SetLabel(recorded.labelDirection, recorded.labelLength, set, 0);
        }
    }
}
