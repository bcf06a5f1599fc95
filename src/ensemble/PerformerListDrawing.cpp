// The performer list's drawing in the field view: labels, count-event markers, the selection's
// polyline and the paths, and the ensemble on a print page.
#include "ensemble/PerformerListSingleton.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerPageCache.h"
#include "drill/PerformerSetData.h"
#include "ensemble/MotionControl.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ToolModeIds.h"
#include "foundation/WindowServices.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

namespace pls_drawing
{
// DrawPaths loads these two as the outer selection names, one for the paths out of the subset and
// one for the paths into it; the roster index is pushed above them.
constexpr unsigned kNextPath = 320;
constexpr unsigned kPreviousPath = 321;
constexpr int kPathsTool = zeq::tool_id::kPathMode;

// The tag as text for the view's GL font. Labels are drawn for every performer in every frame:
// an ASCII tag is copied into one kept buffer, so it costs no allocation once the buffer has grown.
const wxString& LabelText(const std::string& tag)
{
    // The next call overwrites this buffer, so the returned reference must be used up before
    // another label is asked for.
    static wxString text;
    // The cast is needed because char may be signed, and a byte of 0x80 or more would then compare
    // as negative and pass for ASCII.
    if (std::any_of(tag.begin(), tag.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
    {
        text = wxString::FromUTF8(tag.c_str());
        return text;
    }
    text.clear();
    for (const char c : tag)
        text += static_cast<wxChar>(c);
    return text;
}
} // namespace pls_drawing

void PerformerListSingleton::DrawPerformerLabels(int)
{
    if (!GetCurrentDisplaySettings().GetShowLabels())
        return;
    int subset = 0;
    const int set = prv_SetList()->GetCurrentSet(&subset);
    GlCalls& gl = GlCalls::Current();
    WindowServices& windows = GetWindowServices();
    const VECTOR4 labelColour = GlobalSettings::Instance()->GetLabelColour();
    // Without the depth test, lines and tags are not hidden by what is already drawn; it is
    // switched on again at the end.
    gl.EnableDepthTest(false);
    // All leader lines in one run and all tags drawn together afterwards: a state change between
    // every two performers costs a software renderer far more than the drawing itself.
    gl.LineWidth(1.0f);
    gl.Color3f(1.0f, 1.0f, 1.0f);
    gl.Begin(GlCalls::Primitive::Lines);
    for (const std::shared_ptr<Performer>& performer : performers)
    {
        if (!performer->IsVisible())
            continue;
        const VECTOR3& p = performer->GetPosition();
        const VECTOR2 offset = performer->GetLabelOffset(set, subset);
        // Label offsets are kept in hundredths of a field unit and are subtracted from the
        // position. An offset of 50 gives 0.5: the tag goes 0.5 away and its line ends at 0.425,
        // just short of the text.
        const float dx = offset.v[0] * 0.01f;
        const float dy = offset.v[1] * 0.01f;
        gl.Vertex3f(p.v[0], p.v[1], p.v[2]);
        gl.Vertex3f(p.v[0] - 0.85f * dx, p.v[1] - 0.85f * dy, 0.0f);
        // The tag is only queued here, since text cannot be drawn between Begin and End;
        // DrawQueuedGLChars draws the whole run once the label colour is set.
        windows.QueueGLChars(pls_drawing::LabelText(performer->GetTag()), p.v[0] - dx, p.v[1] - dy);
    }
    gl.End();
    gl.Color4f(labelColour.v[0], labelColour.v[1], labelColour.v[2], labelColour.v[3]);
    windows.DrawQueuedGLChars();
    gl.EnableDepthTest(true);
}

void PerformerListSingleton::DrawEventMarkers(int)
{
    GlCalls& gl = GlCalls::Current();
    WindowServices& windows = GetWindowServices();
    gl.Color3f(0.0f, 1.0f, 1.0f);
    for (const std::shared_ptr<Performer>& performer : performers)
    {
        if (performer->GetCurrentEventCount() <= 0)
            continue;
        const VECTOR3& p = performer->GetPosition();
        gl.PushMatrix();
        // The identity replaces the current transform, so the marker is placed by the performer's
        // x and y alone; the surrounding push and pop bring the old matrix back.
        gl.LoadIdentity();
        gl.Translatef(p.v[0], p.v[1], 0.0f);
        windows.DrawDiamondMarker();
        gl.PopMatrix();
    }
}

void PerformerListSingleton::DrawSelectionGroup(int)
{
    const int n = selection.GetSize();
    if (n == 0)
        return;
    GlCalls& gl = GlCalls::Current();
    // The divisor is larger than n so that the red fades along the selection without reaching
    // white: for 8 performers it is 8 + 2 + 1 = 11, and the last one gets 7/11, about 0.64.
    const float denominator = static_cast<float>(n + n / 4 + 1);
    gl.LineWidth(4.0f);
    gl.PushMatrix();
    gl.LoadIdentity();
    gl.Begin(GlCalls::Primitive::LineStrip);
    for (int i = 0; i < n; ++i)
    {
        std::shared_ptr<Performer> performer = selection.GetPerformerAt(i);
        // A missing performer adds no vertex, so the line joins its neighbours directly.
        if (!performer)
        {
            ZLOG_ERROR("PerformerListSingleton::DrawSelectionGroup",
                       "PLS::DrawSelectionGroup Performer at selection %i does not exist", i);
            continue;
        }
        const float a = static_cast<float>(i) / denominator;
        gl.Color3f(1.0f, a, a);
        const VECTOR3& p = performer->GetPosition();
        gl.Vertex3f(p.v[0], p.v[1], p.v[2]);
    }
    gl.End();
    WindowServices& windows = GetWindowServices();
    // The highlights need a second pass because the matrix cannot be changed between Begin and
    // End. The same fraction is used, so each highlight matches the colour of its point on the
    // line.
    for (int i = 0; i < n; ++i)
    {
        std::shared_ptr<Performer> performer = selection.GetPerformerAt(i);
        if (!performer)
            continue;
        const float a = static_cast<float>(i) / denominator;
        gl.Color3f(1.0f, a, a);
        const VECTOR3& p = performer->GetPosition();
        gl.PushMatrix();
        gl.Translatef(p.v[0], p.v[1], p.v[2]);
        windows.DrawSelectionHighlight();
        gl.PopMatrix();
    }
    gl.PopMatrix();
}

void PerformerListSingleton::DrawPaths(int renderMode)
{
    // The paths of the whole walk come first, so those of the current location (-1, -1) are drawn
    // after them.
    DrawAllPaths(renderMode);
    DrawPaths(renderMode, -1, -1);
}

void PerformerListSingleton::DrawAllPaths(int renderMode)
{
    // Outside the normal render mode nothing is drawn, so these paths cannot be picked with the
    // mouse.
    if (prv_SetList()->GetNumberOfSets() < 2 || performers.empty() ||
        !GetCurrentDisplaySettings().GetShowAllPaths() || renderMode != GlCalls::kRenderMode)
        return;
    int currentSubset = 0;
    const int currentSet = prv_SetList()->GetCurrentSet(&currentSubset);
    int total = 0;
    // A set that reports no subsets still counts as one stop. Sets with 1, 3 and 0 subsets make 5
    // stops, which limits the walk below to 4 steps.
    for (int s = 1; s <= prv_SetList()->GetNumberOfSets(); ++s)
        if (const DrillSet* drillSet = prv_SetList()->GetDrillSetAt(s))
            total += std::max(1, drillSet->GetNumberOfSubsets());
    int set = 1;
    int subset = 0;
    // Components of 40 on purpose: the colour clamp draws them white at half opacity.
    const VECTOR4 colour(40.0f, 40.0f, 40.0f, 0.5f);
    for (int step = 0; step < total - 1; ++step)
    {
        // A walk over the roster, not a group built per subset: a frame allocates nothing here.
        for (const std::shared_ptr<Performer>& performer : performers)
        {
            if (!performer->HasSubset(set, subset))
                continue;
            PerformerSetData* data = performer->GetSetData(set);
            if (data == nullptr || data->GetMotionControl() == nullptr)
                continue;
            data->GetMotionControl()->SetPathColour(colour);
            data->GetMotionControl()->DrawPaths(renderMode, false);
        }
        int nextSet = set;
        int nextSubset = subset;
        prv_SetList()->GetNextSubset(set, subset, &nextSet, &nextSubset);
        // The walk ends when there is no further subset or when the next one is the current
        // location. The starting point itself is not compared, so with set 1, subset 0 current the
        // walk does not stop at once.
        if ((nextSet == set && nextSubset == subset) || (nextSet == currentSet && nextSubset == currentSubset))
            break;
        set = nextSet;
        subset = nextSubset;
    }
}

void PerformerListSingleton::DrawPaths(int renderMode, int set, int subset)
{
    using namespace pls_drawing;
    // A negative set means the current location and overwrites the subset passed in; a negative
    // subset of a given set means the set itself.
    if (set < 0)
        set = prv_SetList()->GetCurrentSet(&subset);
    else if (subset < 0)
        subset = 0;
    const bool pathMode = GetWindowServices().GetToolMode() == kPathsTool;
    const bool selectMode = renderMode == GlCalls::kSelectMode;
    const DisplaySettings& display = GetCurrentDisplaySettings();
    int previousSet = set;
    int previousSubset = subset;
    prv_SetList()->GetPreviousSubset(set, subset, &previousSet, &previousSubset);

    const Performer* largest = nullptr;
    if ((set > 1 || subset > 0) && !selectMode)
    {
        float maximum = 0.0f;
        auto consider = [&](const Performer* performer)
        {
            const float step = performer->GetMaxStepSize(previousSet, previousSubset);
            // The first performer is taken whatever its step, so a largest one is found even when
            // all steps are 0; on a tie the earlier one stays.
            if (largest == nullptr || step > maximum)
            {
                maximum = step;
                largest = performer;
            }
        };
        // With a selection only its members compete for the largest step; otherwise it is every
        // performer that has the subset.
        if (!selection.IsEmpty())
        {
            for (int i = 0; i < selection.GetSize(); ++i)
                if (std::shared_ptr<Performer> performer = selection.GetPerformerAt(i))
                    consider(performer.get());
        }
        else
        {
            for (const std::shared_ptr<Performer>& performer : performers)
                if (performer->HasSubset(set, subset))
                    consider(performer.get());
        }
        // Drawing also updates the set list's text for the largest step, so this has to run even
        // when both path displays are off.
        if (largest != nullptr)
            prv_SetList()->SetLargestStepText(GetStepSizeText(maximum));
    }

    // A picking pass matters only while the path tool is active.
    if (selectMode && !pathMode)
        return;
    GlCalls& gl = GlCalls::Current();
    const bool onlySelected = !selection.IsEmpty();
    gl.LoadName(kNextPath);
    if (display.GetShowPathsTo())
    {
        // The pushed 0 is a placeholder that LoadName replaces for each performer. The index is
        // the place in the whole roster, also when unselected performers are skipped, so a hit can
        // be traced back to its performer.
        gl.PushName(0);
        for (size_t j = 0; j < performers.size(); ++j)
        {
            Performer* performer = performers[j].get();
            if (onlySelected && !selection.HasMember(performer->GetName()))
                continue;
            gl.LoadName(static_cast<unsigned>(j));
            performer->DrawPathOutOf(set, subset, renderMode, pathMode, nullptr);
        }
        gl.PopName();
    }
    gl.LoadName(kPreviousPath);
    if (display.GetShowPathsFrom())
    {
        gl.PushName(0);
        const int countOfPrevious = prv_SetList()->GetSetCountForSubset(previousSet, previousSubset, 1);
        for (size_t k = 0; k < performers.size(); ++k)
        {
            Performer* performer = performers[k].get();
            if (onlySelected && !selection.HasMember(performer->GetName()))
                continue;
            gl.LoadName(static_cast<unsigned>(k));
            VECTOR4 colour;
            const VECTOR4* chosen = nullptr;
            if (display.GetPathColours())
            {
                float s = performer->GetStepSizeAtCount(previousSet, countOfPrevious);
                // From 0.25 up the colour runs from yellow to red and stays there beyond 0.375: a
                // step of 0.3125 gives green 0.5.
                if (s >= 0.25f)
                {
                    s = std::min(s, 0.375f);
                    colour = VECTOR4(1.0f, 1.0f - (s - 0.25f) / 0.125f, 0.3f, 1.0f);
                }
                else
                {
                    // Shorter steps go from a dull grey at 0 towards blue: a step of 0.125 gives t
                    // = 0.5 and the colour (0.65, 0.65, 0.8).
                    const float t = s / 0.25f;
                    colour = VECTOR4(0.75f - 0.2f * t, 0.75f - 0.2f * t, 0.6f + 0.4f * t, 1.0f);
                }
                chosen = &colour;
            }
            else if (performer == largest)
            {
                colour = VECTOR4(0.9f, 0.0f, 0.0f, 1.0f);
                chosen = &colour;
            }
            // The chosen colour points to a local of this loop pass, so it must not be kept after
            // the call.
            performer->DrawPathInto(set, subset, renderMode, pathMode, chosen);
        }
        gl.PopName();
    }
}

void PerformerListSingleton::DrawAllPerformersDC(wxDC* dc, bool enlarged, int set, int subset, const wxRect* clip,
                                                 wxGraphicsContext* renderer)
{
    msPerCount = 0;
    if (dc == nullptr)
        return;
    if (subset < 0)
        subset = 0;
    // Set -1 draws the current location. Any other value moves the drill there, at count 0, and
    // leaves it there after drawing.
    if (set == -1)
        set = prv_SetList()->GetCurrentSet(&subset);
    else
        prv_SetList()->SetCurrentSetAndSubset(set, subset, 0);
    dc->SetPen(wxPen(wxColour(wxS("Black")), 12, wxPENSTYLE_SOLID));
    dc->SetBrush(*wxBLUE_BRUSH);
    wxFont font = GetLabelFont();
    if (enlarged)
        font.SetPointSize(font.GetPointSize() + 8);
    dc->SetFont(font);
    dc->SetTextForeground(*wxBLACK);
    // A printed or exported page shows no selection: its marks belong to the screen.
    const bool printing = GetWindowServices().IsPrintPagePrinting();
    wxMemoryDC memory;
    // Begin and End enclose all the performer drawing, so an early return added between them would
    // leave the page cache open.
    PerformerPageCache::Begin(*dc);
    // A subset's page shows the performers that have the subset. A subset in which nobody has an
    // entry yet (one just made by Insert Subset, nobody moved in it) shows every performer where it
    // stands at the page's count; once somebody has one, those taken out of it (Remove or Crop
    // Selected From Subset) and those never put in stay off the page.
    const bool anyMember = std::any_of(performers.begin(), performers.end(),
                                       [&](const std::shared_ptr<Performer>& performer)
                                       { return performer->HasSubset(set, subset); });
    // Props first, so that the performers lie on top of them.
    for (const bool props : {true, false})
        for (const std::shared_ptr<Performer>& performer : performers)
        {
            if (performer->IsProp() != props || !performer->IsVisible() ||
                (anyMember && !performer->HasSubset(set, subset)))
                continue;
            if (clip != nullptr)
            {
                // The clip is in hundredths of a field unit, so x = 2.5 is tested as 250. Only the
                // dot's position counts: a performer just outside is left out even if its label
                // would reach in.
                const VECTOR3& dot = performer->GetPosition();
                const wxPoint at(static_cast<int>(dot.v[0] * 100.0f), static_cast<int>(dot.v[1] * 100.0f));
                if (!clip->Contains(at))
                    continue;
            }
            performer->Draw(*dc, set, subset, printing, false, &memory, renderer);
        }
    PerformerPageCache::End();
}
