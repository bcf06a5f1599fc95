/*
 * Keeps the event marks of the timeline: their places, the selection and the copies shown during a
 * drag. The tallies own the marks, the selection holds plain pointers to them, and the moving
 * copies point back to the tallies. Anything that removes tallies therefore has to drop copies and
 * deselect marks first. CalculatePositions creates or moves the marks, and a drag runs from
 * StartMoving through DragMovingEvents to ClearMovingEvents.
 */
#include "ensemble/PerformanceEventRows.h"

#include <algorithm>

#include "drill/Group.h"
#include "ensemble/CountEvent.h"
#include "ensemble/PerformanceEventRect.h"
#include "ensemble/PerformanceEventTally.h"
#include "platform/Log.h"

namespace
{
// An entry's index is its row number, so reordering the table moves the rows; the name must equal
// the tally's group name.
struct Row
{
    const char* typeName;
    int type;
};

// Top to bottom.
constexpr Row kRows[PerformanceEventRows::kRowCount] = {
    {"angleUpperBody", CountEvent::kAngleUpperBody},       {"equipmentChange", CountEvent::kEquipmentChange},
    {"equipmentTexture", CountEvent::kEquipmentTexture},   {"equipmentPose", CountEvent::kInstrumentPose},
    {"marchingTechnique", CountEvent::kMarchingTechnique}, {"uniformChange", CountEvent::kUniformChange},
    {"angleLowerBody", CountEvent::kAngleLowerBody},       {"animationEvent", CountEvent::kAnimation},
};
} // namespace

PerformanceEventRows::PerformanceEventRows() = default;

PerformanceEventRows::~PerformanceEventRows()
{
    ClearTallies();
}

// Gives -1 for an unknown name and then leaves the type untouched; the type pointer may be null.
int PerformanceEventRows::RowOf(const std::string& typeName, int* type)
{
    for (int row = 0; row < kRowCount; ++row)
    {
        if (typeName == kRows[row].typeName)
        {
            if (type)
                *type = kRows[row].type;
            return row;
        }
    }
    return -1;
}

bool PerformanceEventRows::GetFillColour(int groupSize, int selectedCount, wxColour* fill)
{
    if (groupSize <= 0)
        return false;
    // An exact match has its own colour, outside the white-to-red scale below.
    if (groupSize == selectedCount)
    {
        *fill = wxColour(238, 67, 17);
        return true;
    }
    // The share of the selected performers that have the event; with nothing selected every mark is
    // white. The selection may have shrunk since the tally was made, so the share can pass 1.
    const double share = selectedCount > 0 ? static_cast<double>(groupSize) / selectedCount : 0.0;
    // One of 4 selected gives a share of 0.25 and v = 191, a pale red. With 5 of 4 the product is
    // negative and is clamped to 0, full red.
    const int v = std::clamp(static_cast<int>(255.0 * (1.0 - share)), 0, 255);
    *fill = wxColour(255, static_cast<unsigned char>(v), static_cast<unsigned char>(v));
    return true;
}

// Keeps at most one tally per count index. The tally is taken by value, so a refused one is
// destroyed on return.
bool PerformanceEventRows::AddTally(std::unique_ptr<PerformanceEventTally> tally)
{
    if (!tally)
        return false;
    for (const auto& existing : tallies)
        if (existing->GetCountIndex() == tally->GetCountIndex())
            return false;
    tallies.push_back(std::move(tally));
    return true;
}

void PerformanceEventRows::RemoveTalliesOfSet(int set)
{
    // Deselecting comes before the tallies are erased, because SetSelected finds the performers
    // through them. Walking from the back stays valid across erase, which returns the position
    // just after the next mark to test.
    for (auto it = selected.end(); it != selected.begin();)
    {
        --it;
        if ((*it)->GetTally() && (*it)->GetTally()->GetSet() == set)
        {
            (*it)->SetSelected(false);
            it = selected.erase(it);
        }
    }
    // Moving copies refer to the tallies of the marks they copy.
    const bool copiesOfSet = std::any_of(moving.begin(), moving.end(), [set](const auto& copy) {
        return copy->GetTally() && copy->GetTally()->GetSet() == set;
    });
    // One copy of this set is enough to drop them all, which ends the whole drag display.
    if (copiesOfSet)
        ClearMovingEvents();
    for (auto it = tallies.end(); it != tallies.begin();)
    {
        --it;
        if ((*it)->GetSet() == set)
            it = tallies.erase(it);
    }
}

