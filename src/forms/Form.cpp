/*
 * Carries what the kinds of form share: an ordered list of owned dots, the performers assigned to
 * them by id, and storage as archive record and JSON. A change to the whole form follows one path:
 * a widget is updated, the geometry is rebuilt, the dots are placed, and MoveAllPerformers hands
 * the dot positions to the performers. Reordering exchanges ids between dots and ends with the
 * same call. An insert range found near a point stays in _insertFirst and _insertLast, where
 * drawing and group placement pick it up. The loaders create the object by its kind, fill it, then
 * make sure that it has a dot and that its dots know their parent.
 */
#include "platform/Archive.h"

#include "forms/Form.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

#include "drill/ArchivedPointerList.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Dot.h"
#include "forms/FormLine.h"
#include "forms/FormOutline.h"
#include "foundation/GlobalSettings.h"
#include "foundation/WindowServices.h"
#include "platform/ArchiveKit.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

// The dot list: a collection of dot pointers with a capped count.
ZEQ_ARCHIVE_OWNED_POINTERS(Dot, Form::kMaxDots, "Form::Load: dot count out of range")

namespace
{
// One snap function serves all forms. The local static is built at first use, so it can be set
// during another file's static initialisation; it is empty until then.
Form::SnapFunction& FormSnapFunction()
{
    static Form::SnapFunction snap;
    return snap;
}

// Height is ignored. The root is not taken because the results are only compared, so limits used
// with it are squared distances too.
float FormDistanceSquared(const VECTOR3& a, const VECTOR3& b)
{
    const float dx = a.v[0] - b.v[0];
    const float dy = a.v[1] - b.v[1];
    return dx * dx + dy * dy;
}

// Reads a name as a text stream in the classic locale reads words and numbers out of it: each
// skips the blanks before it; a word runs to the next blank, a number is an optional sign and
// decimal digits that fit an int. Names are read at every renaming of a form, once for each
// performer on it: a stream costs more than the reading.
class NameReader
{
public:
    // The view does not own its characters: the string passed in must outlive the reader.
    explicit NameReader(std::string_view text) : text(text) {}

    // False when nothing but blanks is left. The word itself is not handed out, as the callers
    // just need to get past it.
    bool Word()
    {
        prv_SkipBlanks();
        if (at == text.size())
            return false;
        while (at < text.size() && !IsBlank(text[at]))
            ++at;
        return true;
    }

    // Writes out on success alone, but the blanks, sign and digits stay consumed after a failure.
    // Reading stops at the first other character: "12abc" gives 12 and leaves the reader at "a".
    bool Number(int& out)
    {
        prv_SkipBlanks();
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        {
            negative = text[at] == '-';
            ++at;
        }
        const size_t digits = at;
        // Beyond the int's range the reading fails: the magnitude is counted only that far.
        constexpr long long kBeyond = static_cast<long long>(std::numeric_limits<int>::max()) + 2;
        long long magnitude = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        {
            // The cap is 2147483649, one more than the magnitude of the smallest int. So
            // "-2147483648" is still read, "2147483648" is refused by the range check, and a digit
            // string of any length cannot overflow the long long.
            magnitude = std::min(kBeyond, magnitude * 10 + (text[at] - '0'));
            ++at;
        }
        // No digits were passed: an empty rest, a letter or a lone sign is not a number.
        if (at == digits)
            return false;
        const long long value = negative ? -magnitude : magnitude;
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(value);
        return true;
    }

private:
    static bool IsBlank(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
    void prv_SkipBlanks()
    {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
    }

    std::string_view text;
    size_t at = 0;
};
} // namespace

// The starting name does not begin with "Form ", so ParseFormName refuses it until the form is
// given a real one.
Form::Form(int kind) : GroupableObject("New Form"), _rotateWidget(0.0), _kind(kind) {}

Form::~Form()
{
    ZLOG_STATUS("Form::~Form", "Form::~Form");
    // The flag decides whether the performers forget this form. A copy with the flag cleared can
    // go away without touching the entries that belong to the live form of the same name.
    DeleteAllDots(notifyPerformerOnDelete);
}

// ---------------------------------------------------------------- names

bool Form::ParseFormName(const std::string& name, int* set, int* subset, int* formNumber)
{
    // Only the start of the name and the three numbers are tested; the words between may be
    // anything. "Form 7 Set 12 Subset 2" gives number 7, set 12, subset 2, while "Form 7 Set 12"
    // fails.
    if (name.rfind("Form ", 0) != 0 && name.rfind("BullPen", 0) != 0)
        return false;
    // Word, number, word, number, word, number, each after any blanks (as a stream reads them).
    NameReader in(name);
    // Numbers are collected in locals so that a name failing halfway leaves the caller's values
    // alone. Dot relies on this for its defaults of set 1 and subset 0.
    int number = 0;
    int setNumber = 0;
    int subsetNumber = 0;
    if (!(in.Word() && in.Number(number) && in.Word() && in.Number(setNumber) && in.Word() && in.Number(subsetNumber)))
        return false;
    if (formNumber)
        *formNumber = number;
    if (set)
        *set = setNumber;
    if (subset)
        *subset = subsetNumber;
    return true;
}

// Asks for no particular first word, unlike ParseFormName. "Form 12 Set 3" gives 12; a name
// without a number in second place gives 0.
int Form::NumberOfName(const std::string& name)
{
    NameReader in(name);
    int number = 0;
    return in.Word() && in.Number(number) ? number : 0;
}

void Form::SetName(std::string name)
{
    // A form that gets a new name counts as a live holder from then on, so deleting it releases
    // its performers. Setting the same name again leaves the flag as it was.
    if (name != GroupableObject::GetName())
        notifyPerformerOnDelete = true;
    GroupableObject::SetName(name);
    // Each performer found through a dot records the new name. Import and CopyFrom call the base
    // class's SetName instead, which avoids both this and the flag change.
    for (Dot* dot : _dotList)
        dot->NotifyPerformerOfForm(name);
}

// ---------------------------------------------------------------- base virtual operations

void Form::RebuildGeometry() {}

// The base version has no range to offer: it gives the origin and leaves _insertFirst and
// _insertLast untouched.
VECTOR3 Form::FindInsertRange(VECTOR3& out, const VECTOR3&, int)
{
    out = VECTOR3();
    return out;
}

void Form::TrimEmptyDots()
{
    // Walking from the back keeps the indices still to be visited valid after an erase. Two dots
    // always remain, even empty ones: of four dots with a performer on dot 0 alone, dots 3 and 2
    // go and dot 1 stays.
    for (int i = GetDotCount() - 1; i >= 0 && GetDotCount() > 2; --i)
    {
        if (!_dotList[static_cast<std::size_t>(i)]->GetPerformer())
        {
            delete _dotList[static_cast<std::size_t>(i)];
            _dotList.erase(_dotList.begin() + i);
        }
    }
    // The remembered indices may name dots that have shifted or gone, so ReverseLastSelection must
    // not use them.
    _hasLastSelection = false;
}

void Form::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    if (!object.IsObject())
        object.SetObject();
    object.AddMember("id", zeq::json::Value(GroupableObject::GetName().c_str(), allocator), allocator);
    // One word stands for two flags, and the alternate position outranks the side. Reading
    // "alternate" back leaves _labelSide1 as it is.
    const char* label = _labelAlternate ? "alternate" : (_labelSide1 ? "side1" : "side2");
    object.AddMember("labelPosition", zeq::json::Value(label, allocator), allocator);
    object.AddMember("rotationAngle", _rotateWidget.GetAngle(), allocator);
    zeq::json::Value tremolan(rapidjson::kObjectType);
    tremolan.AddMember("notifyPerformerOnDelete", notifyPerformerOnDelete, allocator);
    object.AddMember("tremolan", tremolan, allocator);
    zeq::json::Value dots(rapidjson::kArrayType);
    for (const Dot* dot : _dotList)
    {
        // PushBack moves the value out of d, so each dot needs a fresh object.
        zeq::json::Value d(rapidjson::kObjectType);
        dot->EmitJsonRapid(d, allocator);
        dots.PushBack(d, allocator);
    }
    object.AddMember("dots", dots, allocator);
}

