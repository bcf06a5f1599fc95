/*
 * Draws the listed props and turns mouse picks into edits of a combined prop's parts. In the
 * selection pass Draw pushes a stack of names that encodes list index, part index and widget
 * handle; ProcessHits reads them to select a part and push the undo step, and OnMouseMotion uses
 * the picked names to move or turn that part. The panel holds the list, the current index and part
 * and the mode, so the methods here ask it first and do little or nothing while it is closed. The
 * rotate widget mirrors the current part and has to be synced whenever that part changes.
 */
#include "tools/props/ToolProps.h"

#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/WidgetRotate.h"
#include "foundation/VECTOR2.h"
#include "foundation/WindowServices.h"
#include "tools/host/ToolHost.h"
#include "models/props/Prop.h"
#include "models/props/PropMulti.h"
#include "platform/GlCalls.h"
#include "tools/props/ToolPrPanel.h"

namespace toolprops_detail
{
// In edit-combined mode the first two colours separate the current part from its siblings, and the
// third dims the props that are not being edited. Outside it the first two separate the current
// prop from the other listed ones.
const VECTOR3 kCurrentOutline(0.3f, 0.3f, 1.0f);
const VECTOR3 kOtherOutline(1.0f, 0.0f, 0.0f);
const VECTOR3 kOtherPropInEditOutline(0.2f, 0.0f, 0.2f);
} // namespace toolprops_detail

ToolProps::ToolProps() : Tool(false), rotateWidget(std::make_unique<WidgetRotate>(0.0))
{
    PerformerListSingleton::Instance()->SetDrawProps(true);
    if (ToolHost* frame = ToolHost::Get())
        frame->UpdateToggleToolbar();
}

ToolProps::~ToolProps()
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->SetFollowPerformerName(std::string());
    roster->SetFollowPerformer(false);
}

ToolPanel* ToolProps::CreateToolPanel(wxWindow* parent)
{
    auto* created = AdoptPanel(new ToolPrPanel(parent), this);
    // Comes after the adoption because it finds the panel through GetPropsPanel and does nothing
    // while that returns null.
    UpdateToolDisplay();
    return created;
}

ToolPrPanel* ToolProps::GetPropsPanel() const
{
    // Null when no panel is open or it is of another type; callers have to check.
    return dynamic_cast<ToolPrPanel*>(panel);
}

float ToolProps::FacingOf(Performer& performer)
{
    // The angle is in degrees, as Draw passes it to glRotatef. The current state must have an
    // upper-body event, since the pointer is not checked.
    return performer.GetCurrentState().GetAngleUpperBody()->GetAngle();
}

bool ToolProps::IsBusy()
{
    ToolPrPanel* props = GetPropsPanel();
    return props != nullptr && props->IsEditCombined();
}

bool ToolProps::LeftMouseDown(const VECTOR3&)
{
    ToolPrPanel* props = GetPropsPanel();
    return props == nullptr || !props->IsEditCombined();
}

void ToolProps::UpdateToolDisplay()
{
    if (ToolPrPanel* props = GetPropsPanel())
        props->UpdateToolDisplay();
}

bool ToolProps::IsCurrentProp(const std::string& name) const
{
    ToolPrPanel* props = GetPropsPanel();
    // An empty name is refused first, because the panel's current name is empty when there is no
    // current prop.
    return props != nullptr && !name.empty() && name == props->GetCurrentPropName();
}

void ToolProps::SyncRotateWidget()
{
    ToolPrPanel* props = GetPropsPanel();
    if (props == nullptr || !props->IsEditCombined())
        return;
    Prop* part = props->GetCurrentSingleProp(false);
    if (part == nullptr)
        return;
    // Copies from part to widget. A drag of a widget handle in OnMouseMotion goes the other way.
    rotateWidget->SetCentre(part->GetOffset());
    rotateWidget->SetAngle(part->GetAngle());
}

