// How a performer draws itself: in the field view (marker, simple figure or skinned figure), on a
// device context for printing and PDF, its paths into and out of a subset, and a drag on one of its
// path handles.
#include "drill/Performer.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerPageCache.h"
#include "drill/PerformerPose.h"
#include "drill/PerformerSetData.h"
#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CEAnimation.h"
#include "ensemble/CEEquipmentChange.h"
#include "ensemble/CEEquipmentTexture.h"
#include "ensemble/CEMarchingTechnique.h"
#include "ensemble/CountControl.h"
#include "ensemble/MotionControl.h"
#include "ensemble/MotionObject.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/DisplaySettings.h"
#include "foundation/FigureServices.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "foundation/WindowServices.h"
#include "models/props/PropBase.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

namespace performer_drawing
{
// The first two values pick the half that RenderCurrentFigure draws, while kBothHalves is an
// argument of UpdateFigureAnimation. The two kinds go to different calls and can't stand in for
// one another.
constexpr int kUpperBody = 912;
constexpr int kLowerBody = 913;
constexpr int kBothHalves = 15;

// The motion object of the set holding the count; null when there is none.
const MotionObject* MotionAt(const PerformerSetData* data, int count)
{
    if (data == nullptr || data->GetMotionControl() == nullptr)
        return nullptr;
    const MotionControl* motion = data->GetMotionControl();
    const int index = motion->GetIndexAtCount(count, nullptr);
    // The index can lie outside the list, so both ends are checked before it is cast to size_t; a
    // negative one would otherwise become a huge subscript.
    if (index < 0 || index >= static_cast<int>(motion->GetMotionObjects().size()))
        return nullptr;
    // The pointer is borrowed from the list of the motion control. Use it before anything edits
    // the set's motions.
    return motion->GetMotionObjects()[static_cast<size_t>(index)].get();
}

// The performer's data of the set, or null without a word when it has no such set: the view
// draws with set -1 outside playback, and the set after the last one has none, in every frame.
const PerformerSetData* SetDataIfAny(const Performer& performer, int set)
{
    return set >= 1 && set <= performer.GetNumberOfSets() ? performer.GetSetData(set) : nullptr;
}

// A missing object counts as a hold, so a set that doesn't exist, such as set -1 or the one after
// the last, makes the performer stand and not march.
bool IsHoldObject(const MotionObject* object)
{
    return object == nullptr || !PerformerPose::IsMoving(object->GetLength());
}

// Only the full performer shows the performer's own skinned figure: the 2-D marquee draws marker
// pictures and the simple figure is one shared low-poly model, so neither needs the figure kept
// up to date frame by frame.
bool StyleShowsFigure(int style)
{
    return style == PERFORMER_STYLE_FULL;
}
} // namespace performer_drawing

// Sends the figure service just what differs from sentFigure, the record of what this performer's
// figure was last given. A change of model or instance throws the record away, so the new figure
// gets its equipment and texture even when their values are the same. The has-flags tell "not sent
// yet" from a sent value that happens to equal the default.
void Performer::prv_SendFigureEquipment(FigureServices& figures)
{
    if (sentFigure.instance != modelInstance || sentFigure.model != modelName)
    {
        sentFigure = SentFigureState();
        sentFigure.model = modelName;
        sentFigure.instance = modelInstance;
    }
    const int equipment = currentState.GetEquipmentChange()->GetEquipment();
    if (!sentFigure.hasEquipment || sentFigure.equipment != equipment)
    {
        figures.SetFigureEquipment(modelName, modelInstance, equipment);
        sentFigure.equipment = equipment;
        sentFigure.hasEquipment = true;
    }
    const wxString& texture = currentState.GetEquipmentTexture()->GetName();
    if (!sentFigure.hasEquipmentTexture || sentFigure.equipmentTexture != texture)
    {
        figures.SetFigureEquipmentTexture(modelName, modelInstance, texture);
        sentFigure.equipmentTexture = texture;
        sentFigure.hasEquipmentTexture = true;
    }
}