void Form::ImportJsonRapid(const zeq::json::Value& object)
{
    if (!object.IsObject())
        return;
    std::string text;
    // The base setter is used because Form::SetName would turn the notify flag on and tell the
    // performers on the present dots.
    if (zeq::json::ReadBytes(object, "id", text))
        GroupableObject::SetName(text);
    // A word other than "side2" and "alternate" counts as side 1; a missing label changes nothing.
    if (std::string label; zeq::json::ReadBytes(object, "labelPosition", label))
    {
        if (label == "side2")
        {
            _labelSide1 = false;
            _labelAlternate = false;
        }
        else if (label == "alternate")
            _labelAlternate = true;
        else
        {
            _labelSide1 = true;
            _labelAlternate = false;
        }
    }
    // An infinite or undefined angle is passed over and the present one kept.
    if (double angle = 0.0; zeq::json::ReadNumber(object, "rotationAngle", angle) && std::isfinite(angle))
        SetRotateAngle(static_cast<float>(angle));
    if (const zeq::json::Value* tremolan = zeq::json::ObjectMember(object, "tremolan"))
        zeq::json::ReadBool(*tremolan, "notifyPerformerOnDelete", notifyPerformerOnDelete);
    // Without a "dots" array the form keeps the dots it has.
    const zeq::json::Value* dots = zeq::json::ArrayMember(object, "dots");
    if (!dots)
        return;
    // The old dots go without telling their performers, since the form is being refilled, not
    // removed.
    DeleteAllDots(false);
    // The limit is on dots made, not on elements read: an element that is not an object is skipped
    // and uses up no place.
    for (rapidjson::SizeType i = 0; i < dots->Size() && GetDotCount() < kMaxDots; ++i)
    {
        const zeq::json::Value& element = (*dots)[i];
        if (!element.IsObject())
            continue;
        // The weak pointer is empty when no shared_ptr owns the form yet; SetDotsParentForm
        // supplies the parent afterwards.
        Dot* dot = new Dot(weak_from_this());
        // The result is not needed: a dot without a usable position is put at the origin and still
        // keeps its place in the order.
        dot->ImportJsonRapid(element);
        _dotList.push_back(dot);
    }
    if (dots->Size() > static_cast<rapidjson::SizeType>(kMaxDots))
        ZLOG_WARNING("Form::ImportJsonRapid", "Form::ImportJsonRapid: only the first %d dots of form %s are read",
                     kMaxDots, GroupableObject::GetName());
}

