/*
 * Keeps the groups tool's current group, either as a copy the tool owns or as a list location plus
 * a name that is looked up again on each use, and turns picks on the field into split points or
 * group membership. Setting a group first clears the old one, so the two kinds are not held
 * together, and then refreshes the display. In split mode, Draw gives each outline segment its
 * index as a pick name, ProcessHits receives that index back as a split point, and SplitParts
 * turns the collected points into runs of member positions.
 */
#include "tools/performers/ToolGroups.h"

#include <algorithm>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Groups.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "platform/GlCalls.h"
#include "foundation/PickNames.h"
#include "platform/Log.h"
#include "tools/performers/ToolGRPanel.h"

ToolGroups::ToolGroups() : Tool(false), performerList(PerformerListSingleton::Instance()) {}

ToolGroups::~ToolGroups()
{
    ClearCurrentGroup();
}

ToolPanel* ToolGroups::CreateToolPanel(wxWindow* parent)
{
    auto* created = AdoptPanel(new ToolGRPanel(parent), this);
    created->UpdateToolDisplay();
    return created;
}

ToolGRPanel* ToolGroups::GetGRPanel() const
{
    // Gives null both when there is no panel and when the panel is of another type, so callers
    // test the result.
    return dynamic_cast<ToolGRPanel*>(panel);
}

bool ToolGroups::IsSplitMode() const
{
    ToolGRPanel* grPanel = GetGRPanel();
    return grPanel && grPanel->IsSplitMode();
}

Groups* ToolGroups::NamedGroups()
{
    return &PerformerListSingleton::Instance()->GetPerformerGroups();
}

Groups* ToolGroups::CurrentSubsetGroups()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    // An empty set list is ruled out before index -1, the current set, is asked for.
    if (setList->GetNumberOfSets() == 0)
        return nullptr;
    DrillSet* set = setList->GetDrillSetAt(-1);
    Subset* subset = set ? set->GetSubset(-1) : nullptr;
    return subset ? &subset->GetPerformerGroups() : nullptr;
}

Group* ToolGroups::GetCurrentGroup()
{
    // An owned copy takes precedence, so HoldLive relies on its callers having cleared it first.
    if (owned)
        return owned.get();
    if (!liveList)
        return nullptr;
    Groups* list = liveList->Resolve();
    Group* group = list ? list->GetGroupByName(liveName) : nullptr;
    if (!group)
    {
        // Forgetting the location and name here means a group that later reappears under the same
        // name does not silently become current again.
        liveList.reset();
        liveName.clear();
    }
    return group;
}

Groups* ToolGroups::GetCurrentGroupList()
{
    // The GetCurrentGroup call also drops a stale location, so liveList is certain to be set once
    // this test has passed.
    if (owned || !GetCurrentGroup())
        return nullptr;
    return liveList->Resolve();
}

void ToolGroups::ClearCurrentGroup()
{
    owned.reset();
    liveList.reset();
    liveName.clear();
}

void ToolGroups::NewOwnedGroup()
{
    ClearCurrentGroup();
    owned = std::make_unique<PerformerGroup>("newGroup");
}

void ToolGroups::HoldLive(Groups* list, Group* group)
{
    // With no group found, the tool stays without a current group, because SetCurrentGroup has
    // already cleared the previous one.
    if (!list || !group)
        return;
    liveList = std::make_unique<GroupListLocation>(list);
    liveName = group->GetName();
}

void ToolGroups::SetGroupCopy(Group* source)
{
    ClearCurrentGroup();
    if (source && !source->IsEmpty())
    {
        NewOwnedGroup();
        *owned = *source;
    }
    Tool::UpdateToolDisplay();
}

void ToolGroups::SetCurrentGroup(const std::string& name, bool permanent)
{
    ClearCurrentGroup();
    if (!name.empty())
    {
        if (permanent)
        {
            // These groups are built for this lookup and die with the pointer at the end of the
            // block, so a match has to be copied. A user group lives in the roster's own list and
            // can be held live.
            std::unique_ptr<Groups> instruments(performerList->CreateInstrumentGroups());
            if (Group* instrument = instruments->GetGroupByName(name))
            {
                NewOwnedGroup();
                *owned = *instrument;
            }
            else
                HoldLive(NamedGroups(), NamedGroups()->GetGroupByName(name));
        }
        else if (IsAForm(name))
        {
            std::shared_ptr<Form> form = DrillSetListSingleton::Instance()->GetDrillSetAt(-1)->GetFormByName(name);
            std::unique_ptr<PerformerGroup> formGroup(form->CreatePerformerGroup());
            // Runs before the null test, so a form that yields no group still leaves an empty
            // owned copy as the current group.
            NewOwnedGroup();
            if (formGroup)
                *owned = *formGroup;
        }
        else if (Groups* subsetGroups = CurrentSubsetGroups())
            HoldLive(subsetGroups, subsetGroups->GetGroupByName(name));
        else
            ZLOG_ERROR("ToolGroups::SetCurrentGroup", "ToolGroups::SetCurrentGroup drillSet does not exist: set %i(-1)",
                       DrillSetListSingleton::Instance()->GetCurrentSet());
    }
    Tool::UpdateToolDisplay();
}

bool ToolGroups::RenameCurrentGroup(const std::string& name)
{
    Group* group = owned ? nullptr : GetCurrentGroup();
    if (!group || name.empty())
        return false;
    group->Rename(name);
    // The live group is found by name alone. With the old name kept, the next GetCurrentGroup
    // would find nothing and drop the group.
    liveName = name;
    return true;
}

