// The print-layout page under the mouse: clicks that pick a performer label, a print-arrow node, a
// text box or a performer and switch to the tool that edits it; the selection square; the lock
// icon; panning with the right button and zooming with the wheel (one undo step per gesture); the
// drags and releases handed to the text-box, arrow and label tools, and the drag that playback's
// start ends; resizing and focus. Drags end at the release's point, and every handler reads the
// modifiers of its own event.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Groups.h"
#include "drill/Performer.h"
#include "drill/PerformerRef.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/Bezier.h"
#include "foundation/HeldGestures.h"
#include "foundation/PickNames.h"
#include "platform/KeyState.h"
#include "platform/Log.h"
#include "print/DrillPanel.h"
#include "print/PageTextBoxEditor.h"
#include "print/DrillPanelGOFunction.h"
#include "print/PrintPageTools.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoSingleton.h"
#include "view/Gui.h"

namespace drillpanel_mouse
{
constexpr int kPerformerPickName = zeq::pick_name::kPerformer;

bool Hits(float x, float y, const VECTOR3& p)
{
    const float dx = x - p.v[0];
    const float dy = y - p.v[1];
    return dx * dx + dy * dy < DrillPanel::kHitDistanceSquared;
}

// Records the current subset of the current set for undo.
void PushSubsetChange(DrillSetListSingleton* sets)
{
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    if (UndoSingleton* undo = GetUndoSingleton())
        undo->AddUndo(new UASubsetChange(sets->GetDrillSetAt(set)->GetSubset(subset), set, subset));
}
} // namespace drillpanel_mouse

void DrillPanel::SetFocus()
{
    ZLOG_STATUS("DrillPanel::SetFocus", "DrillPanel::SetFocus SetFocus()");
    if (_performerList != nullptr && _performerList->IsPlaying())
        prv_TakeKeys();
    else
        wxPanel::SetFocus();
}

void DrillPanel::prv_TakeKeys()
{
    // A panel with a child that takes the keys hands them to that child; the page takes them itself.
    SetCanFocus(true);
    SetFocusIgnoringChildren();
}

void DrillPanel::prv_RefreshAndUpdate()
{
    Refresh(true);
    Update();
}

wxRect DrillPanel::GetLockIconRefreshRect() const
{
    if (!IsOnScreen() || _lockIconRect.IsEmpty())
        return wxRect();
    wxRect r = _lockIconRect;
    r.Inflate(10);
    return r;
}

void DrillPanel::prv_RefreshLockIcon()
{
    const wxRect r = GetLockIconRefreshRect();
    if (r.IsEmpty())
        Refresh(true);
    else
        RefreshRect(r, true);
}

// ---- Left button ----

void DrillPanel::LeftMouseDown(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    using namespace drillpanel_mouse;
    ZLOG_STATUS("DrillPanel::LeftMouseDown", "DrillPanel::LeftMouseDown SetFocus()");
    SetFocus();
    _performerPressed = false;
    const wxPoint position = event.GetPosition();
    _leftDragLive = false;
    _leftPressIgnored = false;
    if (IsPointInLockIcon(position))
    {
        _lockIconPressed = true;
        prv_RefreshLockIcon();
        return;
    }
    // While the drill plays the page takes no edit: no tool's press, no pick.
    if (_performerList->IsPlaying())
    {
        _leftPressIgnored = true;
        return;
    }
    _leftDragModifiers = event.GetModifiers();
    // A command that comes before the release (a key, a menu item) ends the drag first.
    zeq::gestures::Begin(_leftDragLive, [this] { EndHeldGestures(); });
    SetDrillSet(-1);
    const VECTOR3 p = MouseToField(event);
    _performerList->SetMouseDownPoint(p);
    _performerList->SetMousePoint(p);
    _lastMousePosition = position;

    if (_tools != nullptr)
    {
        if (_tools->DropTextSelection())
        {
            ZLOG_STATUS("DrillPanel::LeftMouseDown", "DrillPanel::LeftMouseDown 2 SetFocus()");
            SetFocus();
        }
        if (_tools->StartOnPage(_lastMousePosition, p))
            return;
    }

    // A label drag runs from the press, not from where the last one ended.
    _performerList->lastDragPoint = p;
    bool hit = prv_PickPerformerLabel(p);
    if (prv_PickArrowNode(p) || prv_PickTextBox())
        return;
    if (!hit)
        hit = _performerPressed = prv_PickPerformer(p);
    if (!hit)
    {
        if (event.GetModifiers() != wxMOD_CONTROL)
            _performerList->ClearSelection();
        _groups.AddToGroup(std::make_shared<DrillPanelGOFunction>(
                               [](DrillPanel* page, wxDC& dc) { page->DrawSelectionSquare(dc); }, kSelectionSquare),
                           kDrawGroup);
    }
    prv_RefreshAndUpdate();
}