void PerformanceEventRows::ClearTallies()
{
    // Gives the performers their counts back while the marks and groups still exist; the
    // destructor relies on this too.
    ClearSelectedEvents();
    tallies.clear();
}

PerformanceEventRect* PerformanceEventRows::FindMark(int set, int count, const std::string& typeName) const
{
    for (const auto& tally : tallies)
        if (tally->GetSet() == set && tally->GetCount() == count)
            return tally->FindRect(typeName);
    return nullptr;
}

void PerformanceEventRows::CalculatePositions(const std::vector<int>& countPositions)
{
    const int n = static_cast<int>(countPositions.size());
    if (n == 0)
        return;
    for (const auto& tally : tallies)
    {
        // A negative count index is placed in the first column.
        const int i = std::max(tally->GetCountIndex(), 0);
        int x = 0;
        int width = 0;
        // A column reaches to the next position, and the last one borrows the width before it.
        // Positions 0, 40, 100 give widths 40, 60 and 60; an index past the end also lands at 100.
        if (i < n - 1)
        {
            x = countPositions[static_cast<size_t>(i)];
            width = countPositions[static_cast<size_t>(i + 1)] - x;
        }
        else
        {
            x = countPositions.back();
            width = n > 1 ? x - countPositions[static_cast<size_t>(n - 2)] : kLoneColumnWidth;
        }
        for (Group* group : tally->GetGroups().GetGroupList())
        {
            const std::string name = group->GetName();
            int type = 0;
            const int row = RowOf(name, &type);
            if (row < 0)
            {
                ZLOG_ERROR("PanelTimeline::CalculatePerformanceEventPositions",
                           "PanelTimeline::CalculatePerformanceEventPositions() Uncaptured event type=%s.", name);
                continue;
            }
            const wxRect place(x, kFirstMarkY + row * kRowHeight, width, kMarkHeight);
            if (PerformanceEventRect* rect = tally->FindRect(name))
            {
                // An existing mark is moved rather than replaced, since the selection may hold a
                // pointer to it.
                rect->SetRect(place);
                rect->SetTally(tally.get());
            }
            else
                tally->AddRect(std::make_unique<PerformanceEventRect>(name, type, place, tally.get()));
        }
    }
}

void PerformanceEventRows::SelectEvent(PerformanceEventRect* rect)
{
    // A mark is listed once, so that one DeselectEvent removes it completely.
    if (!rect || std::find(selected.begin(), selected.end(), rect) != selected.end())
        return;
    rect->SetSelected(true);
    selected.push_back(rect);
}

void PerformanceEventRows::DeselectEvent(PerformanceEventRect* rect)
{
    // Only the pointer value is compared here; a mark that is not in the selection is never
    // dereferenced.
    auto it = std::find(selected.begin(), selected.end(), rect);
    if (it == selected.end())
        return;
    rect->SetSelected(false);
    selected.erase(it);
}

void PerformanceEventRows::ClearSelectedEvents()
{
    ClearMovingEvents();
    for (PerformanceEventRect* rect : selected)
        rect->SetSelected(false);
    selected.clear();
}

void PerformanceEventRows::StartMoving(int startIndex)
{
    ClearMovingEvents();
    moveStartIndex = startIndex;
    // The copies carry the selected flag with them, but the performers' counts belong to the
    // originals.
    for (const PerformanceEventRect* rect : selected)
        moving.push_back(std::make_unique<PerformanceEventRect>(*rect));
}

void PerformanceEventRows::DragMovingEvents(int k0, const std::vector<int>& countPositions)
{
    const int n = static_cast<int>(countPositions.size());
    if (n == 0)
        return;
    for (const auto& copy : moving)
    {
        // The shift is applied to the original's count index, not to the copy's last place, so
        // repeated calls do not add up. With a start of 3 and k0 of 5, a mark at 4 shows at 6.
        const int from = copy->GetTally() ? copy->GetTally()->GetCountIndex() : moveStartIndex;
        // The last usable index is n - 2, so 6 positions allow 0 to 4. Each copy is clamped by
        // itself, and several can meet at an edge.
        const int k = std::clamp(k0 + from - moveStartIndex, 0, std::max(n - 2, 0));
        copy->SetX(countPositions[static_cast<size_t>(k)]);
    }
}

void PerformanceEventRows::ClearMovingEvents()
{
    moving.clear();
}