// Unlike the equipment calls, SetFigureAnimationLower names no figure, so the caller has to select
// this performer's figure with SetCurrentFigure first.
void Performer::prv_SendFigureAnimationLower(FigureServices& figures, float fade)
{
    const wxString& animation = currentState.GetAnimation()->GetAnimationName();
    if (sentFigure.hasAnimation && sentFigure.instance == modelInstance && sentFigure.model == modelName &&
        sentFigure.lowerAnimation == animation)
        return;
    figures.SetFigureAnimationLower(animation, fade);
    sentFigure.lowerAnimation = animation;
    // The animation counts as sent only when the record belongs to the present model and instance,
    // which prv_SendFigureEquipment sees to. Otherwise the next call sends it again.
    sentFigure.hasAnimation = sentFigure.instance == modelInstance && sentFigure.model == modelName;
}

// Also true for a set the performer doesn't have, by way of the null that SetDataIfAny and
// MotionAt pass on.
bool Performer::IsHoldingAt(int set, int count) const
{
    return performer_drawing::IsHoldObject(
        performer_drawing::MotionAt(performer_drawing::SetDataIfAny(*this, set), count));
}

// Draws the performer at rest on the set list's current count. The angles and the figure's
// equipment are brought up to date from currentSet, whereas the set argument goes to DrawFigure,
// where a negative one turns interpolation off. A negative subset stands for the current one.
void Performer::Draw(int glMode, int set, int subset)
{
    if (subset < 0)
        subset = currentSubset;
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    const int count = setList->GetCurrentCount();
    if (!isProp)
    {
        const PerformerSetData* data = GetSetData(currentSet);
        if (data == nullptr)
        {
            ZLOG_ERROR("Performer::Draw", "Performer::Draw: SetData doesn't exist for set=%d", currentSet);
            return;
        }
        // At least 1, because the count is divided by it. Count 4 in a set of 8 gives a set
        // fraction of 0.5.
        const int counts = std::max(1, setList->GetCountsForSet(currentSet));
        UpdateLowerBodyAngles(currentSet, count, static_cast<float>(count) / static_cast<float>(counts),
                              IsHoldingAt(currentSet, count));
        FigureServices& figures = GetFigureServices();
        if (performer_drawing::StyleShowsFigure(GetCurrentDisplaySettings().GetPerformerStyle()) &&
            figures.HasFigures())
        {
            // The figure has to be selected before the animation calls below, which act on
            // whichever figure is current.
            figures.SetCurrentFigure(modelName, modelInstance);
            prv_SendFigureEquipment(figures);
            prv_SendFigureAnimationLower(figures, 0.0f);
            figures.UpdateFigureAnimation(0.0, performer_drawing::kBothHalves);
        }
    }
    DrawFigure(glMode, set, subset, count, 0.0f);
}

// The playback counterpart of Draw: the caller supplies how far the set and the count have run, so
// the angle follows the path between counts. The equipment calls name their figure, so no
// selection is needed here; DrawFigure selects it before it sends any animation.
void Performer::UpdateForPlayback(float setFraction, float countFraction)
{
    const int count = DrillSetListSingleton::Instance()->GetCurrentCount();
    UpdateLowerBodyAngles(currentSet, count, setFraction, IsHoldingAt(currentSet, count));
    FigureServices& figures = GetFigureServices();
    if (!isProp && performer_drawing::StyleShowsFigure(GetCurrentDisplaySettings().GetPerformerStyle()) &&
        figures.HasFigures())
        prv_SendFigureEquipment(figures);
    DrawFigure(GlCalls::kRenderMode, currentSet, currentSubset, count, countFraction);
}