bool DrillPanel::prv_PickPerformerLabel(const VECTOR3& p)
{
    using namespace drillpanel_mouse;
    const PerformerListSingleton::PerformerList& performers = PerformerListSingleton::GetPerformers();
    if (performers.empty())
        return false;
    int subset = 0;
    const int set = _setList->GetCurrentSet(&subset);
    for (const std::shared_ptr<Performer>& performer : performers)
    {
        const VECTOR3& position = performer->GetPosition();
        const VECTOR2 offset = performer->GetLabelOffset(set, subset);
        if (!Hits(position.v[0] - offset.v[0] / 100.0f, position.v[1] - offset.v[1] / 100.0f, p))
            continue;
        if (_tools != nullptr)
            _tools->HoldPerformerLabel(performer);
        return true;
    }
    return false;
}

bool DrillPanel::prv_PickArrowNode(const VECTOR3& p)
{
    using namespace drillpanel_mouse;
    for (const std::shared_ptr<Bezier>& arrow : _setList->GetDrillSetAt(-1)->GetPrintArrows())
    {
        if (!arrow)
            continue;
        for (int i = 0; i < arrow->GetNodeCount(); ++i)
        {
            const VECTOR3* node = arrow->GetNodePosition(i);
            if (node == nullptr || !Hits(node->v[0], node->v[1], p))
                continue;
            PushSubsetChange(_setList);
            // Copies keep the arrow alive through the tool switch.
            const std::shared_ptr<Bezier> picked = arrow;
            if (_tools == nullptr || !_tools->SelectArrowNode(picked, i))
                ZLOG_WARNING("DrillPanel::LeftMouseDown", "DrillPanel::LeftMouseDown - setting tool print arrow failed.");
            return true;
        }
    }
    return false;
}

bool DrillPanel::prv_PickTextBox()
{
    using namespace drillpanel_mouse;
    int index = 0;
    for (DrillTextCtrlObj& box : prv_CurrentTextBoxes())
    {
        const WidgetExpand& expand = box.GetExpandWidget();
        const wxRect rect = FieldToDeviceRect(expand.GetX1(), expand.GetY1(), expand.GetX2(), expand.GetY2());
        int handle = 0;
        const bool onHandle = expand.HitTestOnDC(_lastMousePosition, &handle, this) ||
                              box.GetRotateWidget().HitTestOnDC(_lastMousePosition, &handle, this, false);
        if (onHandle || rect.Contains(_lastMousePosition))
        {
            if (onHandle)
            {
                _dragTextBoxIndex = index;
                _dragHandle = handle;
            }
            else
            {
                handle = 0;
                if (wxTextCtrl* control = TextBoxControl(box))
                    control->SetSize(rect);
                box.SetDeviceRect(rect);
            }
            const int boxId = box.GetId();
            if (_tools != nullptr)
                // The switch may have changed the list: find the box again by its id.
                _tools->SelectTextBox(
                    [this, boxId]() -> DrillTextCtrlObj* {
                        for (DrillTextCtrlObj& again : prv_CurrentTextBoxes())
                            if (again.GetId() == boxId)
                                return &again;
                        return nullptr;
                    },
                    handle);
            prv_RefreshAndUpdate();
            return true;
        }
        ++index;
    }
    return false;
}

bool DrillPanel::prv_PickPerformer(const VECTOR3& p)
{
    using namespace drillpanel_mouse;
    const PerformerListSingleton::PerformerList& performers = PerformerListSingleton::GetPerformers();
    for (size_t i = 0; i < performers.size(); ++i)
    {
        const VECTOR3& position = performers[i]->GetPosition();
        if (!Hits(position.v[0], position.v[1], p))
            continue;
        const int names[2] = {kPerformerPickName, static_cast<int>(i)};
        _performerList->ProcessMouseHits(2, names);
        return true;
    }
    return false;
}

