// The follow-the-leader tool (830): the selected performers walk one common path in a line. The
// last member of the group is the leader, whose path the user draws by clicking points; every
// member walks the chain from the first member through the others' start positions to the leader
// and on along the drawn path, each covering the length of the drawn path. The move is written
// into each member's incoming motion at the current location and shown live. "Accept Path" keeps
// it as one undo step; closing the tool any other way restores every member as it was.
//
// The tool uses the form tool base for its creation mode only: it holds no form.
#pragma once

#include <memory>
#include <vector>

#include "tools/forms/ToolForm.h"

class Bezier;
class Performer;
class PerformerGroup;
class UAMultipleUndos;

class ToolFollowLeader : public ToolForm
{
public:
    static constexpr int kToolId = 830;

    ToolFollowLeader();
    ~ToolFollowLeader() override;

    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    void Draw(int glRenderMode) override;
    // Appends a node while points are being set.
    bool LeftMouseDown(const VECTOR3& point) override;
    // Drags the picked node or handle; node 0 stays on the leader's start.
    void OnMouseMotion(const VECTOR3& point) override;
    void ProcessHits(int count, const int* names) override;
    bool IsBusy() override { return true; }
    void DropCurrentForm() override {}

    // Records the members as they are (restoring an earlier start first), gives the subset to
    // members that lack it and starts a one-node path at the leader's start.
    void CreateNewPath(PerformerGroup* group);
    // Cuts the chain into the members' paths and applies them.
    void SetPathToPerformers();
    bool HasPerformers() const { return performers != nullptr; }
    void FinishSettingPoints();
    // Applies the path once more, keeps the change as one undo step and closes the tool.
    void AcceptPath();
    // Reverses the member order; the path's first node follows the new leader.
    void ReverseStartPos();

    Bezier* GetLeaderPath() const { return leaderPath.get(); }
    PerformerGroup* GetPerformers() const { return performers; }
    bool HasPendingUndo() const { return pendingUndo != nullptr; }

private:
    // The members that resolve to a performer, in member order.
    std::vector<std::shared_ptr<Performer>> prv_ResolvedMembers() const;
    // Puts every member back as recorded, keeping the current location.
    void prv_RestorePending();

    std::unique_ptr<Bezier> leaderPath;
    PerformerGroup* performers = nullptr;
    std::unique_ptr<UAMultipleUndos> pendingUndo;
};
