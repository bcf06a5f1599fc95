/*
 * Keeps a set as an ordered list of owned subsets with a tempo, and converts between counts of the
 * set and of a subset by adding up subset lengths. Drawing, printing and form editing work on the
 * current subset unless given an index, so callers select that subset first. Methods that split,
 * merge or move subsets hand raw pointers from list to list, and each pointer must end up in
 * exactly one of them. Much of the code relies on the list not being empty; the loading and moving
 * methods put in a new subset where it would be.
 */
#include "platform/Archive.h"

#include "drill/DrillSet.h"

#include <algorithm>
#include <cstdint>

#include <boost/serialization/split_free.hpp>

#include "drill/ArchivedPointerList.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/Groups.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/FormArc.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "ensemble/TimelineModel.h"
#include "foundation/ToolModeIds.h"
#include "foundation/WindowServices.h"
#include "platform/GlCalls.h"
#include "drill/Subset.h"
#include "platform/Log.h"

namespace
{
constexpr int kDrillSetFormsMode = zeq::tool_id::kFormMode;

// The tool mode; performers and forms (1101) while there is no tool manager.
int DrillSetCurrentToolMode()
{
    return GetWindowServices().GetToolMode();
}

// Numbers the sets loaded in this run, for the load log; never reset.
int drillSetLoadCounter = 0;

// The caller takes ownership of the result. Only the print scale and origin come from the model;
// forms, focus and the halt flag are those of a new Subset.
Subset* NewSubsetLike(const Subset& model, int counts)
{
    auto* subset = new Subset();
    subset->SetCounts(counts);
    subset->SetPrintUserScale(model.GetPrintUserScale());
    subset->SetPrintOrigin(model.GetPrintOrigin());
    return subset;
}
} // namespace

// The subset list: a collection of subset pointers with a capped count.
ZEQ_ARCHIVE_OWNED_POINTERS(Subset, DrillSet::kMaxSubsets, "DrillSet::Load: subset count out of range")

DrillSet::DrillSet()
{
    _subsetList.push_back(new Subset());
}

DrillSet::~DrillSet()
{
    ClearSubsetList(true);
}

// Without all, the first subset object survives with its contents. With all, the list ends up
// empty, and the caller must put a subset in before the set is used again.
void DrillSet::ClearSubsetList(bool all)
{
    ZLOG_STATUS("DrillSet::ClearSubsetList", "");
    const size_t keep = all ? 0 : 1;
    while (_subsetList.size() > keep)
    {
        // Out of the list before it is destroyed (GroupNames.h).
        Subset* leaving = _subsetList.back();
        _subsetList.pop_back();
        delete leaving;
    }
    currentSubset = 0;
    savedSubset = 0;
}

// Here -1 means the current subset, and an index out of range falls back to the first one. Null
// comes only from an empty list; callers such as GetPrintOrigin use the result directly and so
// depend on the list having an element.
Subset* DrillSet::GetSubset(int i) const
{
    if (_subsetList.empty())
    {
        ZLOG_ERROR("DrillSet::GetSubset", "Subset::GetSubset _subsetList should never be empty!");
        return nullptr;
    }
    if (i == -1)
        i = currentSubset;
    return IsValidSubset(i) ? _subsetList[static_cast<size_t>(i)] : _subsetList.front();
}

void DrillSet::SetCurrentSubset(int i)
{
    if (!IsValidSubset(i))
        return;
    // The forms are deselected before the index changes, because DeSelectAllForms works on the
    // current subset.
    if (i != currentSubset)
        DeSelectAllForms("");
    currentSubset = i;
}

// There is one saved index and no stack: a second push overwrites the first, so push and pop pairs
// must not be nested. The switch also clears the form selection when the subset changes.
void DrillSet::PushCurrentSubset(int i)
{
    savedSubset = currentSubset;
    SetCurrentSubset(i);
}

void DrillSet::PopCurrentSubset()
{
    // A saved index that is no longer valid leaves the current subset as it is.
    SetCurrentSubset(savedSubset);
}

int DrillSet::GetCounts() const
{
    int total = 0;
    for (const Subset* subset : _subsetList)
        total += subset->GetCounts();
    return total;
}