void DrillPanel::LeftMouseUp(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    using namespace drillpanel_mouse;
    const wxPoint position = event.GetPosition();
    // The drag ends where the button is released: on a busy machine the moves before it come late
    // or merged, and the last one handled may lie short of the release. Its point is taken as one
    // more step first.
    const bool dragLive = zeq::gestures::Finish(_leftDragLive);
    if (dragLive && !_performerList->IsPlaying() && SetDrillSet(-1) != nullptr)
    {
        const VECTOR3 released = MouseToField(event);
        const VECTOR3 last = _performerList->GetMousePoint();
        if (released.v[0] != last.v[0] || released.v[1] != last.v[1])
        {
            _performerList->SetMousePoint(released);
            prv_LeftDragTo(released);
        }
    }
    if (_lockIconPressed)
    {
        if (IsPointInLockIcon(position))
            ToggleLockPageView();
        _lockIconPressed = false;
        prv_RefreshLockIcon();
    }
    // A press made while the drill played, or a drag that playback's start has ended, leaves
    // nothing for the release to end, also once playback has stopped.
    if (std::exchange(_leftPressIgnored, false))
        return;
    prv_EndLeftDrag(position, MouseToField(event));
}

void DrillPanel::prv_EndLeftDrag(const wxPoint& position, const VECTOR3& p)
{
    if (_groups.GetNumberOfGroups() > 0)
        _groups.RemoveFromGroup(kSelectionSquare, kDrawGroup, true);
    _performerList->GetPerformerGroups().DeleteGroup(kSquareSelection, false);
    _dragTextBoxIndex = -1;
    // The page moves no performer: the step the pick recorded is taken back unless something
    // changed it meanwhile.
    if (_performerPressed)
    {
        _performerPressed = false;
        _performerList->EndMouseDrag();
    }
    // A tool armed before playback began (a new text box or arrow) makes nothing while it plays.
    if (_tools && !_performerList->IsPlaying())
        _tools->ReleaseOnPage(position, p);
    if (!_selectionSquareRect.IsEmpty())
    {
        // The square was drawn in the canvas frame: the whole page is repainted without it.
        Refresh(true);
        _selectionSquareRect = wxRect();
    }
}

void DrillPanel::EndHeldGestures()
{
    // A pan ends where it stands: its step was recorded as it began.
    zeq::gestures::Finish(_panLive);
    if (zeq::gestures::Finish(_leftDragLive))
    {
        const zeq::keystate::EventModifiersScope held(_leftDragModifiers);
        _leftPressIgnored = true;
        if (SetDrillSet(-1) != nullptr)
        {
            const VECTOR3 last = _performerList->GetMousePoint();
            prv_EndLeftDrag(FieldToDevicePoint(last.v[0], last.v[1]), last);
        }
    }
}

void DrillPanel::EndEditsForPlayback()
{
    EndHeldGestures();
    // Typing ends: the page takes the keys from the text box or the notes that held them (the space
    // bar that stops playback among them), the text box open for typing closes as the text tool's
    // Confirm closes it (a new box the drag has just made among them), and the notes take no typing
    // until playback stops (OnUpdateNotes); while the drill plays the page keeps the keys itself.
    if (wxWindow* focus = wxWindow::FindFocus(); focus != nullptr && focus != this && IsDescendant(focus))
        prv_TakeKeys();
    if (_tools)
        _tools->DropTextSelection();
    if (_notesTextCtrl)
        _notesTextCtrl->Disable();
}

// ---- Motion ----