// Prepares the two ends between which DrawFigure turns the lower body: currentState for this count
// and nextState for the one after. It also makes the given set the current one. An invalid set
// leaves everything as it was.
void Performer::UpdateLowerBodyAngles(int set, int count, float setFraction, bool holding)
{
    if (!IsValidSubset(set, 0))
        return;
    currentSet = set;
    const PerformerSetData* data = GetSetData(set);
    const int lastCount = data->GetMotionControl() ? data->GetMotionControl()->GetTotalCounts() - 1 : 0;
    int nextSet = set;
    int nextCount = count + 1;
    bool hasNext = true;
    // The last count of a set is followed by count 0 of the next set. With 8 counts, lastCount is
    // 7, so count 7 looks ahead to set + 1, count 0. After the last set there is no next place: it
    // is taken as a hold and nextState keeps its angle.
    if (count >= lastCount)
    {
        nextSet = set + 1;
        nextCount = 0;
        hasNext = GetSetData(nextSet) != nullptr;
    }
    const bool nextHolding = hasNext ? IsHoldingAt(nextSet, nextCount) : true;

    // While marching, the angle is read from the path at each call, so it turns along a curve.
    if (!holding && data->GetMotionControl())
        currentState.GetAngleLowerBody()->SetAngle(data->GetMotionControl()->GetAngleAtPercent(setFraction));
    if (hasNext && !nextHolding)
    {
        const PerformerSetData* next = GetSetData(nextSet);
        if (next->GetMotionControl())
            nextState.GetAngleLowerBody()->SetAngle(next->GetMotionControl()->GetAngleAtCount(nextCount));
    }
    // The angle stored for a hold is read on the change from marching to holding, not on each
    // frame of the hold. holdingNow and holdingNext remember the last answer for the two ends.
    if (holdingNow != holding)
    {
        holdingNow = holding;
        if (holding && data->GetMotionControl())
            currentState.GetAngleLowerBody()->SetAngle(
                data->GetMotionControl()->GetCountControl().GetLowerBodyAngleAt(count));
    }
    if (hasNext && holdingNext != nextHolding)
    {
        holdingNext = nextHolding;
        const PerformerSetData* next = GetSetData(nextSet);
        if (nextHolding && next->GetMotionControl())
            nextState.GetAngleLowerBody()->SetAngle(
                next->GetMotionControl()->GetCountControl().GetLowerBodyAngleAt(nextCount));
    }
}

