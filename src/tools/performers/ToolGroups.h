// The groups tool (id 802): holds the current group that the groups panel shows and selects,
// resolves group names for the panel (instrument groups before user groups, forms before subset
// groups) and carries the split mode, in which the current group's outline is drawn on the field
// and cut into numbered user groups at the picked segments.
//
// A copy that the tool made (an instrument group, a form's group, a union of groups) is owned and
// deleted by the tool. A live group of the model (a user group or a subset group) is held by its
// list and its name, never by a pointer: every use looks it up again, and once it is gone from its
// list (undone, deleted elsewhere, a new drill) the tool has no current group.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/Tool.h"
#include "undo/GroupListLocation.h"

class Group;
class Groups;
class PerformerGroup;
class PerformerListSingleton;
class ToolGRPanel;

class ToolGroups : public Tool
{
public:
    static constexpr int kToolId = 802;

    ToolGroups();
    ~ToolGroups() override;

    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    void OnNewPick() override;
    void Draw(int glRenderMode) override;
    void ProcessHits(int count, const int* names) override;

    bool HasCurrentGroup() { return GetCurrentGroup() != nullptr; }
    // The owned copy, or the live group looked up in its list (null, and dropped, once gone).
    Group* GetCurrentGroup();
    bool IsCurrentGroupOwned() const { return owned != nullptr; }
    // The list a live current group stands in; null for a copy or without a current group.
    Groups* GetCurrentGroupList();
    void ClearCurrentGroup();
    void NewOwnedGroup();
    // A copy of the source becomes current (none when the source is empty); refreshes the panel.
    void SetGroupCopy(Group* source);
    // Makes the named group of the family current (empty name: none); refreshes the panel.
    void SetCurrentGroup(const std::string& name, bool permanent);
    // Gives the live current group a new name and follows it; false without a live group.
    bool RenameCurrentGroup(const std::string& name);
    // A new group (the caller owns it) holding a copy of the named group; empty and named "" when
    // nothing resolves.
    PerformerGroup* GetGroupByName(const std::string& name, bool permanent);
    // The current subset of the current set has a form of that name.
    bool IsAForm(const std::string& name);
    void SetGroupHover(bool hover) { this->hover = hover; }
    bool GetGroupHover() const { return hover; }
    // Appends names[0] to the split points, kept ascending.
    void AddSplitPoint(int count, const unsigned* names);
    const std::vector<unsigned>& GetSplitPoints() const { return splitPoints; }
    void ClearSplitPoints() { splitPoints.clear(); }
    PerformerListSingleton* GetPerformerList() const { return performerList; }
    // The panel's split-mode flag (false without a panel).
    bool IsSplitMode() const;

    // The parts of a split: part c runs from the member after the previous part up to and
    // including member splitPoints[c], the last part to the last member. Indices are member
    // positions; parts may be empty.
    static std::vector<std::vector<int>> SplitParts(int memberCount, const std::vector<unsigned>& splitPoints);

    // The group lists the family looks in: the roster's named groups, or the current subset's groups
    // (null without a current set).
    static Groups* NamedGroups();
    static Groups* CurrentSubsetGroups();

private:
    ToolGRPanel* GetGRPanel() const;
    void HoldLive(Groups* list, Group* group);

    std::unique_ptr<PerformerGroup> owned;
    // The live current group: where its list lives and its name there.
    std::unique_ptr<GroupListLocation> liveList;
    std::string liveName;
    bool hover = false;
    std::vector<unsigned> splitPoints;
    PerformerListSingleton* performerList;
};