void Form::DragExpandWidget(const VECTOR3&, int) {}

void Form::AdjustPerformerLabels(bool) {}

void Form::Flip(int, const VECTOR3*) {}

int Form::GetNumDots()
{
    return GetDotCount();
}

// The base version places nobody on a dot; it only has the group's performers record this form.
// The selection is emptied before the null check, so a null group leaves an empty selection.
// prv_PlaceGroupOnRange appends to that list and does not clear it itself.
void Form::InsertGroup(Group* group)
{
    ZLOG_STATUS("Form::InsertGroup", "Form::InsertGroup formName=%s", GroupableObject::GetName());
    _lastSelection.clear();
    _hasLastSelection = true;
    if (!group)
        return;
    for (int i = 0; i < group->GetSize(); ++i)
    {
        if (std::shared_ptr<Performer> performer = group->GetPerformerAt(i))
            performer->SetForm(GroupableObject::GetName());
    }
}

void Form::MouseEnter(int, void*) {}

void Form::MouseLeave(int) {}

void Form::ClickPickedPoint(int, const int*) {}

void Form::UpdateWidgets(bool) {}

// The base version moves nothing and ignores the point: it shows the present angle. MoveBy
// therefore shifts a form only through a kind's own version.
void Form::DragRotateWidget(const VECTOR3&, int)
{
    if (DrillSetListSingleton* sets = DrillSetListSingleton::Instance())
        sets->SetPerformerInfoText(wxString::Format("Rotate: %4.2f", _rotateWidget.GetAngle()));
}

void Form::BeginDotSelection()
{
    // While this is set, drawing shows the insert range: a line between its ends and a colour of
    // its own for the dots inside.
    _selectingDots = true;
}

void Form::EndDotSelection()
{
    _selectingDots = false;
}

void Form::Select(bool)
{
    _drawState = kStateSelected;
    UpdateWidgets(true);
}

void Form::Highlight()
{
    _drawState = kStateHover;
}

void Form::Deselect()
{
    _drawState = kStateNormal;
}

Form& Form::CopyFrom(const Form& other)
{
    // A copy onto itself must stop here, as the dots to be copied would be deleted first.
    if (&other == this)
        return *this;
    _rotateWidget = other._rotateWidget;
    _expandWidget = other._expandWidget;
    // The target keeps its own notify-on-delete flag: a live form filled from a copy (as an undo
    // step does) must still release its performers when it is deleted. Clones clear theirs.
    GroupableObject::SetName(other.GroupableObject::GetName());
    _kind = other._kind;
    _hasLastSelection = other._hasLastSelection;
    _labelSide1 = other._labelSide1;
    _labelAlternate = other._labelAlternate;
    // The performers are not told, so their records of the form survive the exchange of dots.
    DeleteAllDots(false);
    for (const Dot* source : other._dotList)
    {
        // The new dot has this form as its parent, and the assignment below copies the id and
        // position without changing that.
        Dot* dot = new Dot(weak_from_this());
        *dot = *source;
        _dotList.push_back(dot);
    }
    _lastSelection = other._lastSelection;
    return *this;
}

// Called by the loaders after a form is read, so that even a record without dots yields a form
// with one. A form that has dots is left alone.
void Form::AddFirstDot(const VECTOR3& position)
{
    if (_dotList.empty())
        _dotList.push_back(prv_NewDot(position));
}

// ---------------------------------------------------------------- dots

Dot* Form::GetDot(int i) const
{
    // Null for an index outside the list, which lets callers pass remembered indices such as
    // _insertFirst without checking them first.
    return i >= 0 && i < GetDotCount() ? _dotList[static_cast<std::size_t>(i)] : nullptr;
}

// The height is dropped, so new dots lie at z 0. The caller owns the dot until it is put in the
// list.
Dot* Form::prv_NewDot(const VECTOR3& point)
{
    return new Dot(weak_from_this(), VECTOR3(point.v[0], point.v[1], 0.0f));
}

// Cuts from the back, so the first count dots keep their indices. The performers on removed dots
// are not told.
void Form::prv_TruncateDots(std::size_t count)
{
    while (_dotList.size() > count)
    {
        delete _dotList.back();
        _dotList.pop_back();
    }
}

// With notify false the performers keep this form in their records, which suits a caller that
// refills the list at once.
void Form::DeleteAllDots(bool notify)
{
    ZLOG_STATUS("Form::DeleteAllDots", "Form::DeleteAllDots");
    const std::string& name = GroupableObject::GetName();
    for (Dot* dot : _dotList)
    {
        // A performer already gone from the roster (a whole drill taken down) has no form to leave.
        if (notify)
        {
            if (std::shared_ptr<Performer> performer = dot->FindPerformer())
                performer->RemoveFormWithName(name);
        }
        delete dot;
    }
    _dotList.clear();
}

void Form::SetDotsParentForm()
{
    // Throws when no shared_ptr owns the form, so this cannot be called from a constructor.
    std::shared_ptr<Form> self = shared_from_this();
    for (Dot* dot : _dotList)
        dot->SetParentForm(self);
}