PerformerGroup* ToolGroups::GetGroupByName(const std::string& name, bool permanent)
{
    auto* result = new PerformerGroup("");
    if (name.empty())
        return result;
    if (permanent)
    {
        // An instrument group hides a user group of the same name, the same order as in
        // SetCurrentGroup.
        std::unique_ptr<Groups> instruments(performerList->CreateInstrumentGroups());
        if (Group* instrument = instruments->GetGroupByName(name))
            *result = *instrument;
        else if (Group* user = NamedGroups()->GetGroupByName(name))
            *result = *user;
        return result;
    }
    if (DrillSetListSingleton::Instance()->GetNumberOfSets() == 0)
        return result;
    if (std::shared_ptr<Form> form = DrillSetListSingleton::Instance()->GetDrillSetAt(-1)->GetFormByName(name))
    {
        std::unique_ptr<PerformerGroup> formGroup(form->CreatePerformerGroup());
        if (formGroup)
            *result = *formGroup;
    }
    else if (Groups* subsetGroups = CurrentSubsetGroups())
    {
        if (Group* group = subsetGroups->GetGroupByName(name))
            *result = *group;
    }
    return result;
}

bool ToolGroups::IsAForm(const std::string& name)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    if (setList->GetNumberOfSets() == 0)
    {
        ZLOG_ERROR("ToolGroups::IsAForm", "ToolGroups::IsAForm drillSet does not exist: set %i(-1)", setList->GetCurrentSet());
        return false;
    }
    return setList->GetDrillSetAt(-1)->GetFormByName(name) != nullptr;
}

void ToolGroups::AddSplitPoint(int count, const unsigned* names)
{
    if (count < 1 || names == nullptr)
        return;
    splitPoints.push_back(names[0]);
    // Draw looks the points up with a binary search and SplitParts walks them in order, so both
    // need them ascending.
    std::sort(splitPoints.begin(), splitPoints.end());
}

void ToolGroups::OnNewPick()
{
    // Outside split mode a new pick drops the current group. In split mode the group must stay,
    // since the pick is meant to cut it.
    if (!IsSplitMode())
        SetCurrentGroup("", true);
}

void ToolGroups::Draw(int)
{
    Group* group = GetCurrentGroup();
    // Only a live group in split mode gets an outline; an owned copy is not drawn.
    if (!group || owned || !IsSplitMode())
        return;
    GlCalls& gl = GlCalls::Current();
    const VECTOR4 colour = group->GetColour();
    gl.Color4f(colour.v[0], colour.v[1], colour.v[2], colour.v[3]);
    gl.PushMatrix();
    gl.LoadIdentity();
    gl.LineWidth(hover ? 8.0f : 4.0f);
    // Puts one entry on the name stack for LoadName to replace, as LoadName is an error on an
    // empty stack.
    gl.PushName(0);
    constexpr float kHeight = 0.7f;
    // Segment i joins members i and i + 1, so five members give segments 0 to 3.
    for (int i = 0; i + 1 < group->GetSize(); ++i)
    {
        // A segment already chosen as a split point is left out, which shows the cut as a gap and
        // keeps it from being picked again.
        if (std::binary_search(splitPoints.begin(), splitPoints.end(), static_cast<unsigned>(i)))
            continue;
        std::shared_ptr<Performer> from = group->GetPerformerAt(i);
        std::shared_ptr<Performer> to = group->GetPerformerAt(i + 1);
        if (!from || !to)
            continue;
        // The name has to be set before Begin, because OpenGL does not allow it between Begin and
        // End.
        gl.LoadName(static_cast<unsigned>(i));
        gl.Begin(GlCalls::Primitive::LineStrip);
        gl.Vertex3f(from->GetPosition().v[0], from->GetPosition().v[1], kHeight);
        gl.Vertex3f(to->GetPosition().v[0], to->GetPosition().v[1], kHeight);
        gl.End();
    }
    gl.PopName();
    gl.PopMatrix();
}

void ToolGroups::ProcessHits(int count, const int* names)
{
    if (count < 1 || names == nullptr)
        return;
    // A segment of the outline drawn in the split mode names its index alone.
    if (count == 1 && IsSplitMode() && names[0] >= 0)
    {
        const unsigned segment = static_cast<unsigned>(names[0]);
        AddSplitPoint(1, &segment);
        return;
    }
    // Any other hit must be a path of at least three names, with the performer's roster index
    // third.
    if (count < 3 || names[0] != zeq::pick_name::kPerformers || names[1] != zeq::pick_name::kPerformer)
        return;
    PerformerListSingleton::PerformerList& roster = PerformerListSingleton::GetPerformers();
    if (names[2] < 0 || names[2] >= static_cast<int>(roster.size()))
        return;
    std::shared_ptr<Performer> performer = roster[static_cast<size_t>(names[2])];
    if (performer && !performer->HasGroupName("REGROUP", nullptr))
        NamedGroups()->AddPerformerToGroup(performer, "REGROUP");
}

std::vector<std::vector<int>> ToolGroups::SplitParts(int memberCount, const std::vector<unsigned>& points)
{
    std::vector<std::vector<int>> parts(points.size() + 1);
    int next = 0;
    for (size_t c = 0; c <= points.size(); ++c)
    {
        // Points past the end are clamped to the last member. Five members with points 1 and 3
        // give 0-1, 2-3 and 4; three members with point 9 give 0-2 and an empty part.
        const int last = c < points.size() ? std::min(static_cast<int>(points[c]), memberCount - 1) : memberCount - 1;
        // The position carries over between parts, so no member lands in two of them. A repeated
        // point gives an empty part: four members with points 2 and 2 give 0-2, nothing, and 3.
        for (; next <= last; ++next)
            parts[c].push_back(next);
    }
    return parts;
}