// Common end of Draw and UpdateForPlayback. It works out the pose, passes blend and animation to
// the figure service, then draws in the style chosen in the display settings.
// UpdateLowerBodyAngles must have run before it, since the pose is built from the angles that
// method leaves in currentState and nextState.
void Performer::DrawFigure(int glMode, int set, int subset, int count, float countFraction)
{
    if (!visible || !shown)
        return;
    if (isProp)
    {
        DrawProp(glMode);
        return;
    }
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    if (!roster->GetDrawPerformers())
        return;
    const int style = GetCurrentDisplaySettings().GetPerformerStyle();
    FigureServices& figures = GetFigureServices();
    const bool hasFigures = performer_drawing::StyleShowsFigure(style) && figures.HasFigures();
    if (hasFigures)
        figures.SetCurrentFigure(modelName, modelInstance);
    const VECTOR3& at = position.GetVector();

    // The ends of the turn are taken once for each set and count and kept while countFraction
    // runs. During playback UpdateLowerBodyAngles moves the angle in currentState within the
    // count, and interpolating from a moving start would turn the body too far.
    if (set != drawnSet || count != drawnCount)
    {
        drawnSet = set;
        drawnCount = count;
        lowerAngleFrom = currentState.GetAngleLowerBody()->GetAngle();
        lowerAngleTo = nextState.GetAngleLowerBody()->GetAngle();
        upperAngleFrom = currentState.GetAngleUpperBody()->GetAngle();
        upperAngleTo = nextState.GetAngleUpperBody()->GetAngle();
    }

    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    using performer_drawing::SetDataIfAny;
    // With set -1 no motion is found, so the performer is posed as standing.
    const bool movingFrom =
        !performer_drawing::IsHoldObject(performer_drawing::MotionAt(SetDataIfAny(*this, set), count));
    const bool movingTo = !performer_drawing::IsHoldObject(
        performer_drawing::MotionAt(SetDataIfAny(*this, setList->GetNextSet()), setList->GetNextCount()));

    PerformerPose::Input input;
    input.lowerFrom = lowerAngleFrom;
    input.lowerTo = lowerAngleTo;
    input.upperFrom = upperAngleFrom;
    input.upperTo = upperAngleTo;
    input.facingFrom = currentState.GetAngleUpperBody()->GetFacingType();
    input.facingTo = nextState.GetAngleUpperBody()->GetFacingType();
    input.movingFrom = movingFrom;
    input.movingTo = movingTo;
    input.technique = currentState.GetMarchingTechnique()->GetStyle();
    input.countFraction = countFraction;
    input.interpolate = set >= 0;
    int code = PerformerPose::kStraightCodeBase;
    // GetBlendRatio can change the code through its pointer, so it runs before the code is copied
    // into the input of the pose.
    const float blend = GetBlendRatio(&code);
    input.code = code;
    const PerformerPose::Result pose = PerformerPose::Compute(input);

    const bool playing = roster->IsPlaying();
    // A blend goes out when the code, ratio or twist differs from the last one sent. Twist counts
    // only while marching, so a change of twist alone doesn't restart the blend of a standing
    // figure.
    if (hasFigures && playing &&
        (pose.code != lastMotionCode || blend != lastBlendRatio || (movingFrom && pose.twist != lastTwist)))
    {
        figures.SetFigureMotionBlend(pose.code, blend, 0.25f, pose.twist);
        lastMotionCode = pose.code;
        lastBlendRatio = blend;
        lastTwist = pose.twist;
        // The blend replaces the figure's lower-body animation.
        sentFigure.hasAnimation = false;
    }
    // Comes after the blend on purpose: a blend sent just above has cleared hasAnimation, so a
    // performer that now stands gets its own animation back, faded in. On later frames of the hold
    // the record matches and nothing is sent.
    if (hasFigures && playing && !movingFrom)
        prv_SendFigureAnimationLower(figures, currentState.GetAnimation()->GetFadeInTime());

    WindowServices& windows = GetWindowServices();
    // A marker with nothing drawn over it joins the pass's queue; anything drawn here first draws
    // the markers queued before it, so that the order shows as before.
    if (roster->IsQueuingMarkers() && glMode == GlCalls::kRenderMode)
    {
        // A queued marker returns before any matrix is pushed, so the stack stays balanced. When
        // the marker can't be queued, or equipment is to be drawn over it, the code goes on and
        // draws it at once.
        if (style == PERFORMER_STYLE_MARQUEE_2D && !roster->GetDrawEquipment() &&
            windows.QueuePerformerMarker(marker, at.v[0], at.v[1], at.v[2], rgba.v))
            return;
        windows.DrawQueuedPerformerMarkers();
    }
    GlCalls& gl = GlCalls::Current();
    gl.PushMatrix();
    gl.Translatef(at.v[0], at.v[1], at.v[2]);
    gl.PushMatrix();
    if (style == PERFORMER_STYLE_MARQUEE_2D)
    {
        gl.Color4f(rgba.v[0], rgba.v[1], rgba.v[2], rgba.v[3]);
        windows.DrawPerformerMarker(marker);
    }
    else if (style == PERFORMER_STYLE_FULL)
    {
        gl.PushMatrix();
        // Marching in the crab technique turns the legs with the upper body; otherwise they take
        // their own angle from the pose.
        const bool crab = input.technique == PerformerPose::kCrabTechnique && movingFrom;
        gl.Rotatef(crab ? pose.upper : pose.lower, 0.0f, 0.0f, 1.0f);
        windows.RenderCurrentFigure(performer_drawing::kLowerBody);
        gl.PopMatrix();
    }
    // The lower half was turned inside its own push and pop, so this rotation starts from the
    // performer's place again and the two halves turn independently.
    gl.PushMatrix();
    gl.Rotatef(pose.upper, 0.0f, 0.0f, 1.0f);
    if (style == PERFORMER_STYLE_MARQUEE_2D)
    {
        if (roster->GetDrawEquipment())
        {
            // The shift follows the rotation and is therefore made in the turned frame: the icon
            // stays on the same side of the performer whichever way it faces.
            gl.Translatef(0.0f, -0.1f, 0.0f);
            windows.DrawEquipmentIcon(currentState.GetEquipmentChange()->GetEquipment());
        }
    }
    else if (style == PERFORMER_STYLE_SIMPLE_3D)
        windows.DrawSimpleFigure(colour);
    else if (style == PERFORMER_STYLE_FULL)
        windows.RenderCurrentFigure(performer_drawing::kUpperBody);
    gl.PopMatrix();
    gl.PopMatrix();
    gl.PopMatrix();
}