// The last subset alone absorbs the change and keeps at least 1 count. For subsets of 8, 8 and 4,
// a total of 24 makes the last one 8; a total of 10 makes it 1, and the set then has 17 counts.
void DrillSet::SetCounts(int total)
{
    if (_subsetList.empty())
        return;
    if (_subsetList.size() == 1)
    {
        _subsetList.front()->SetCounts(total);
        return;
    }
    int earlier = 0;
    for (size_t i = 0; i + 1 < _subsetList.size(); ++i)
        earlier += _subsetList[i]->GetCounts();
    _subsetList.back()->SetCounts(std::max(total - earlier, 1));
}

// An index out of range gives the first subset's counts, through the fallback in GetSubset; the 1
// is returned for an empty list.
int DrillSet::GetCountsForSubset(int i) const
{
    const Subset* subset = GetSubset(i);
    if (!subset)
    {
        ZLOG_ERROR("DrillSet::GetCountsForSubset", "DrillSet::GetCountsForSubset subset %i doesn't exist", i);
        return 1;
    }
    return subset->GetCounts();
}

// Adds the subsets from the lower index up to, but not including, the higher one, so the order of
// the arguments does not matter and the number of subsets is a valid end. With 8, 4 and 6 counts,
// (0, 2) gives 12 and (3, 1) gives 10.
int DrillSet::GetCountsBetweenSubsets(int a, int b) const
{
    const int n = GetNumberOfSubsets();
    if (a < 0 || b < 0 || a > n || b > n)
        return 0;
    int total = 0;
    for (int i = std::min(a, b); i < std::max(a, b); ++i)
        total += _subsetList[static_cast<size_t>(i)]->GetCounts();
    return total;
}

// Takes subset lengths off until the count fits. With 8 and 4 counts, set count 8 is count 0 of
// subset 1, and 10 is count 2 of it. A count at or past the end of the set returns -1, with subset
// left on the last index.
int DrillSet::GetCountInSubset(int setCount, int* subset) const
{
    int c = setCount + 1;
    for (int k = 0; k < GetNumberOfSubsets(); ++k)
    {
        if (subset)
            *subset = k;
        const int counts = _subsetList[static_cast<size_t>(k)]->GetCounts();
        if (c - counts < 1)
            return c - 1;
        c -= counts;
    }
    return -1;
}

// Reverses GetCountInSubset: count 2 of subset 1 behind a subset of 8 gives 10. A subset index
// past the end adds all lengths.
int DrillSet::GetSetCount(int subset, int countInSubset) const
{
    int count = countInSubset;
    for (int k = 0; k < subset && k < GetNumberOfSubsets(); ++k)
        count += _subsetList[static_cast<size_t>(k)]->GetCounts();
    return count;
}

// Lengths of 8, 4 and 6 start at 0, 8 and 12; the end of the set, 18, is no start.
bool DrillSet::IsSubsetStart(int count) const
{
    int start = 0;
    for (const Subset* subset : _subsetList)
    {
        if (count == start)
            return true;
        start += subset->GetCounts();
    }
    return false;
}

// Divides the subset that contains the count and returns the index of the new second part.
// Splitting 8 and 12 at 10 gives 8, 2 and 10, with index 2 current. A count at or past the end of
// the set changes nothing and returns 0.
int DrillSet::SplitSubsetAt(int count)
{
    int start = 0;
    for (size_t k = 0; k < _subsetList.size(); ++k)
    {
        Subset* subset = _subsetList[k];
        const int end = start + subset->GetCounts();
        if (count < end)
        {
            // The old end was computed above, before this shortens the subset, so the two parts
            // still add up to the old length.
            subset->SetCounts(count - start);
            _subsetList.insert(_subsetList.begin() + static_cast<std::ptrdiff_t>(k + 1),
                               NewSubsetLike(*subset, end - count));
            // The index becomes valid only once the new subset is in the list.
            SetCurrentSubset(static_cast<int>(k + 1));
            return static_cast<int>(k + 1);
        }
        start = end;
    }
    return 0;
}