void ToolProps::Draw(int glRenderMode)
{
    using namespace toolprops_detail;
    ToolPrPanel* props = GetPropsPanel();
    if (props == nullptr)
        return;
    GlCalls& gl = GlCalls::Current();
    const bool editing = props->IsEditCombined();
    if (glRenderMode != GlCalls::kRenderMode && !editing)
    {
        // The listed props, hidden from the performer list, still take part in its picking.
        gl.LoadName(kPerformerCategory);
        // The listed props are shown just for this call and hidden again right after, so that the
        // performer list does not draw them a second time.
        props->SetListedShown(true);
        PerformerListSingleton::Instance()->DrawAllPerformers(GlCalls::kSelectMode, -2, -1);
        props->SetListedShown(false);
        // The tool's own names go under its category again; ProcessHits ignores them here.
        gl.LoadName(kToolCategory);
    }
    gl.PushName(kToolId);
    // A placeholder that LoadName overwrites with the list index in each pass. Below it come the
    // part index, the rotate widget's name and what the widget itself pushes.
    gl.PushName(0);
    const PerformerGroup& listed = props->GetCurrentProps();
    for (int i = 0; i < listed.GetSize(); ++i)
    {
        gl.LoadName(static_cast<unsigned>(i));
        std::shared_ptr<Performer> performer = listed.GetPerformerAt(i);
        PropBase* prop = performer ? performer->GetProp() : nullptr;
        // Skipping happens before PushMatrix, so the matrix stack stays balanced.
        if (prop == nullptr)
            continue;
        const bool current = i == props->GetCurrentIndex();
        gl.Color3f(1.0f, 1.0f, 1.0f);
        gl.PushMatrix();
        const VECTOR3& at = performer->GetPosition();
        gl.Translatef(at.v[0], at.v[1], at.v[2]);
        gl.Rotatef(FacingOf(*performer), 0.0f, 0.0f, 1.0f);
        if (editing)
        {
            if (current && prop->IsMulti())
            {
                const auto& multi = static_cast<const PropMulti&>(*prop);
                gl.PushName(0);
                for (std::size_t j = 0; j < multi.GetNumParts(); ++j)
                {
                    Prop* part = multi.GetPart(j);
                    if (part == nullptr)
                        continue;
                    gl.LoadName(static_cast<unsigned>(j));
                    if (j == props->GetCurrentPart())
                    {
                        // The widget's name goes on top of the part's, so a hit on the part
                        // carries two names and one on the widget at least three. OnMouseMotion
                        // tells them apart by that count. The widget is drawn inside the carrier's
                        // transform and therefore works in the same local coordinates as the
                        // part's offset.
                        gl.PushName(kRotateWidgetName);
                        rotateWidget->Draw(glRenderMode, true);
                        gl.PopName();
                        part->DrawGL(glRenderMode, true, &kCurrentOutline, 3.0f);
                    }
                    else
                        part->DrawGL(glRenderMode, true, &kOtherOutline, 1.0f);
                }
                gl.PopName();
            }
            else
                prop->DrawGL(glRenderMode, true, &kOtherPropInEditOutline, 1.0f);
        }
        else if (current)
        {
            GetWindowServices().DrawDiamondMarker();
            prop->DrawGL(glRenderMode, true, &kCurrentOutline, 3.0f);
        }
        else
            prop->DrawGL(glRenderMode, true, &kOtherOutline, 1.0f);
        gl.PopMatrix();
    }
    gl.PopName();
    gl.PopName();
}

void ToolProps::ProcessHits(int count, const int* names)
{
    ToolPrPanel* props = GetPropsPanel();
    // Hits on props other than the current one are ignored, so a click on a neighbour does not
    // change which prop is edited.
    if (props == nullptr || count < 2 || names == nullptr || !props->IsEditCombined() ||
        names[0] != props->GetCurrentIndex())
        return;
    Tool::ProcessHits(count, names);
    // Exactly two names mean that a part itself was hit. Longer hits belong to the widget, which
    // is drawn just for the part already current.
    if (count == 2 && names[1] >= 0)
        props->SetCurrentPart(static_cast<std::size_t>(names[1]));
    SyncRotateWidget();
    // Pushed at the pick, before any motion, so the whole drag is one undo step; OnMouseMotion
    // pushes none.
    props->PushChangeUndo(false, false, ToolPrPanel::kEditOther);
}

void ToolProps::OnMouseMotion(const VECTOR3& point)
{
    ToolPrPanel* props = GetPropsPanel();
    if (pickNames.size() < 2 || props == nullptr)
        return;
    if (props->IsEditCombined())
    {
        std::shared_ptr<Performer> carrier = props->GetCurrentPropPerformer();
        PropBase* whole = carrier ? carrier->GetProp() : nullptr;
        if (whole == nullptr || !whole->IsMulti() || pickNames[1] < 0)
            return;
        Prop* part = static_cast<PropMulti*>(whole)->GetPart(static_cast<std::size_t>(pickNames[1]));
        if (part == nullptr)
            return;
        const VECTOR3& at = carrier->GetPosition();
        // The inverse of the transform in Draw, from field to carrier coordinates. With the
        // carrier at (10, 0) facing 180, a pointer at (8, 0) gives (-2, 0) and, turned back, (2,
        // 0).
        const VECTOR2 local = VECTOR2(point.v[0] - at.v[0], point.v[1] - at.v[1]).Rotate(-FacingOf(*carrier));
        const VECTOR3 localPoint(local.v[0], local.v[1], 0.0f);
        if (pickNames.size() > 2)
        {
            // The fourth name is the handle; a hit without one counts as a drag of the centre.
            const int handle = pickNames.size() > 3 ? pickNames[3] : WidgetRotate::kHandleCentre;
            rotateWidget->Drag(localPoint, handle, nullptr);
            part->SetAngle(static_cast<float>(rotateWidget->GetAngle()));
            const VECTOR2 centre = rotateWidget->GetCentre();
            part->SetOffset(VECTOR3(centre.v[0], centre.v[1], 0.0f));
        }
        else
        {
            // The part's offset becomes the pointer's position itself, and the widget then follows
            // the part.
            part->SetOffset(localPoint);
            SyncRotateWidget();
        }
    }
    GetWindowServices().RefreshDrillView();
    props->UpdateToolDisplay();
}