// The strict comparison gives the lowest index among equally near dots. The starting limit is a
// squared distance, about 316 units: with no dot nearer than that, or no dots at all, the result
// is the origin and index 0. A caller that must tell this apart checks the dot count, as
// prv_FindInsertRangeOnDots does.
VECTOR3 Form::FindNearestDot(VECTOR3& out, const VECTOR3& point, int* index)
{
    VECTOR3 best;
    float bestDistance = 100000.0f;
    if (index)
        *index = 0;
    for (int i = 0; i < GetDotCount(); ++i)
    {
        const VECTOR3 p = _dotList[static_cast<std::size_t>(i)]->GetPositionVector();
        const float d = FormDistanceSquared(p, point);
        if (d < bestDistance)
        {
            best = p;
            bestDistance = d;
            if (index)
                *index = i;
        }
    }
    out = best;
    return best;
}

VECTOR3 Form::FindNearestEmptyDot(VECTOR3& out, const VECTOR3& point)
{
    VECTOR3 best;
    float bestDistance = 100000.0f;
    for (Dot* dot : _dotList)
    {
        // Reading the name clears an id that is no longer in the roster, so such a dot counts as
        // empty here. If no dot is empty, the origin is returned.
        if (!dot->GetPerformerName().empty())
            continue;
        const VECTOR3 p = dot->GetPositionVector();
        const float d = FormDistanceSquared(p, point);
        if (d < bestDistance)
        {
            best = p;
            bestDistance = d;
        }
    }
    out = best;
    return best;
}

void Form::MoveAllPerformers()
{
    const std::string& name = GroupableObject::GetName();
    for (Dot* dot : _dotList)
    {
        std::shared_ptr<Performer> performer = dot->GetPerformer();
        if (!performer)
            continue;
        // The performer's own record decides. One that does not list this form is taken off the
        // dot instead of being moved, so that dots and records agree again.
        if (performer->HasForm(name))
            dot->MovePerformer();
        else
        {
            ZLOG_ERROR("Form::MoveAllPerformers", "Form::MoveAllPerformers: performer %s doesn't have this form=%s",
                       performer->GroupableObject::GetName(), name);
            dot->SetPerformer(std::string());
        }
    }
    AdjustLabelsIfEnabled();
}

void Form::AdjustLabelsIfEnabled()
{
    if (GlobalSettings::Instance()->GetAdjustLabelsOnForms())
        AdjustPerformerLabels(true);
}

// With onDots the ends follow the height of their dots and z is added to it; otherwise z is the
// height itself. Nothing is drawn outside the render mode, or when an end of the range no longer
// names a dot.
void Form::prv_DrawInsertRangeLine(int glMode, float z, bool onDots)
{
    if (!_selectingDots)
        return;
    GlCalls& gl = GlCalls::Current();
    gl.Color4f(0.0f, 0.3f, 1.0f, 1.0f);
    gl.LineWidth(3.0f);
    Dot* first = GetDot(_insertFirst);
    Dot* last = GetDot(_insertLast);
    if (glMode != GlCalls::kRenderMode || !first || !last)
        return;
    const VECTOR3 a = first->GetPositionVector();
    const VECTOR3 b = last->GetPositionVector();
    gl.Begin(GlCalls::Primitive::Lines);
    gl.Vertex3f(a.v[0], a.v[1], onDots ? a.v[2] + z : z);
    gl.Vertex3f(b.v[0], b.v[1], onDots ? b.v[2] + z : z);
    gl.End();
}