// Gives the subset's counts to the one before it, so later subsets keep their starts: 8, 4 and 6
// without index 1 become 12 and 6. Index 0 is refused, as it has no predecessor.
void DrillSet::DeleteSubset(int i)
{
    if (i <= 0 || !IsValidSubset(i))
        return;
    Subset* removed = _subsetList[static_cast<size_t>(i)];
    Subset* previous = _subsetList[static_cast<size_t>(i - 1)];
    previous->SetCounts(previous->GetCounts() + removed->GetCounts());
    // Switched before the erase, while a current subset that is about to go can still have its
    // forms deselected.
    SetCurrentSubset(i - 1);
    _subsetList.erase(_subsetList.begin() + i);
    delete removed;
}

void DrillSet::AppendSubsetsFrom(DrillSet& other)
{
    // Appending a set to itself would duplicate its pointers and then clear them all.
    if (&other == this)
        return;
    _subsetList.insert(_subsetList.end(), other._subsetList.begin(), other._subsetList.end());
    // Drops the pointers without deleting the subsets, which now belong to this set. The other set
    // is left with an empty list.
    other._subsetList.clear();
    other.currentSubset = 0;
    other.savedSubset = 0;
}

void DrillSet::SwapFirstSubsetObjects(DrillSet& a, DrillSet& b)
{
    if (a._subsetList.empty() || b._subsetList.empty())
        return;
    // Only the pointers change places, so ownership moves with them, and the rest of both lists
    // stays as it was.
    std::swap(a._subsetList.front(), b._subsetList.front());
}

// Hands the subsets from first onwards to the other set, behind those it already has. With first 0
// everything goes, and a new subset keeps this list usable.
void DrillSet::MoveSubsetsTo(int first, DrillSet& other)
{
    if (&other == this || first < 0 || first >= GetNumberOfSubsets())
        return;
    other._subsetList.insert(other._subsetList.end(), _subsetList.begin() + first, _subsetList.end());
    _subsetList.erase(_subsetList.begin() + first, _subsetList.end());
    if (_subsetList.empty())
        _subsetList.push_back(new Subset());
    // Both indices may have pointed into the part that was moved away, so they are pulled back to
    // the new last subset.
    currentSubset = std::min(currentSubset, GetNumberOfSubsets() - 1);
    savedSubset = std::min(savedSubset, GetNumberOfSubsets() - 1);
}

// Subset 0 is stop 0, and each later subset that is no halt starts another stop. A halt shares the
// number before it: normal, halt, normal gives 0, 0, 1.
int DrillSet::GetStopNumber(int i) const
{
    if (!IsValidSubset(i))
        return 0;
    int stops = 0;
    for (int k = 1; k <= i; ++k)
        stops += _subsetList[static_cast<size_t>(k)]->IsHalt() ? 0 : 1;
    return stops;
}

int DrillSet::GetNumberOfStops() const
{
    // The added 1 stands for subset 0, which GetStopNumber does not count.
    return 1 + GetStopNumber(GetNumberOfSubsets() - 1);
}

std::list<DrillTextCtrlObj>& DrillSet::GetTextCtrlList(int subset)
{
    if (subset == -1)
        subset = currentSubset;
    if (!IsValidSubset(subset))
    {
        ZLOG_ERROR("DrillSet::GetTextCtrlList", "DrillSet::GetTextCtrlList: subset=%i is not in range.", subset);
        // The method returns a reference and so needs some list to refer to; a bad index gets that
        // of subset 0.
        subset = 0;
    }
    return GetSubset(subset)->GetTextCtrlList();
}

std::vector<std::shared_ptr<Bezier>>& DrillSet::GetPrintArrows()
{
    return GetSubset(-1)->GetPrintArrows();
}

VECTOR2 DrillSet::GetPrintOrigin() const
{
    return GetSubset(-1)->GetPrintOrigin();
}

void DrillSet::SetPrintOrigin(const VECTOR2& origin)
{
    GetSubset(-1)->SetPrintOrigin(origin);
}

wxRealPoint DrillSet::GetPrintScale() const
{
    return GetSubset(-1)->GetPrintUserScale();
}

void DrillSet::SetPrintScale(double x, double y)
{
    GetSubset(-1)->SetPrintUserScale(wxRealPoint(x, y));
}