void DrillPanel::MouseMotion(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    if (_leftDragLive)
        _leftDragModifiers = event.GetModifiers();
    using namespace drillpanel_mouse;
    if (_performerList->IsPlaying())
        return;
    const wxPoint position = event.GetPosition();
    const bool over = IsPointInLockIcon(position);
    if (over != _overLockIcon)
    {
        _overLockIcon = over;
        SetCursor(over ? wxCursor(wxCURSOR_HAND) : *wxSTANDARD_CURSOR);
        prv_RefreshLockIcon();
    }
    if (_lockIconPressed && !over)
        prv_RefreshLockIcon();

    SetDrillSet(-1);
    const VECTOR3 p = MouseToField(event);
    _performerList->SetMousePoint(p);
    wxString frontBack;
    const wxString sideToSide = _gui->GetHumanReadablePosition(p, frontBack, false);
    _setList->SetFieldPositionText(sideToSide, frontBack);

    if (event.RightIsDown())
    {
        // A pan that playback's start ended stays ended, also once playback has stopped.
        if (_panLive)
            prv_PanTo(position);
        return;
    }
    if (event.LeftIsDown())
    {
        if (!_leftPressIgnored)
            prv_LeftDragTo(p);
        return;
    }
    // Hover: a box shows its handles while the mouse is over it.
    for (DrillTextCtrlObj& box : prv_CurrentTextBoxes())
    {
        const WidgetExpand& expand = box.GetExpandWidget();
        box.SetSelected(FieldToDeviceRect(expand.GetX1(), expand.GetY1(), expand.GetX2(), expand.GetY2()).Contains(position));
    }
    RequestRedraw();
}

void DrillPanel::prv_PanTo(const wxPoint& position)
{
    const bool blocked = _pageViewLocked || (_tools && _tools->TextSelectionHoldsPage());
    if (blocked || !_drillSet)
        return;
    const double z = _layout.zoom;
    VECTOR2 origin = _drillSet->GetPrintOrigin();
    if (z == 0.0)
        origin = VECTOR2(0.0f, 0.0f);
    else
        origin = VECTOR2(static_cast<float>(origin.v[0] + (position.x - _lastMousePosition.x) / z),
                         static_cast<float>(origin.v[1] + (position.y - _lastMousePosition.y) / z));
    _drillSet->SetPrintOrigin(origin);
    _lastMousePosition = position;
    RequestRedraw();
}

void DrillPanel::prv_LeftDragTo(const VECTOR3& p)
{
    if (_tools && _tools->DragOnPage(p))
    {
        prv_RefreshAndUpdate();
        return;
    }
    prv_UpdateSquareSelection(p);
    const wxRect square = GetSelectionSquareRect();
    if (!square.IsEmpty())
    {
        _selectionSquareRect = square;
        prv_RefreshAndUpdate();
    }
    else if (!_selectionSquareRect.IsEmpty())
    {
        prv_RefreshAndUpdate();
        _selectionSquareRect = wxRect();
    }
}

void DrillPanel::prv_UpdateSquareSelection(const VECTOR3& p)
{
    const VECTOR3 a = _performerList->GetMouseDownPoint();
    const float minX = std::min(a.v[0], p.v[0]);
    const float maxX = std::max(a.v[0], p.v[0]);
    const float minY = std::min(a.v[1], p.v[1]);
    const float maxY = std::max(a.v[1], p.v[1]);
    Groups& groups = _performerList->GetPerformerGroups();
    if (Group* previous = groups.GetGroupByName(kSquareSelection))
    {
        std::vector<PerformerRef> covered;
        for (int i = 0; i < previous->GetSize(); ++i)
            if (auto performer = std::dynamic_pointer_cast<Performer>(previous->GetMemberAt(i)))
                covered.emplace_back(performer);
        _performerList->DeselectPerformers(covered);
        groups.DeleteGroup(kSquareSelection, false);
    }
    for (const std::shared_ptr<Performer>& performer : PerformerListSingleton::GetPerformers())
    {
        const VECTOR3& position = performer->GetPosition();
        if (minX < position.v[0] && position.v[0] < maxX && minY < position.v[1] && position.v[1] < maxY)
            groups.AddPerformerToGroup(performer, kSquareSelection);
    }
    if (Group* covered = groups.GetGroupByName(kSquareSelection))
        _performerList->AddGroupToSelection(covered, false);
}

wxRect DrillPanel::GetSelectionSquareRect()
{
    if (_printing)
        return wxRect();
    Group* steps = _groups.GetGroupByName(kDrawGroup);
    if (steps == nullptr || !steps->HasMember(kSelectionSquare))
        return wxRect();
    const VECTOR3 a = FieldToCanvas(_performerList->GetMouseDownPoint());
    const VECTOR3 b = FieldToCanvas(_performerList->GetMousePoint());
    const float minX = std::min(a.v[0], b.v[0]);
    const float minY = std::min(a.v[1], b.v[1]);
    const float maxX = std::max(a.v[0], b.v[0]);
    const float maxY = std::max(a.v[1], b.v[1]);
    return wxRect(static_cast<int>(minX - 12), static_cast<int>(minY - 12), static_cast<int>(maxX - minX + 24),
                  static_cast<int>(maxY - minY + 24));
}