void Form::prv_SetDotColour(int i, bool inRange, bool rangeFirst)
{
    GlCalls& gl = GlCalls::Current();
    const bool chosen = _selectingDots && inRange;
    // The first dot normally has a colour of its own that shows where the order starts. With
    // rangeFirst it takes the range colour when it lies in the range.
    if (chosen && (rangeFirst || i != 0))
        gl.Color4f(0.0f, 0.3f, 1.0f, 1.0f);
    else if (i == 0)
        gl.Color3f(0.8f, 0.0f, 0.8f);
    else if (IsSelected())
        gl.Color4f(0.0f, 0.0f, 0.0f, 1.0f);
    else
        gl.Color4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void Form::DrawDots(int glMode)
{
    GlCalls& gl = GlCalls::Current();
    prv_DrawInsertRangeLine(glMode, 0.02f, false);
    if (glMode != GlCalls::kRenderMode || _dotList.empty())
        return;
    gl.PushMatrix();
    gl.Translatef(0.0f, 0.0f, 0.02f);
    for (int i = 0; i < GetDotCount(); ++i)
    {
        prv_SetDotColour(i, i >= _insertFirst && i <= _insertLast, true);
        const VECTOR3 p = _dotList[static_cast<std::size_t>(i)]->GetPositionVector();
        // A matrix is pushed for each dot so that its offset does not add to the next one's.
        gl.PushMatrix();
        gl.Translatef(p.v[0], p.v[1], 0.0f);
        GetWindowServices().DrawDot();
        gl.PopMatrix();
    }
    gl.PopMatrix();
}

// ---------------------------------------------------------------- performers on the form

int Form::GetDotIndexOfPerformer(const std::string& performerId)
{
    // An empty id matches the first empty dot, as both names are then the empty string.
    for (int i = 0; i < GetDotCount(); ++i)
    {
        if (_dotList[static_cast<std::size_t>(i)]->GetPerformerName() == performerId)
            return i;
    }
    return -1;
}

int Form::GetNumPerformers()
{
    int count = 0;
    // Reading the names drops stale ids, so performers who left the roster are not counted.
    for (Dot* dot : _dotList)
        count += dot->GetPerformerName().empty() ? 0 : 1;
    return count;
}

// Members are added in dot order and empty dots are skipped. The group is made with new and
// belongs to the caller.
PerformerGroup* Form::CreatePerformerGroup()
{
    auto* group = new PerformerGroup(GroupableObject::GetName());
    for (Dot* dot : _dotList)
    {
        if (std::shared_ptr<Performer> performer = dot->GetPerformer())
            group->AddMember(performer);
    }
    return group;
}

bool Form::PlacePerformerOnDot(const std::string& performerId, int dot)
{
    Dot* target = GetDot(dot);
    // An occupied dot is refused rather than overwritten, as is an index outside the list.
    if (!target || !target->GetPerformerName().empty())
        return false;
    target->SetPerformer(performerId);
    // SetPerformer records the form only if the dot can reach its parent; this call gives the name
    // in any case.
    target->NotifyPerformerOfForm(GroupableObject::GetName());
    return true;
}

void Form::RemoveAllPerformers(bool notify)
{
    const std::string& name = GroupableObject::GetName();
    ZLOG_STATUS("Form::RemoveAllPerformers", "Form::RemoveAllPerformers formName=%s", name);
    for (Dot* dot : _dotList)
    {
        // Popping empties the dot; an empty dot is left as it is.
        if (dot->GetPerformerName().empty())
            continue;
        if (notify)
            dot->PopPerformer(name);
        else
            dot->SetPerformer(std::string());
    }
}

void Form::RemoveAllPerformersExceptGroup(Group* group, bool notify)
{
    const std::string& name = GroupableObject::GetName();
    ZLOG_STATUS("Form::RemoveAllPerformersExceptGroup", "Form::RemoveAllPerformersExceptGroup formName=%s", name);
    if (!notify)
        return;
    for (Dot* dot : _dotList)
    {
        const std::string id = dot->GetPerformerName();
        // A null group protects nobody, so all performers on the form are then popped.
        if (id.empty() || (group && group->HasMember(id)))
            continue;
        // Popping empties the dot.
        dot->PopPerformer(name);
    }
}

void Form::RemovePerformerByName(const std::string& performerId)
{
    const std::string& name = GroupableObject::GetName();
    ZLOG_STATUS("Form::RemovePerformerByName", "Form::RemovePerformerByName formName=%s, performerName=%s", name,
                performerId);
    for (Dot* dot : _dotList)
    {
        if (dot->GetPerformerName() == performerId)
        {
            // Popping empties the dot.
            dot->PopPerformer(name);
            // Only the first dot with this id is emptied.
            return;
        }
    }
}

// True means that both performers were on the form and have changed places. False covers two
// cases: a is not here and nothing changes, or b is not here and takes a's dot.
bool Form::SwapPerformerOnDot(const std::shared_ptr<Performer>& a, const std::shared_ptr<Performer>& b)
{
    const std::string& name = GroupableObject::GetName();
    ZLOG_STATUS("Form::SwapPerformerOnDot", "Form::SwapPerformerOnDot: formName=%s", name);
    if (!a || !b)
        return false;
    const std::string aId = a->GroupableObject::GetName();
    const std::string bId = b->GroupableObject::GetName();
    const int i = GetDotIndexOfPerformer(aId);
    if (i == -1)
    {
        ZLOG_ERROR("Form::SwapPerformerOnDot", "Form::SwapPerformerOnDot: Could not find performer %s on form %s", aId,
                   name);
        return false;
    }
    const int j = GetDotIndexOfPerformer(bId);
    if (j == -1)
    {
        // Here the form's membership changes, so SetPerformer is used: the performer on the dot is
        // popped and b records the form.
        _dotList[static_cast<std::size_t>(i)]->SetPerformer(bId);
        return false;
    }
    // Both already belong to the form, so exchanging the ids is enough. Nobody is moved to the new
    // spot here; MoveAllPerformers does that.
    _dotList[static_cast<std::size_t>(i)]->SetPerformerName(bId);
    _dotList[static_cast<std::size_t>(j)]->SetPerformerName(aId);
    return true;
}

void Form::ReverseAll()
{
    const int n = GetDotCount();
    if (n == 0)
        return;
    // Pairs are exchanged from the outside in: with five dots, 0 swaps with 4 and 1 with 3, while
    // 2 keeps its performer.
    for (int i = 0; i < n / 2; ++i)
    {
        Dot* a = _dotList[static_cast<std::size_t>(i)];
        Dot* b = _dotList[static_cast<std::size_t>(n - 1 - i)];
        // Copies are needed: the getter returns a reference to the dot's own string, which the
        // setters below overwrite.
        const std::string idA = a->GetPerformerName();
        const std::string idB = b->GetPerformerName();
        a->SetPerformerName(idB);
        b->SetPerformerName(idA);
    }
    // Until now only ids have changed; this takes the performers to the positions of their new
    // dots.
    MoveAllPerformers();
    // The remembered indices follow the performers: of five dots, index 1 becomes 3.
    for (int& e : _lastSelection)
        e = n - 1 - e;
}

void Form::ReverseLastSelection()
{
    if (!_hasLastSelection || _lastSelection.empty())
        return;
    const int m = static_cast<int>(_lastSelection.size());
    // Pairs are formed by place in the selection, not by dot index. For the selection 2, 5, 7 the
    // performers on dots 2 and 7 change places and dot 5 keeps its own. The selection itself
    // stays, as the same dots are meant.
    for (int k = 0; k < m / 2; ++k)
    {
        Dot* a = GetDot(_lastSelection[static_cast<std::size_t>(k)]);
        Dot* b = GetDot(_lastSelection[static_cast<std::size_t>(m - 1 - k)]);
        // An index that no longer names a dot is passed over.
        if (!a || !b)
            continue;
        const std::string idA = a->GetPerformerName();
        const std::string idB = b->GetPerformerName();
        a->SetPerformerName(idB);
        b->SetPerformerName(idA);
    }
    MoveAllPerformers();
}

void Form::SlideOrder(int offset)
{
    const int n = GetDotCount();
    if (n == 0)
        return;
    // Any offset is taken modulo the dot count, so the start stays within the list.
    offset %= n;
    // Dot k receives the id that stood j places into the walk, beginning with this index. With
    // five dots an offset of 7 becomes 2, so dot 0 takes the id of dot 2; an offset of -1 starts
    // at 4, so dot 0 takes the id of the last dot.
    int j = offset < 0 ? n + offset : offset;
    // The new order is gathered in full before anything is written, since writing in place would
    // overwrite ids still to be read.
    std::vector<std::string> ids;
    ids.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k, ++j)
    {
        if (j >= n)
            j = 0;
        ids.push_back(_dotList[static_cast<std::size_t>(j)]->GetPerformerName());
    }
    for (int k = 0; k < n; ++k)
        _dotList[static_cast<std::size_t>(k)]->SetPerformerName(ids[static_cast<std::size_t>(k)]);
    MoveAllPerformers();
    for (int& e : _lastSelection)
    {
        e += offset;
        if (e < 0)
            e += n;
        else if (e >= n)
            e -= n;
    }
}