// Reverses GetStopNumber by finding the subset that starts a stop. For normal, halt, normal, stop
// 1 gives index 2.
Subset* DrillSet::GetSubsetAtStop(int stop, int* index) const
{
    if (stop <= 0)
    {
        if (index)
            *index = 0;
        return GetSubset(0);
    }
    int stops = 0;
    for (int k = 1; k < GetNumberOfSubsets(); ++k)
    {
        // The counter advances only for subsets that are no halt, because the first condition cuts
        // off the second.
        if (!_subsetList[static_cast<size_t>(k)]->IsHalt() && ++stops == stop)
        {
            if (index)
                *index = k;
            return _subsetList[static_cast<size_t>(k)];
        }
    }
    // Beyond the last stop: the last subset.
    if (index)
        *index = GetNumberOfSubsets() - 1;
    return _subsetList.empty() ? nullptr : _subsetList.back();
}

void DrillSet::RenumberForms(int set)
{
    for (int k = GetNumberOfSubsets() - 1; k >= 0; --k)
        _subsetList[static_cast<size_t>(k)]->RenumberForms(set, k);
}

// ---------------------------------------------------------------------------------------------
// Forms of the current subset

std::vector<std::shared_ptr<Form>>& DrillSet::GetCurrentForms()
{
    return GetSubset(-1)->GetForms();
}

int DrillSet::GetNumberOfForms() const
{
    return static_cast<int>(GetSubset(-1)->GetForms().size());
}

std::shared_ptr<Form> DrillSet::GetFormAt(int i) const
{
    const FormList& forms = GetSubset(-1)->GetForms();
    if (i < 0 || i >= static_cast<int>(forms.size()))
        return nullptr;
    return forms[static_cast<size_t>(i)];
}

std::shared_ptr<Form> DrillSet::GetFormByName(const std::string& name) const
{
    return GetSubset(-1)->GetFormByName(name);
}

// Gives the form a name such as "Form 3 Set 2 Subset 1", which other methods use to find it, and
// appends it to the current subset. A previous selection is dropped through the set list even when
// select is false.
void DrillSet::AddForm(std::shared_ptr<Form> form, bool select)
{
    if (!form)
        return;
    DrillSetListSingleton* dls = GetDLS();
    // Named after this set and its current subset, which need not be the drill's current ones.
    int subset = currentSubset;
    int set = dls->GetSetNumber(this);
    if (set == 0)
        set = dls->GetCurrentSet(&subset);
    dls->DeSelectAllFormsExcept(std::string());

    FormList& forms = GetCurrentForms();
    // Numbering continues from the last form in the list and does not fill gaps: after Form 4
    // comes Form 5, even if Form 2 has been removed. An empty list starts at 0.
    int number = 0;
    if (!forms.empty() && forms.back())
    {
        int last = 0;
        // A last form whose name does not follow the pattern counts as number -1.
        number = Form::ParseFormName(forms.back()->GetName(), nullptr, nullptr, &last) ? last + 1 : 0;
    }
    form->SetName("Form " + std::to_string(number) + " Set " + std::to_string(set) + " Subset " +
                  std::to_string(subset));
    forms.push_back(form);
    if (select)
        dls->SelectForm(form);
}

// Removes at most one form, the first with that name.
void DrillSet::RemoveFormByName(const std::string& name)
{
    FormList& forms = GetCurrentForms();
    const auto it = std::find_if(forms.begin(), forms.end(),
                                 [&name](const std::shared_ptr<Form>& f) { return f && f->GetName() == name; });
    if (it != forms.end())
        forms.erase(it);
}

