/*
 * Lets the user draw a leader's path and turns it into a path for each member of a group.
 * CreateNewPath records the members and starts the path; clicks and drags change it, and
 * SetPathToPerformers writes the result into the performers each time as a live preview. The
 * pending undo record spans all of this: AcceptPath hands it to the undo list, while the
 * destructor or a new path uses it to put the members back. Member order matters throughout,
 * because the last resolved member leads.
 */
#include "tools/paths/ToolFollowLeader.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "foundation/Bezier.h"
#include "foundation/WindowServices.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"
#include "tools/ToolSingleton.h"
#include "tools/paths/PendingSubsetMove.h"
#include "tools/paths/ToolFTLPanel.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoHelpers.h"
#include "undo/UndoSingleton.h"

namespace toolfollowleader_detail
{
// The segment type given to each segment that a click adds.
constexpr int kCurve = 3;

// The part of the chain from percent g to percent h; a piece of no length stands at g.
std::shared_ptr<Bezier> CutPiece(const Bezier& chain, float g, float h)
{
    Bezier whole(chain);
    // SplitAt returns the part before the split and leaves the rest in the object it is called on.
    // The first call therefore yields 0 to h, and the second, whose result is dropped, leaves g to
    // h in the piece. The second split needs g as a share of the shorter piece: g = 0.2 and h =
    // 0.8 give 0.25. An h of zero must not be divided by.
    std::shared_ptr<Bezier> piece = whole.SplitAt(h);
    if (h != 0.0f)
        piece->SplitAt(g / h);
    else
        piece->SplitAt(0.0f);
    if (piece->GetNodeCount() < 2)
    {
        // Two nodes on one spot keep the piece a valid path with a start and an end. The point
        // comes from the uncut chain, since the copy has been split by now.
        const VECTOR3 at = chain.GetPointAt(g);
        piece = std::make_shared<Bezier>(false);
        piece->AddNode(at);
        piece->AddNode(at);
    }
    piece->SetAutoAdjust(false);
    return piece;
}

// The current location has an incoming motion: it is past set 1's first subset.
bool HasIncomingMotion(int set, int subset)
{
    // Set 1 with subset 0 is the first location, so nothing leads to it. Set 1 with subset 1 and
    // set 2 with subset 0 both have a motion before them.
    return set > 1 || (set == 1 && subset > 0);
}
} // namespace toolfollowleader_detail

ToolFollowLeader::ToolFollowLeader() : ToolForm(false)
{
}

ToolFollowLeader::~ToolFollowLeader()
{
    PerformerListSingleton::Instance()->SetShowSelectionWidgets(true);
    leaderPath.reset();
    // After AcceptPath the record is gone and the performers keep their new paths; otherwise the
    // preview is taken back here, before the hold on the subset start is released.
    prv_RestorePending();
    zeq::pending_move::ReleaseSubsetStart();
}

ToolPanel* ToolFollowLeader::CreateToolPanel(wxWindow* parent)
{
    zeq::pending_move::HoldSubsetStart();
    auto* created = AdoptPanel(new ToolFTLPanel(parent), this);
    // The panel's constructor does not load any path state, so the first display update has to
    // wait until the panel has been adopted and can reach this tool.
    created->UpdateToolDisplay();
    PerformerListSingleton::Instance()->SetShowSelectionWidgets(false);
    return created;
}

// Members that no longer resolve are skipped, so an index in the result can differ from the index
// in the group. The shared pointers keep the performers alive while the caller works.
std::vector<std::shared_ptr<Performer>> ToolFollowLeader::prv_ResolvedMembers() const
{
    std::vector<std::shared_ptr<Performer>> members;
    if (performers == nullptr)
        return members;
    for (int i = 0; i < performers->GetSize(); ++i)
        if (std::shared_ptr<Performer> performer = performers->GetPerformerAt(i))
            members.push_back(std::move(performer));
    return members;
}

void ToolFollowLeader::prv_RestorePending()
{
    zeq::undo::UndoPendingKeepingLocation(pendingUndo);
}