// ---------------------------------------------------------------- moving the whole form

void Form::MoveBy(const VECTOR3& offset)
{
    const VECTOR2 centre = _rotateWidget.GetCentre();
    // The move is passed on as a drag of the centre handle to the shifted centre.
    DragRotateWidget(VECTOR3(centre.v[0] + offset.v[0], centre.v[1] + offset.v[1], 0.0f), WidgetRotate::kHandleCentre);
    // The order matters: FindDots comes after the geometry is rebuilt, and the performers come
    // last because each is given the position its dot has at that moment.
    RebuildGeometry();
    FindDots();
    MoveAllPerformers();
    UpdateWidgets(true);
}

void Form::ApplyExpand(const WidgetExpand& box, const VECTOR3& point, int handle)
{
    // The caller's box replaces the form's own before the drag is applied, so the drag starts from
    // that state.
    _expandWidget = box;
    DragExpandWidget(point, handle);
    RebuildGeometry();
    FindDots();
    MoveAllPerformers();
}

void Form::ApplyWidgetDrag(const WidgetRotate& shared, const VECTOR3& point, int handle, double angle)
{
    const VECTOR2 centre = shared.GetCentre();
    // Only the centre is taken from the shared widget, and it must be set before the turn or drag
    // that starts from it.
    SetRotateCentre(VECTOR3(centre.v[0], centre.v[1], 0.0f));
    // The turn handle uses the angle and ignores the point; the other handles use the point and
    // ignore the angle.
    if (handle == WidgetRotate::kHandleTurn)
        Rotate(angle);
    else
        DragRotateWidget(point, handle);
    RebuildGeometry();
    FindDots();
    MoveAllPerformers();
    UpdateWidgets(true);
}

void Form::SetRotateCentre(const VECTOR3& point)
{
    _rotateWidget.SetCentre(point);
}

void Form::SetRotateAngle(float angle)
{
    _rotateWidget.SetAngle(static_cast<double>(angle));
}

// ---------------------------------------------------------------- group insertion shared by the kinds