void Performer::DrawProp(int glMode)
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    if (prop == nullptr || !roster->GetDrawProps())
        return;
    // The queue is drawn after the check above, so a prop that isn't shown doesn't break up the
    // batch, while a prop that is drawn comes after the markers queued before it.
    if (roster->IsQueuingMarkers())
        GetWindowServices().DrawQueuedPerformerMarkers();
    GlCalls& gl = GlCalls::Current();
    gl.PushMatrix();
    const VECTOR3& at = position.GetVector();
    gl.Translatef(at.v[0], at.v[1], at.v[2]);
    // A prop has no separate halves; the upper-body angle serves as its direction, here and in
    // DrawPropDc.
    gl.Rotatef(currentState.GetAngleUpperBody()->GetAngle(), 0.0f, 0.0f, 1.0f);
    static const VECTOR3 kSelectedOutline(1.0f, 0.0f, 0.0f);
    prop->DrawGL(glMode, IsSelected(), &kSelectedOutline, 1.0f);
    gl.PopMatrix();
}

void Performer::Draw(wxDC& dc, int set, int subset, bool printing, bool pdf, wxMemoryDC* memoryDc,
                     wxGraphicsContext* renderer)
{
    if (isProp)
    {
        DrawPropDc(dc, set, subset, printing, pdf);
        return;
    }
    WindowServices& windows = GetWindowServices();
    const wxPoint origin = windows.GetCanvasImageOrigin();
    const VECTOR3& at = position.GetVector();
    // One field unit is 100 canvas units, and y is negated because the canvas counts downwards.
    // With the origin at (400, 300), the place (1.5, 2) lands on (550, 100).
    const double x = at.v[0] * 100.0 + origin.x;
    const double y = -at.v[1] * 100.0 + origin.y;
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);

    if (IsSelected() && !printing)
        windows.DrawSelectionMark(dc, wxPoint(ix, iy));

    wxBitmap bitmap = markerBitmap;
    if (GlobalSettings::Instance()->GetColorAllPerformers())
    {
        // With this setting a plain picture replaces the performer's own. If it can't be had, the
        // method returns, so the label isn't drawn either.
        bitmap = windows.GetPlainPerformerMarker(marker);
        if (!bitmap.IsOk())
        {
            ZLOG_ERROR("Performer::Draw", "Performer::Draw(dc) failed.  Marker does not exist!");
            return;
        }
    }
    if (bitmap.IsOk())
    {
        const int w = bitmap.GetWidth();
        const int h = bitmap.GetHeight();
        const int yOffset = GetMarkerYOffset(h);
        // The marker is shown at half its pixel size, so a quarter of the width is half of what is
        // seen. A bitmap 40 wide is drawn 20 wide and starts 10 left of the centre.
        const int left = ix - w / 4;
        const int top = iy - h / 4 + yOffset;
        if (pdf)
            dc.DrawBitmap(bitmap, left - 1, top - 1, true);
        else if (renderer)
            PerformerPageCache::DrawBitmap(dc, *renderer, bitmap, left, top, w / 2.0, h / 2.0);
        else if (!printing)
        {
            wxMemoryDC own;
            // The caller can lend a memory context for many performers; without one a local
            // context does. The bitmap is deselected afterwards, since wxWidgets doesn't let a
            // bitmap be selected into two contexts at once.
            wxMemoryDC& source = memoryDc ? *memoryDc : own;
            source.SelectObject(bitmap);
            dc.StretchBlit(left, top, w / 2, h / 2, &source, 0, 0, w, h, wxCOPY, true);
            source.SelectObject(wxNullBitmap);
        }
        else
        {
            // On a printer the bitmap is halved by the user scale, and its place is set through
            // the device origin. That origin is in device units, hence the product with the scale:
            // left 100 at scale 2 moves it by 200. Both are put back so that the label is drawn in
            // the page's own mapping.
            double sx = 1.0;
            double sy = 1.0;
            dc.GetUserScale(&sx, &sy);
            const wxPoint deviceOrigin = dc.GetDeviceOrigin();
            dc.SetDeviceOrigin(deviceOrigin.x + static_cast<int>(left * sx), deviceOrigin.y + static_cast<int>(top * sy));
            dc.SetUserScale(sx / 2.0, sy / 2.0);
            dc.DrawBitmap(bitmap, 0, 0, true);
            dc.SetUserScale(sx, sy);
            dc.SetDeviceOrigin(deviceOrigin.x, deviceOrigin.y);
        }
    }
    // The label's leader line; the pen is set only when the context has another one.
    static const wxPen leaderPen(wxColour(wxS("DARK GREY")), 1);
    if (dc.GetPen() != leaderPen)
        dc.SetPen(leaderPen);
    DrawLabelDc(dc, set, subset, x, y, pdf);
}