void DrillSet::RemoveSelectedForms()
{
    FormList& forms = GetCurrentForms();
    // Runs from the back so that an erase does not shift the forms still to be visited.
    for (size_t i = forms.size(); i-- > 0;)
    {
        if (forms[i] && forms[i]->GetState() == Form::kStateSelected)
            forms.erase(forms.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void DrillSet::RemoveEmptyForms(int subset)
{
    if (subset == -1)
        subset = currentSubset;
    if (IsValidSubset(subset))
        _subsetList[static_cast<size_t>(subset)]->RemoveEmptyForms();
}

// The name is that of a form that may stay selected. Only forms in the selected state are touched,
// so other states are kept.
void DrillSet::DeSelectAllForms(const std::string& name)
{
    const FormList& forms = GetSubset(-1)->GetForms();
    for (size_t i = 0; i < forms.size(); ++i)
    {
        const std::shared_ptr<Form>& form = forms[i];
        if (!form)
        {
            ZLOG_WARNING("DrillSet::DeSelectAllForms", "DrillSet::DeSelectAllForms Form at %i doesn't exist",
                         static_cast<int>(i));
            continue;
        }
        if (form->GetState() == Form::kStateSelected && form->GetName() != name)
            form->Deselect();
    }
}

bool DrillSet::HasSelectedForm() const
{
    return GetFirstSelectedForm() != nullptr;
}

std::shared_ptr<Form> DrillSet::GetFirstSelectedForm() const
{
    for (const auto& form : GetSubset(-1)->GetForms())
    {
        if (form && form->GetState() == Form::kStateSelected)
            return form;
    }
    return nullptr;
}

bool DrillSet::IsSelectingDots() const
{
    return GetFormSelectingDots() != nullptr;
}

std::shared_ptr<Form> DrillSet::GetFormSelectingDots() const
{
    for (const auto& form : GetSubset(-1)->GetForms())
    {
        if (form && form->IsSelectingDots())
            return form;
    }
    return nullptr;
}

// Replaces a form with a new line that takes over its performers. The line's end points come from
// an arc's control points 1 and 2; for other kinds of form they stay as the new line has them.
// Null is returned when the name is not found.
std::shared_ptr<Form> DrillSet::ConvertForm(const std::string& name)
{
    std::shared_ptr<Form> old = GetFormByName(name);
    if (!old)
    {
        ZLOG_ERROR("DrillSet::ConvertForm", "DrillSet::ConvertForm: Form %s does not exist", name);
        return nullptr;
    }
    auto line = std::make_shared<FormLine>();
    if (const auto* arc = dynamic_cast<const FormArc*>(old.get()))
    {
        line->SetPoint(arc->GetControlPoint(1), 0);
        line->SetPoint(arc->GetControlPoint(2), 1);
    }
    line->SetEndPointPlaced(true);
    line->RebuildGeometry();
    // The group is gathered from the old form while that is still in the list, and is freed at the
    // end of this method, after the line has inserted from it.
    std::unique_ptr<PerformerGroup> group(old->CreatePerformerGroup());
    // Added while the old form is still listed, so the names differ: converting Form 4 at the end
    // of the list gives Form 5. With the removal first, the line could be named Form 4 again.
    AddForm(line, true);
    if (group)
        line->InsertGroup(group.get());
    RemoveFormByName(name);
    return line;
}

void DrillSet::AddFormsInRect(const WidgetExpand& rect, FormPod& pod)
{
    GetSubset(-1)->AddFormsInRect(rect, pod);
}

void DrillSet::RemovePerformerFromFormByName(const std::string& formName, const std::string& performerName)
{
    ZLOG_STATUS("DrillSet::RemovePerformerFromFormByName",
                "DrillSet::RemovePerformerFromFormByName formName=%s, performerName=%s", formName, performerName);
    for (const auto& form : GetSubset(-1)->GetForms())
    {
        if (form && form->GetName() == formName)
            form->RemovePerformerByName(performerName);
    }
}

// Draws each form under its list index as the GL name, so that a hit found in selection mode can
// be traced back to the form.
void DrillSet::DrawForms(int renderMode)
{
    GlCalls& gl = GlCalls::Current();
    // A copy, not a reference: it keeps the forms alive and the indices steady should drawing
    // change the subset's list.
    const FormList forms = GetSubset(-1)->GetForms();
    const bool formsMode = DrillSetCurrentToolMode() == kDrillSetFormsMode;
    // LoadName replaces the top of the name stack, so one entry has to be there first.
    gl.PushName(0);
    if (formsMode)
    {
        // The widgets get a pass of their own before the forms. A widget carries the same name as
        // its form, so a hit on either leads to the same index.
        for (size_t i = 0; i < forms.size(); ++i)
        {
            gl.LoadName(static_cast<unsigned>(i));
            if (forms[i])
                forms[i]->DrawWidgets(renderMode);
        }
    }
    for (size_t i = 0; i < forms.size(); ++i)
    {
        gl.LoadName(static_cast<unsigned>(i));
        if (forms[i])
            forms[i]->Draw(renderMode, formsMode);
    }
    gl.PopName();
}

void DrillSet::DrawPerformerFocus(int renderMode)
{
    if (renderMode != GlCalls::kRenderMode)
        return;
    const PerformerFocus& focus = GetSubset(-1)->GetPerformerFocus();
    WindowServices& windows = GetWindowServices();
    // The field view draws this every frame: with no focus to show, no groups are gathered.
    const TimelineModel& timeline = GetDLS()->GetTimelineModel();
    const auto shown = [&focus, &timeline](int i)
    { return timeline.IsFocusOn(i) && (i == 1 ? focus.GetFocus2() : focus.GetFocus1()) != "None"; };
    if (!shown(0) && !shown(1))
        return;
    PerformerListSingleton* roster = GetPLS();
    std::unique_ptr<Groups> instruments(roster->CreateInstrumentGroups());
    // Adds groups to the shared roster for the name search below. RemoveSubsetGroups at the end
    // takes them out again, so nothing in between may return early.
    roster->AddSubsetGroups();
    GlCalls& gl = GlCalls::Current();
    for (int i = 1; i >= 0; --i)
    {
        // Without a timeline both focus displays are on, as a new timeline starts.
        if (!shown(i))
            continue;
        const std::string name = (i == 1 ? focus.GetFocus2() : focus.GetFocus1()).utf8_string();
        // Instrument groups are searched first, so an instrument's name wins over an equal name
        // among the roster's groups.
        Group* group = instruments ? instruments->GetGroupByName(name) : nullptr;
        if (!group)
            group = roster->GetPerformerGroups().GetGroupByName(name);
        if (!group)
            continue;
        if (i == 0)
            gl.Color3f(0.9f, 0.0f, 0.8f);
        else
            gl.Color3f(0.9f, 0.8f, 0.0f);
        for (int m = 0; m < group->GetSize(); ++m)
        {
            std::shared_ptr<Performer> performer = group->GetPerformerAt(m);
            if (!performer)
                continue;
            const VECTOR3 position = performer->GetPosition();
            gl.PushMatrix();
            gl.Translatef(position.v[0], position.v[1], position.v[2]);
            // The first focus is turned by -45 degrees and the second by -90, so a performer in
            // both groups shows two distinct markers.
            gl.Rotatef(-45.0f * static_cast<float>(i + 1), 0.0f, 0.0f, 1.0f);
            windows.DrawFocusMarker();
            gl.PopMatrix();
        }
    }
    instruments.reset();
    roster->RemoveSubsetGroups();
}

void DrillSet::EmitJsonRapid(zeq::json::Value& array, int setIndex, zeq::json::Allocator& allocator) const
{
    zeq::json::Value object(rapidjson::kObjectType);
    object.AddMember("setId", setIndex, allocator);
    object.AddMember("tempo", static_cast<double>(tempo), allocator);
    DrillSetListSingleton* setList = GetDLS();
    if (setList->GetSetTimes().IsUsingMusicTempo())
    {
        // The set index counts from 0 here, while the timeline is asked with a number one higher.
        const std::int64_t setTime = setList->GetTimelineModel().GetTimeOfCount(setIndex + 1, 1);
        object.AddMember("setTime", setTime, allocator);
    }
    zeq::json::Value subsets(rapidjson::kArrayType);
    for (size_t i = 0; i < _subsetList.size(); ++i)
        _subsetList[i]->EmitJsonRapid(subsets, static_cast<int>(i), allocator);
    // RapidJSON moves values on adding them and leaves the source null, so the array must be
    // filled before this line and the object completed before PushBack.
    object.AddMember("subsets", subsets, allocator);
    array.PushBack(object, allocator);
}

// Takes the subset counts and the tempo from the object. Without a "subsets" array the present
// subsets stay as they are, and without a "tempo" so does the tempo.
void DrillSet::ImportJsonRapid(const zeq::json::Value& object)
{
    if (!object.IsObject())
        return;
    const auto subsetsIt = object.FindMember("subsets");
    if (subsetsIt != object.MemberEnd() && subsetsIt->value.IsArray())
    {
        const zeq::json::Value& elements = subsetsIt->value;
        rapidjson::SizeType n = elements.Size();
        if (n > static_cast<rapidjson::SizeType>(kMaxSubsets))
        {
            ZLOG_ERROR("DrillSet::ImportJsonRapid", "DrillSet::ImportJsonRapid: %u subsets, only the first %i are read",
                       static_cast<unsigned>(n), kMaxSubsets);
            n = static_cast<rapidjson::SizeType>(kMaxSubsets);
        }
        // One subset per element: the first keeps its object, the others copy its print settings.
        ClearSubsetList(false);
        // Refers to the Subset object and not to its slot in the vector, so it stays valid while
        // the list grows below.
        Subset& first = *_subsetList.front();
        for (rapidjson::SizeType i = 0; i < n; ++i)
        {
            // Missing or non-integer counts keep this default. Integers are held in range, so -5
            // becomes 0; a number too large for a signed 64-bit value fails the first test and
            // gets the maximum from the second.
            int counts = Subset::kDefaultCounts;
            if (elements[i].IsObject())
            {
                const auto countsIt = elements[i].FindMember("counts");
                if (countsIt != elements[i].MemberEnd() && countsIt->value.IsInt64())
                    counts = static_cast<int>(std::clamp<std::int64_t>(countsIt->value.GetInt64(), 0, kMaxSubsetCounts));
                else if (countsIt != elements[i].MemberEnd() && countsIt->value.IsUint64())
                    counts = kMaxSubsetCounts;
            }
            if (i == 0)
                first.SetCounts(counts);
            else
                _subsetList.push_back(NewSubsetLike(first, counts));
        }
        // One subset has to remain, so an empty array is represented by a subset without counts.
        if (n == 0)
            first.SetCounts(0);
    }
    const auto tempoIt = object.FindMember("tempo");
    if (tempoIt != object.MemberEnd())
    {
        // RapidJSON does not treat a number written as 120 as a double, so whole numbers take the
        // second branch.
        if (tempoIt->value.IsDouble())
            tempo = static_cast<float>(tempoIt->value.GetDouble());
        else if (tempoIt->value.IsNumber())
            tempo = static_cast<float>(zeq::json::IntOr(tempoIt->value, static_cast<int>(tempo)));
    }
}

// Load must read these in the same order.
template <class Archive>
void DrillSet::Save(Archive& ar, unsigned int) const
{
    // The subsets as a collection of object pointers, then the tempo.
    ar << _subsetList << tempo;
}

template <class Archive>
void DrillSet::Load(Archive& ar, unsigned int version)
{
    ZLOG_STATUS("DrillSet::Load", "");
    // From here until the loaded subsets are taken over the list is empty, so each way out of this
    // method has to leave a subset in it.
    ClearSubsetList(true);
    ZLOG_STATUS("DrillSet::Load", "DrillSet::Load - set %i", ++drillSetLoadCounter);

    // Read into a local vector, so that a failed read cannot leave a partly filled list in the
    // set.
    std::vector<Subset*> loaded;
    try
    {
        ar >> loaded;
        ar >> tempo;
    }
    catch (...)
    {
        // No list owns these subsets yet, so they are freed here. The set gets a fresh subset to
        // stay usable, and the exception goes on to the caller.
        for (Subset* subset : loaded)
            delete subset;
        _subsetList.push_back(new Subset());
        throw;
    }
    // Ownership passes to the set only after both reads have succeeded.
    _subsetList = std::move(loaded);
    if (_subsetList.empty())
        _subsetList.push_back(new Subset());

    // A damaged tempo (not a number) is taken as the lowest tempo.
    tempo = (tempo >= kMinTempo) ? std::min(tempo, kMaxTempo) : kMinTempo;

    // GetStopNumber counts subset 0 as a stop without looking at its flag, so a halt there would
    // contradict the numbering.
    if (_subsetList.front()->IsHalt())
    {
        ZLOG_STATUS("DrillSet::Load", "DrillSet::Load - isHalt is True for first Subset -> setting isHalt to False");
        _subsetList.front()->SetIsHalt(false);
    }
    for (Subset* subset : _subsetList)
    {
        // Counts of a damaged record are kept in range.
        subset->SetCounts(std::clamp(subset->GetCounts(), 0, kMaxSubsetCounts));
    }
    (void)version;
}

// The template bodies are defined in this source file, so they are instantiated here for the two
// archive types; a further archive type would need its own line.
template void DrillSet::Save(zeq::archive::OArchive&, unsigned int) const;
template void DrillSet::Load(zeq::archive::IArchive&, unsigned int);