void ToolFollowLeader::CreateNewPath(PerformerGroup* group)
{
    using namespace toolfollowleader_detail;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const int count = sets->GetCurrentCount();

    leaderPath.reset();
    // The group is borrowed, not owned, and must outlive its use by this tool.
    performers = group;
    BeginCreationMode();
    // An earlier preview is taken back before the new record is made. Otherwise the record would
    // hold the previewed paths as the state to return to.
    prv_RestorePending();

    const std::vector<std::shared_ptr<Performer>> members = prv_ResolvedMembers();
    pendingUndo = zeq::pending_move::EnterSubsetRecorded(members, set, subset, count);

    VECTOR3 start;
    // This only logs. With no resolved member, the path still starts, at a default-constructed
    // point.
    if (group == nullptr || !group->GetLastPerformer())
        ZLOG_ERROR("ToolFollowLeader::CreateNewPath", "ASSERT! ToolFollowLeader::CreateNewPath-End performer does not exist");
    // A leader that no longer exists hands the lead to the last member that does.
    if (!members.empty())
        start = members.back()->GetPositionAtSubsetStart(set, subset);
    leaderPath = std::make_unique<Bezier>(false);
    leaderPath->AddNode(start);
    leaderPath->SetAutoAdjust(true);
    UpdateToolDisplay();
}

void ToolFollowLeader::SetPathToPerformers()
{
    using namespace toolfollowleader_detail;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const int count = sets->GetCurrentCount();
    if (!leaderPath || !HasIncomingMotion(set, subset))
        return;
    if (performers == nullptr || !performers->GetPerformerAt(0))
        ZLOG_ERROR("ToolFollowLeader::SetPathToPerformers",
                   "ASSERT! ToolFollowLeader::SetPathToPerformers: First performer does not exist");
    // Chain nodes, start positions and the leader's percent all follow the members that exist.
    const std::vector<std::shared_ptr<Performer>> members = prv_ResolvedMembers();
    if (members.empty())
        return;
    // The nodes for the members go into a copy, so the leader path keeps just the nodes the user
    // works with.
    Bezier chain(*leaderPath);
    chain.SetAutoAdjust(false);
    // All starts are read before the loop below writes any performer, so no member's start depends
    // on a change already made to another.
    std::vector<VECTOR3> starts;
    starts.reserve(members.size());
    for (const std::shared_ptr<Performer>& performer : members)
        starts.push_back(performer->GetPositionAtSubsetStart(set, subset));
    // Each start is inserted after node c - 1. With three members and a drawn path L, P, Q the
    // chain becomes L, s1, s2, P, Q; moving node 0 to s0 then gives s0, s1, s2, P, Q. Node c is
    // now the start of member c, and s2 stands for the leader's start.
    for (std::size_t c = 1; c < members.size(); ++c)
    {
        if (chain.GetNodeCount() == 0)
            chain.AddNode(starts[c]);
        chain.AddNode(starts[c], static_cast<int>(c) - 1);
    }
    chain.MoveNode(starts[0].v[0], starts[0].v[1], 0, true);

    const float leaderPercent = chain.GetNodePercent(static_cast<int>(members.size()) - 1);
    for (std::size_t c = 0; c < members.size(); ++c)
    {
        Performer& performer = *members[c];
        const float g = chain.GetNodePercent(static_cast<int>(c));
        // Every member covers the same share of the chain, namely the part drawn beyond the
        // leader. If the leader stands at 0.4, the leader runs from 0.4 to 1.0, a member at 0.2
        // runs to 0.8 and the first member runs from 0 to 0.6.
        const float h = 1.0f - (leaderPercent - g);
        std::shared_ptr<Bezier> piece = CutPiece(chain, g, h);
        int incomingSet = 1;
        int incomingSubset = 0;
        // The motion that ends at the current location is stored at the member's preceding stop,
        // so the path and the start go there, while the end goes to the current location.
        performer.FindMotionObject(set, subset, &incomingSet, &incomingSubset);
        piece->SetStateNormal();
        const VECTOR3 end = piece->GetPointAt(1.0f);
        performer.SetBezierForSubset(incomingSet, piece, incomingSubset);
        performer.SetPositionFromVector(starts[c], incomingSet, incomingSubset);
        performer.SetPositionFromVector(end, set, subset);
        // The stops have changed, so the performer is placed again at the count being shown.
        performer.MoveToCount(set, count);
    }
    PerformerListSingleton::Instance()->UpdateSelectionWidgets(true, true);
}