void Performer::DrawPropDc(wxDC& dc, int set, int subset, bool printing, bool baseline)
{
    if (prop == nullptr)
        return;
    const wxPoint origin = GetWindowServices().GetCanvasImageOrigin();
    const VECTOR3& at = position.GetVector();
    const double x = at.v[0] * 100.0 + origin.x;
    const double y = -at.v[1] * 100.0 + origin.y;
    prop->Draw2D(dc, printing, IsSelected(), currentState.GetAngleUpperBody()->GetAngle(),
                 VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f));
    DrawLabelDc(dc, set, subset, x, y, baseline);
}

// Centres the tag at (x - ox, y + oy) and draws a leader line towards it. With the performer at
// (200, 100), an offset of (20, -30) and text 40 by 10, the text starts at (160, 65).
void Performer::DrawLabelDc(wxDC& dc, int set, int subset, double x, double y, bool baseline)
{
    const wxString text = wxString::FromUTF8(tag.c_str());
    // One measure serves the centring and the baseline; repeated paints reuse it.
    const PerformerPageCache::TextSize size = PerformerPageCache::MeasureText(dc, text);
    const wxCoord w = size.width;
    const wxCoord h = size.height;
    const VECTOR2 offset = GetLabelOffset(set, subset);
    const double ox = offset.v[0];
    const double oy = offset.v[1];
    if (dc.GetTextForeground() != *wxBLACK)
        dc.SetTextForeground(*wxBLACK);
    wxPoint at(static_cast<int>(x - (w / 2.0 + ox)), static_cast<int>(y + (oy - h / 2.0)));
    // Moves the point from the top of the text to its baseline. With a height of 10 and a descent
    // of 2 that is 8 down.
    if (baseline)
        at.y += h - size.descent;
    // On a graphics context the text goes straight to it: the context's own DrawText measures
    // the text a second time only to widen the bounding box, which the measure above gives. A
    // page's repeated paints draw it from the layout kept since the last one.
    wxGraphicsContext* context = dc.GetGraphicsContext();
    // Text with a background, an empty tag and a tag of several lines take the context's own
    // DrawText below.
    if (context != nullptr && dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT && !text.empty() &&
        text.find('\n') == wxString::npos)
    {
        if (!PerformerPageCache::DrawText(dc, *context, text, at.x, at.y))
            context->DrawText(text, at.x, at.y);
        dc.CalcBoundingBox(at.x, at.y);
        dc.CalcBoundingBox(at.x + w, at.y + h);
    }
    else
        dc.DrawText(text, at);
    // The line covers 85 percent of the way to the centre of the text. In the example above it
    // ends at (183, 74).
    dc.DrawLine(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x - 0.85 * ox),
                static_cast<int>(y + 0.85 * oy));
}