VECTOR3 Form::prv_FindInsertRangeOnDots(VECTOR3& out, const VECTOR3& point, int count)
{
    const int total = GetDotCount();
    // With no dot to measure from, the result has z 100 and the range keeps its former values.
    if (GetNumDots() == 0 || total == 0)
    {
        out = VECTOR3(0.0f, 0.0f, 100.0f);
        return out;
    }
    auto occupied = [this](int k) { return !_dotList[static_cast<std::size_t>(k)]->GetPerformerName().empty(); };
    int i = 0;
    VECTOR3 nearest;
    FindNearestDot(nearest, point, &i);
    _insertFirst = i;
    // A single performer needs just the nearest dot, occupied or not.
    if (count <= 1)
        _insertLast = i;
    else if (i == 0)
    {
        // At the first dot the range can grow only to the right, and r counts the empty dots still
        // wanted. For three performers and an empty dot 0, r is 2, dot 1 lowers it to 1 and the
        // range ends at dot 2. An occupied dot ends the range early and becomes its last dot;
        // otherwise it runs to the end of the list.
        int r = occupied(0) ? count : count - 1;
        _insertLast = total - 1;
        for (int j = 1; j < total; ++j)
        {
            if (occupied(j) || r == 1)
            {
                _insertLast = j;
                break;
            }
            --r;
        }
    }
    else if (i == total - 1)
    {
        _insertLast = i;
        // The mirror image for the last dot: the range grows to the left, down to dot 0 at most.
        int r = occupied(i) ? count : count - 1;
        _insertFirst = 0;
        for (int j = total - 2; j >= 0; --j)
        {
            if (occupied(j) || r == 1)
            {
                _insertFirst = j;
                break;
            }
            --r;
        }
    }
    else
    {
        // Between two dots the range starts with the nearest dot and whichever neighbour is closer
        // to the point. When both are equally far, the following one is taken.
        const float previous = FormDistanceSquared(_dotList[static_cast<std::size_t>(i - 1)]->GetPositionVector(), point);
        const float next = FormDistanceSquared(_dotList[static_cast<std::size_t>(i + 1)]->GetPositionVector(), point);
        if (next > previous)
        {
            _insertFirst = i - 1;
            _insertLast = i;
        }
        else
        {
            _insertFirst = i;
            _insertLast = i + 1;
        }
        // The number of performers still without an empty dot. An occupied end takes nobody and
        // stops growth on its side, so the range never extends past a performer.
        int m = count;
        bool growLeft = true;
        bool growRight = true;
        if (occupied(_insertFirst))
            growLeft = false;
        else
        {
            --m;
            if (_insertFirst == 0)
                growLeft = false;
        }
        if (occupied(_insertLast))
            growRight = false;
        else if (_insertLast == total - 1)
        {
            growRight = false;
            --m;
        }
        else if (m > 0)
            --m;
        // The sides take turns, right first, so an odd remainder goes to the right. For four
        // performers and two empty inner ends, m is 2 here and each side gains one dot. A side
        // that meets a performer or the end of the list stops for good and the other may go on;
        // the range can end up with fewer empty dots than performers.
        while (m > 0 && (growLeft || growRight))
        {
            if (growRight && _insertLast + 1 < total && !occupied(_insertLast + 1))
            {
                ++_insertLast;
                --m;
            }
            else
                growRight = false;
            // The right side may just have taken the last place, and the left must not grow then.
            if (m == 0)
                break;
            if (growLeft && _insertFirst - 1 >= 0 && !occupied(_insertFirst - 1))
            {
                --_insertFirst;
                --m;
            }
            else
                growLeft = false;
        }
    }
    out = nearest;
    return nearest;
}

void Form::prv_PlaceGroupOnRange(Group* group)
{
    if (!group)
        return;
    const int n = group->GetSize();
    auto emptyAt = [this](int k) {
        Dot* dot = GetDot(k);
        return dot && dot->GetPerformerName().empty();
    };
    // With both ends empty the performers take the dots from _insertFirst on, and new dots are
    // made only past the end of the list. With an occupied end they are inserted instead, and a
    // taken dot in the way gets a new one put before it.
    const bool fill = _dotList.empty() || (emptyAt(_insertFirst) && emptyAt(_insertLast));
    int p = _insertFirst;
    // An insertion into an empty list starts at its beginning.
    if (_dotList.empty() || p < 0 || p > GetDotCount())
        p = std::clamp(p, 0, GetDotCount());
    if (_dotList.empty())
        p = 0;
    // Insertion goes behind the occupied first dot. With dots 2 and 3 both taken, two performers
    // get new dots at 3 and 4, and the one from dot 3 ends up at 5.
    if (!fill && !emptyAt(p))
        ++p;
    for (int j = 0; j < n; ++j)
    {
        std::shared_ptr<Performer> performer = group->GetPerformerAt(j);
        // A null member uses up no dot, as p advances only after a placement.
        if (!performer)
            continue;
        if (GetDotCount() >= kMaxDots && p >= GetDotCount())
            break;
        const bool needsDot = p >= GetDotCount() || (!fill && !emptyAt(p));
        if (needsDot)
        {
            // A new dot starts where its neighbour stands; the kind's refit places it.
            VECTOR3 at;
            // In an empty list the index is -1, GetDot gives null and the new dot starts at the
            // origin.
            if (Dot* neighbour = GetDot(std::min(p, GetDotCount() - 1)))
                at = neighbour->GetPositionVector();
            _dotList.insert(_dotList.begin() + p, prv_NewDot(at));
        }
        _dotList[static_cast<std::size_t>(p)]->SetPerformer(performer->GroupableObject::GetName());
        _lastSelection.push_back(p);
        ++p;
    }
}

// ---------------------------------------------------------------- tools

int Form::prv_CurrentToolId()
{
    return GetWindowServices().GetToolId();
}

void Form::prv_ActivateFormTool()
{
    WindowServices& windows = GetWindowServices();
    const int id = _kind + kToolIdOffset;
    windows.SetTool(id);
    // The tool may not have changed as asked; the form is handed over only if its own tool is
    // really the current one.
    if (windows.GetToolId() != id)
        return;
    windows.SetCurrentFormOfTool(shared_from_this());
}

void Form::prv_NotifyToolDeselected()
{
    WindowServices& windows = GetWindowServices();
    // With another kind's tool active there is nothing to deselect.
    if (windows.GetToolId() != _kind + kToolIdOffset)
        return;
    windows.DeselectFormInTool(GroupableObject::GetName());
}

// The reference points into the object's member storage, so it must not be kept while members are
// added to or removed from that object.
zeq::json::Value& Form::prv_TremolanObject(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    auto m = object.FindMember("tremolan");
    if (m != object.MemberEnd() && m->value.IsObject())
        return m->value;
    // A member of this name that is not an object is replaced, since a second one would only stand
    // behind it.
    if (m != object.MemberEnd())
        object.RemoveMember(m);
    object.AddMember("tremolan", zeq::json::Value(rapidjson::kObjectType), allocator);
    // Looked up again because AddMember returns the outer object, not the member just added.
    return object.FindMember("tremolan")->value;
}