void ToolFollowLeader::FinishSettingPoints()
{
    // Creation mode must end before the display update, or the panel would keep the segment
    // controls off.
    EndCreationMode();
    if (leaderPath)
        leaderPath->SetStateSelected();
    UpdateToolDisplay();
    SetPathToPerformers();
    GetWindowServices().RefreshDrillView();
}

void ToolFollowLeader::AcceptPath()
{
    SetPathToPerformers();
    if (pendingUndo)
    {
        pendingUndo->StepDone();
        // The undo list takes over the record. Without an undo list the record is discarded and
        // the change stays; either way the destructor has nothing left to restore.
        if (UndoSingleton* undo = GetUndoSingleton())
            undo->AddUndo(pendingUndo.release());
        pendingUndo.reset();
    }
    GetWindowServices().RefreshDrillView();
    ToolSingleton::PostCommandToFrame(0);
}

void ToolFollowLeader::ReverseStartPos()
{
    if (!HasPerformers())
        return;
    // Members A, B, C led by C become C, B, A led by A. The group itself is reversed, so its other
    // users see the new order too.
    performers->Reverse();
    if (leaderPath && leaderPath->GetNodeCount() > 0)
    {
        const std::vector<std::shared_ptr<Performer>> members = prv_ResolvedMembers();
        if (!members.empty())
        {
            int subset = 0;
            const int set = DrillSetListSingleton::Instance()->GetCurrentSet(&subset);
            const VECTOR3 start = members.back()->GetPositionAtSubsetStart(set, subset);
            // Only node 0 moves to the new leader's start; the points the user has set stay where
            // they are.
            leaderPath->MoveNodeToPoint(VECTOR2(start.v[0], start.v[1]), 0, true);
        }
    }
    UpdateToolDisplay();
    if (leaderPath && leaderPath->GetNodeCount() > 1)
        SetPathToPerformers();
    GetWindowServices().RefreshDrillView();
}

void ToolFollowLeader::Draw(int glRenderMode)
{
    if (!HasPerformers() || !leaderPath)
        return;
    GlCalls& gl = GlCalls::Current();
    // The leader's marker belongs to the visible drawing only. It is left out of other render
    // modes, so it cannot be picked.
    if (glRenderMode == GlCalls::kRenderMode)
        if (const std::shared_ptr<Performer> leader = performers->GetLastPerformer())
        {
            const VECTOR3& p = leader->GetPosition();
            gl.Color3f(1.0f, 1.0f, 1.0f);
            gl.PushMatrix();
            gl.Translatef(p.v[0], p.v[1], p.v[2]);
            GetWindowServices().DrawDiamondMarker();
            gl.PopMatrix();
        }
    // The two names pushed here form the prefix of the path's pick names and need the two matching
    // pops below.
    gl.PushName(kToolId);
    gl.PushName(0);
    Bezier::DrawNodes(0, *leaderPath, glRenderMode, true);
    Bezier::DrawWithHandles(0, *leaderPath, true, glRenderMode);
    gl.PopName();
    gl.PopName();
}

bool ToolFollowLeader::LeftMouseDown(const VECTOR3& point)
{
    if (!leaderPath)
        return true;
    leaderPath->AddNode(Form::SnapPoint(point));
    // With n nodes after the append, the new segment begins at node n - 2: the first click makes
    // two nodes and sets segment 0.
    leaderPath->SetSegmentTypeAfter(toolfollowleader_detail::kCurve, leaderPath->GetNodeCount() - 2);
    leaderPath->RecalculatePath();
    SetPathToPerformers();
    GetWindowServices().RefreshDrillView();
    UpdateToolDisplay();
    return true;
}

void ToolFollowLeader::OnMouseMotion(const VECTOR3& point)
{
    if (!leaderPath || pickNames.empty())
        return;
    // Node 0 stays on the leader's start.
    if (pickNames.size() >= 2 && pickNames[0] == Bezier::kPickNode && pickNames[1] == 0)
        return;
    leaderPath->DragPickedPart(static_cast<int>(pickNames.size()), pickNames, Form::SnapPoint(point), true);
    SetPathToPerformers();
    UpdateToolDisplay();
}

void ToolFollowLeader::ProcessHits(int count, const int* names)
{
    Tool::ProcessHits(count, names);
    if (leaderPath && count > 0 && names != nullptr)
        leaderPath->ClickPickedPart(count, names, PerformerListSingleton::Instance()->GetMouseDownPoint());
}