// ---- Middle and right buttons, wheel ----

void DrillPanel::MiddleMouseDown(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    _lastMousePosition = event.GetPosition();
    ZLOG_STATUS("DrillPanel::MiddleMouseDown", "DrillPanel::MiddleMouseDown SetFocus()");
    SetFocus();
}

void DrillPanel::RightMouseDown(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    // The page's view is the set's: panning it waits for playback to stop (MouseMotion pans only
    // then), and so does the step it records.
    if (!_performerList->IsPlaying())
    {
        drillpanel_mouse::PushSubsetChange(_setList);
        zeq::gestures::Begin(_panLive, [this] { EndHeldGestures(); });
    }
    else
        zeq::gestures::Finish(_panLive);
    _lastMousePosition = event.GetPosition();
    ZLOG_STATUS("DrillPanel::RightMouseDown", "DrillPanel::RightMouseDown SetFocus()");
    SetFocus();
}

void DrillPanel::RightMouseUp(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    // The pan ends where the button is released, as a left drag does.
    const bool panLive = zeq::gestures::Finish(_panLive);
    if (panLive && !_performerList->IsPlaying() && event.GetPosition() != _lastMousePosition &&
        SetDrillSet(-1) != nullptr)
        prv_PanTo(event.GetPosition());
    RequestRedraw();
}

void DrillPanel::MouseWheel(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    // The zoom is the set's print scale: it waits for playback to stop.
    if (_pageViewLocked || _performerList->IsPlaying())
        return;
    const int delta = event.GetWheelDelta() != 0 ? event.GetWheelDelta() : 120;
    float step = static_cast<float>(event.GetWheelRotation()) / static_cast<float>(delta) / 15.0f;
    if (event.ControlDown())
        step /= 20.0f;
    ZoomPage(step);
}

void DrillPanel::ZoomPage(float step)
{
    if (SetDrillSet(-1) == nullptr)
        return;
    bool started = false;
    if (!_zoomGestureActive)
    {
        drillpanel_mouse::PushSubsetChange(_setList);
        _zoomGestureActive = true;
        started = true;
    }
    const double factor = static_cast<double>(step) + 1.0;
    wxRealPoint scale = _drillSet->GetPrintScale();
    if ((scale.x == kMinPrintScale && step < 0.0f) || (scale.x == kMaxPrintScale && step > 0.0f))
    {
        _zoomGestureActive = false;
        return;
    }
    const std::pair<double, double> centre = GetPageCentre();
    scale.x *= factor;
    scale.y *= factor;
    if (scale.x < kMinPrintScale || scale.y < kMinPrintScale)
        scale = wxRealPoint(kMinPrintScale, kMinPrintScale);
    else if (scale.x > kMaxPrintScale || scale.y > kMaxPrintScale)
        scale = wxRealPoint(kMaxPrintScale, kMaxPrintScale);
    _drillSet->SetPrintScale(scale.x, scale.y);
    SetPrintOriginForCentre(centre.first, centre.second);
    if (started)
        PositionTextBoxes();
    prv_RefreshAndUpdate();
    _redrawTimer->Stop();
    _redrawTimer->StartOnce(kRedrawDelayMs);
}

void DrillPanel::OnRedrawTimer(wxTimerEvent&)
{
    _zoomGestureActive = false;
    PositionTextBoxes();
    prv_RefreshAndUpdate();
}

// ---- Size ----

void DrillPanel::Reshape(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    const wxSize client = GetClientSize();
    ZLOG_DEBUG("DrillPanel::Reshape",
               "DrillPanel::Reshape: event.GetSize()=(%d,%d), GetClientSize()=(%d,%d), _currentDCSize=(%d,%d)", size.x,
               size.y, client.x, client.y, _currentDCSize.x, _currentDCSize.y);
    const bool differ = std::abs(size.x - client.x) >= 2 || std::abs(size.y - client.y) >= 2;
    if (differ)
    {
        SetNeedsRedraw(true);
        _gridCacheValid = false;
        SetPageSize(size);
    }
    event.Skip();
    if (differ)
        RefreshRect(wxRect(0, 0, size.x, size.y), true);
    prv_RefreshAndUpdate();
}