// The path into a subset is the one that leaves the subset before it. For subset 0 that is the
// last subset of the previous set: with two subsets in set 2, the path into (3, 0) is drawn from
// (2, 1). The first set's start has no path into it.
void Performer::DrawPathInto(int set, int subset, int glMode, bool selected, const VECTOR4* colour)
{
    int fromSet = set;
    int fromSubset = subset - 1;
    if (subset == 0)
    {
        if (set <= 1)
            return;
        fromSet = set - 1;
        const PerformerSetData* previous = GetSetData(fromSet);
        if (previous == nullptr || previous->GetMotionControl() == nullptr)
            return;
        fromSubset = previous->GetMotionControl()->GetSubsetCount() - 1;
    }
    PerformerSetData* data = GetSetData(fromSet);
    if (data == nullptr || data->GetMotionControl() == nullptr)
        return;
    // The colour is stored in the motion control, which DrawPathOutOf also writes, so each of the
    // two sets it anew before drawing.
    data->GetMotionControl()->SetPathColour(colour ? *colour : VECTOR4(0.7f, 0.7f, 0.8f, 1.0f));
    data->GetMotionControl()->DrawPathsFromSubset(fromSubset, glMode, selected);
}

// The last set has no path out, as its motion holds at its own dot. Subset 0 draws the paths of
// the whole set, a later subset those from itself on.
void Performer::DrawPathOutOf(int set, int subset, int glMode, bool selected, const VECTOR4* colour)
{
    if (set >= GetNumberOfSets())
        return;
    PerformerSetData* data = GetSetData(set);
    if (data == nullptr || data->GetMotionControl() == nullptr)
        return;
    MotionControl* motion = data->GetMotionControl();
    motion->SetPathColour(colour ? *colour : VECTOR4(0.2f, 0.2f, 0.2f, 1.0f));
    if (subset == 0)
        motion->DrawPaths(glMode, selected);
    else
        motion->DrawPathsFromSubset(subset, glMode, selected);
}

// The first name is the index of the motion object whose handle is dragged; the whole list goes on
// to DragPathHandle. Afterwards both ends of the path are written back as positions, so that the
// dots and the neighbouring paths follow the drag.
void Performer::MouseInput(int set, int nameCount, const int* names, const VECTOR3& point)
{
    PerformerSetData* data = GetSetData(set);
    if (data == nullptr || data->GetMotionControl() == nullptr)
    {
        ZLOG_ERROR("Performer::MouseInput", "Performer::MouseInput setData does not exist for set=%i", set);
        return;
    }
    MotionControl* motion = data->GetMotionControl();
    if (nameCount < 1 || names == nullptr || names[0] < 0 ||
        names[0] >= static_cast<int>(motion->GetMotionObjects().size()))
        return;
    // The shared pointer is copied, so the object stays alive while the calls below edit the set's
    // motions.
    const std::shared_ptr<MotionObject> object = motion->GetMotionObjects()[static_cast<size_t>(names[0])];
    motion->DragPathHandle(nameCount, names, point, true);
    const int subset = object->GetSubset();
    VECTOR3 start;
    object->GetPointAt(start, 0.0f);
    SetPositionFromVector(start, set, subset);
    int nextSet = set;
    int nextSubset = subset;
    GetNextSubset(set, subset, &nextSet, &nextSubset);
    // The end of this path is the start of the next subset, possibly in the next set. When
    // GetNextSubset leaves the place unchanged there is nowhere to store the end.
    if (nextSet != set || nextSubset != subset)
    {
        VECTOR3 end;
        object->GetPointAt(end, 1.0f);
        SetPositionFromVector(end, nextSet, nextSubset);
    }
    else
        ZLOG_ERROR("Performer::MouseInput", "Performer::MouseInput nextSet doesn't exist");
}

void Performer::SetAnimationTime(float time)
{
    GetFigureServices().SetFigureAnimationTime(time);
}