void Form::SetSnapFunction(SnapFunction snap)
{
    // Passing an empty function brings back snapping to the field's grid.
    FormSnapFunction() = std::move(snap);
}

VECTOR3 Form::SnapPoint(const VECTOR3& point)
{
    if (const SnapFunction& snap = FormSnapFunction())
        return snap(point);
    return DrillSetListSingleton::Instance()->GetFieldGeometry().SnapToGrid(point);
}

// ---------------------------------------------------------------- factories

std::shared_ptr<Form> Form::CreateLineForm()
{
    return std::make_shared<FormLine>();
}

std::shared_ptr<Form> Form::LoadThisForm(IArchive& ar)
{
    ZLOG_STATUS("Form::LoadThisForm", "Form::LoadThisForm");
    int kind = 0;
    // The kind stands before the record, as it decides which class is created to read the rest.
    ar >> kind;
    ZLOG_STATUS("Form::LoadThisForm", "Form::LoadThisForm type: %i", kind);
    std::shared_ptr<FormOutline> form = FormOutline::Create(kind);
    if (!form)
    {
        ZLOG_ERROR("Form::LoadThisForm", "Form::LoadThisForm: THIS SHOULD NOT HAPPEN");
        return nullptr;
    }
    wxString label = FormOutline::TypeName(kind);
    label[0] = wxToupper(label[0]);
    ZLOG_STATUS("Form::LoadThisForm", "Form::LoadThisForm type: %s", label);
    if (!form->LoadRecord(ar))
        return nullptr;
    form->AddFirstDot(VECTOR3());
    // Dots read from an archive come without a parent, and without one they could not tell
    // performers about the form.
    form->SetDotsParentForm();
    return form;
}

std::shared_ptr<Form> Form::ImportThisFormRapid(const zeq::json::Value& object)
{
    ZLOG_STATUS("Form::ImportThisFormRapid", "Form::ImportThisFormRapid");
    if (!object.IsObject())
    {
        ZLOG_ERROR("Form::ImportThisFormRapid", "Form::ImportThisFormRapid: Form without type field");
        return nullptr;
    }
    std::string type;
    if (!zeq::json::ReadBytes(object, "type", type))
    {
        ZLOG_ERROR("Form::ImportThisFormRapid", "Form::ImportThisFormRapid: Form without type field");
        return nullptr;
    }
    ZLOG_STATUS("Form::ImportThisFormRapid", "Form::ImportThisFormRapid type: %s", type);
    std::shared_ptr<Form> form;
    // The stored word is compared with the name of each kind in turn until one has been created,
    // so a kind outside these two bounds cannot be imported.
    for (int kind = kKindBezier; kind <= kKindClone && !form; ++kind)
    {
        if (type == FormOutline::TypeName(kind))
            form = FormOutline::Create(kind);
    }
    if (!form)
    {
        ZLOG_ERROR("Form::ImportThisFormRapid", "Form::ImportThisFormRapid: Unknown form type '%s'", type);
        return nullptr;
    }
    form->ImportJsonRapid(object);
    // A form stored without dots gets one at the origin here.
    form->AddFirstDot(VECTOR3());
    form->SetDotsParentForm();
    return form;
}

// ---------------------------------------------------------------- archive record

template <class Archive>
void Form::save(Archive& ar, const unsigned int) const
{
    // The order of these lines is the record's layout and must match the reads in load. A new
    // field needs a higher version and a version test there.
    ar << _dotList;
    ar << _kind;
    ar << _labelSide1;
    ar << _labelAlternate;
    ar << notifyPerformerOnDelete;
    ar << _rotateWidget;
    ar << boost::serialization::base_object<GroupableObject>(*this);
}

template <class Archive>
void Form::load(Archive& ar, const unsigned int version)
{
    ZLOG_STATUS("Form::Load", "Form::Load");
    // This limit goes together with the version tests below and has to rise when a field is added.
    zeq::archive::RefuseNewerClassVersion(version, 4, "Form");
    // The dots are read into a local list, so if that read throws, the form still has its old
    // ones.
    std::vector<Dot*> dots;
    ar >> dots;
    for (Dot* dot : _dotList)
        delete dot;
    _dotList = std::move(dots);
    int kind = _kind;
    ar >> kind;
    // The kind is the record's own: a record of another kind inside this one is damaged.
    if (kind != _kind)
        ZLOG_WARNING("Form::Load", "Form::Load: kind %i stored in a form of kind %i", kind, _kind);
    // Fields missing from an older record keep the values the form already has: version 1 has no
    // label flags, notify flag or widget, and version 3 lacks just the widget.
    if (version >= 2)
        ar >> _labelSide1 >> _labelAlternate;
    if (version >= 3)
        ar >> notifyPerformerOnDelete;
    if (version >= 4)
        ar >> _rotateWidget;
    ar >> boost::serialization::base_object<GroupableObject>(*this);
}

// The template bodies are in this source file, so each archive type used elsewhere has to be
// instantiated here.
template void Form::save(zeq::archive::OArchive&, const unsigned int) const;
template void Form::load(zeq::archive::IArchive&, const unsigned int);
