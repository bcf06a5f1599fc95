/*
 * Holds the contents of one subset and moves them between memory, copies, JSON and versioned
 * archives. Archive values are read back purely by position, so Save and Load must keep the same
 * order, and Load branches on the version to accept older records. Groups are stored as member
 * names and filled again through the performer roster, which therefore has to be complete before a
 * subset is read. Forms and arrows are held by shared pointers, and null entries are skipped when
 * the lists are searched, copied or written.
 */
#include "platform/Archive.h"

#include "foundation/BezierPointerRecord.h"

#include "drill/Subset.h"

#include <algorithm>

#include <boost/serialization/list.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>

#include "drill/ArchivedPointerList.h"
#include "drill/Group.h"
#include "drill/GroupRecord.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "forms/FormPod.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/Bezier.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

namespace
{
// Notes keep their line feeds in archives as the byte 0x0F.
std::string SubsetEncodeLineFeeds(const wxString& text)
{
    // The text is narrowed first so that the replacement works on single bytes: a, line feed, b
    // becomes a, 0x0F, b.
    std::string bytes = zeq::codec::ToNarrow(text);
    std::replace(bytes.begin(), bytes.end(), '\n', '\x0F');
    return bytes;
}

wxString SubsetDecodeLineFeeds(std::string bytes)
{
    // Undoes SubsetEncodeLineFeeds and has to run before decoding, while the text is still bytes.
    // The parameter is taken by value because it is edited in place.
    std::replace(bytes.begin(), bytes.end(), '\x0F', '\n');
    return zeq::codec::FromNarrow(bytes);
}

// Largest numbers of forms, arrows, groups and group members read from one subset record;
// anything above is a damaged file.
constexpr int kMaxArchivedForms = 100000;
constexpr int kMaxArchivedArrows = 100000;
constexpr int kMaxArchivedGroups = 100000;
constexpr int kMaxArchivedMembers = 1000000;

zeq::archive::Refusal SubsetRefusal(const char* what)
{
    // Uses the same Boost exception code that LoadForms throws for an unreadable form, so both
    // kinds of damage look alike to a caller.
    return zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::other_exception, what);
}
} // namespace

// Print arrows are archived as shared pointers of paths that are not tracked: the record is that
// of a shared pointer (class version 1) holding the path's pointer record.
namespace boost::serialization
{
// The arrow list: a collection of those shared pointers with a capped count.
template <class Archive>
void save(Archive& ar, const std::vector<std::shared_ptr<Bezier>>& list, const unsigned int)
{
    // The header carries the element count and the class version of the record, and load reads it
    // back before the first arrow.
    zeq::archive::WriteCollectionHeader(ar, list.size(), version<BezierPointerRecord>::value);
    for (const auto& arrow : list)
    {
        // The record takes a non-const pointer because load uses the same type to fill an arrow,
        // hence the cast.
        const BezierPointerRecord record{const_cast<std::shared_ptr<Bezier>*>(&arrow)};
        ar << record;
    }
}

template <class Archive>
void load(Archive& ar, std::vector<std::shared_ptr<Bezier>>& list, const unsigned int)
{
    // Arrows are appended without clearing the list, so the caller passes an empty one, as
    // LoadArrows does.
    const std::size_t count = zeq::archive::ReadCollectionHeader(ar, static_cast<std::size_t>(kMaxArchivedArrows),
                                                                 SubsetRefusal("Subset::Load: arrow count out of range"));
    for (std::size_t i = 0; i < count; ++i)
    {
        // The record holds the address of this local, so the arrow is pushed only after the read
        // has filled it.
        std::shared_ptr<Bezier> arrow;
        BezierPointerRecord record{&arrow};
        ar >> record;
        list.push_back(arrow);
    }
}

template <class Archive>
void serialize(Archive& ar, std::vector<std::shared_ptr<Bezier>>& list, const unsigned int version)
{
    // Sends the call to save or load above, depending on the direction of the archive.
    split_free(ar, list, version);
}
} // namespace boost::serialization

// Arrows of older records: a collection of plain path pointers.
ZEQ_ARCHIVE_OWNED_POINTERS(Bezier, kMaxArchivedArrows, "Subset::Load: arrow count out of range")

Subset::Subset()
{
    // The focus refers back to its subset. Load sets the owner again after reading a focus.
    performerFocus.SetOwner(this);
}

Subset::~Subset()
{
    ZLOG_STATUS("Subset::~Subset", "Subset::~Subset");
    // Runs while the groups and the focus still exist, so a form whose last reference goes here is
    // destroyed before them.
    DeleteForms();
    DeleteArrowList();
}

DrillTextCtrlObj& Subset::AddTextCtrl(const DrillTextCtrlObj& box)
{
    textCtrls.push_back(box);
    // The reference is to the stored copy, not to the argument, so edits through it reach the
    // subset.
    return textCtrls.back();
}

bool Subset::RemoveTextCtrl(int id)
{
    for (auto it = textCtrls.begin(); it != textCtrls.end(); ++it)
    {
        if (it->GetId() == id)
        {
            // The erase invalidates the iterator, so the loop must not go on; at most one box goes
            // per call.
            textCtrls.erase(it);
            return true;
        }
    }
    return false;
}

// The result points into textCtrls, so it must not be kept once the box is removed or the list is
// replaced by CopyFrom, an import or a load.
DrillTextCtrlObj* Subset::GetTextCtrl(int id)
{
    for (DrillTextCtrlObj& box : textCtrls)
    {
        if (box.GetId() == id)
            return &box;
    }
    return nullptr;
}

// Runs after both the JSON import and the archive load, once all boxes are in the list. CopyFrom
// does not call it.
void Subset::prv_RenumberTextCtrls()
{
    for (DrillTextCtrlObj& box : textCtrls)
        box.AssignNewId();
}

void Subset::AddFormsInRect(const WidgetExpand& rect, FormPod& pod) const
{
    WidgetExpand box = rect;
    for (const auto& form : forms)
    {
        // The pod is handed the subset's own form pointers, not clones, so a change made through
        // the pod changes the form in this subset.
        if (form && box.Intersects(form->GetExpandWidget()))
            pod.AddForm(form);
    }
}

std::shared_ptr<Form> Subset::GetFormByName(const std::string& name) const
{
    // The first match wins when two forms carry the same name.
    for (const auto& form : forms)
    {
        if (form && form->GetName() == name)
            return form;
    }
    return nullptr;
}

void Subset::RemoveEmptyForms()
{
    // Walks from the back so that an erase shifts only entries already visited. The index is
    // compared before it is decremented, which keeps the unsigned value from wrapping inside the
    // body: with two forms the body sees 1, then 0. Null entries stay in the list.
    for (auto i = forms.size(); i-- > 0;)
    {
        if (forms[i] && forms[i]->GetNumPerformers() == 0)
            forms.erase(forms.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Subset::RenumberForms(int set, int subset)
{
    for (const auto& form : forms)
    {
        if (!form)
            continue;
        // The form keeps its own number.
        const int number = Form::NumberOfName(form->GetName());
        // Form number 3 in set 2, subset 1 becomes "Form 3 Set 2 Subset 1". Names found through
        // GetFormByName before this call no longer match if the set or subset differs.
        form->SetName("Form " + std::to_string(number) + " Set " + std::to_string(set) + " Subset " +
                      std::to_string(subset));
    }
}

void Subset::DeleteForms()
{
    ZLOG_STATUS("Subset::DeleteForms", "");
    // Drops only this subset's references; a form that is also held elsewhere lives on.
    forms.clear();
}

void Subset::DeleteArrowList()
{
    ZLOG_STATUS("Subset::DeleteArrowList", "");
    printArrows.clear();
}

// Adds the named performers to a group that both callers have made sure exists beforehand.
void Subset::ReinstateGroups(const std::vector<std::string>& names, const std::string& groupName)
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    for (const std::string& name : names)
    {
        // A missing roster is treated like an unknown name: it is logged and skipped, so the group
        // can end up with fewer members than were stored.
        std::shared_ptr<Performer> performer = roster ? roster->GetPerformerByName(name) : nullptr;
        if (!performer)
        {
            ZLOG_ERROR("Subset::ReinstateGroups", "Subset::ReinstateGroups performer doesn't exist!");
            continue;
        }
        performerGroups.AddPerformerToGroup(performer, groupName);
    }
}

void Subset::CopyFrom(const Subset& other)
{
    // A self-copy must stop here, because the clears below would empty the very lists being copied
    // from.
    if (&other == this)
        return;
    textCtrls.clear();
    for (const DrillTextCtrlObj& box : other.textCtrls)
    {
        DrillTextCtrlObj scratch(false);
        scratch = box;
        textCtrls.push_back(scratch);
    }

    DeleteArrowList();
    for (const auto& arrow : other.printArrows)
    {
        if (!arrow)
            continue;
        // Each arrow gets a path object of its own; copying the shared pointer would leave both
        // subsets editing one path.
        auto copy = std::make_shared<Bezier>();
        *copy = *arrow;
        printArrows.push_back(copy);
    }

    performerFocus = other.performerFocus;
    counts = other.counts;
    isHalt = other.isHalt;
    rehearsalMark = other.rehearsalMark;
    musicalMeasures = other.musicalMeasures;
    notes = other.notes;
    printUserScale = other.printUserScale;
    printOrigin = other.printOrigin;

    // The old groups go first, so that the result holds the other subset's groups and not a
    // mixture of both.
    performerGroups.DeleteAllGroups(false);
    for (int i = 0; i < other.performerGroups.GetNumberOfGroups(); ++i)
    {
        const Group* group = other.performerGroups.GetGroupAt(i);
        if (group)
            performerGroups.CopyGroup(group, group->GetName());
    }

    DeleteForms();
    for (const auto& form : other.forms)
    {
        if (!form)
            continue;
        std::shared_ptr<Form> copy = form->Clone();
        // A form that yields no clone is left out, so the copy can hold fewer forms than the
        // source.
        if (!copy)
            continue;
        // The clone is emptied before it is stored, so performers have to be put into the copied
        // forms separately. Until then RemoveEmptyForms would drop them.
        copy->RemoveAllPerformers(false);
        // The copy tells its performers when it goes exactly as the form it copies does, so that a
        // subset copied back into the drill holds forms as live as the ones it replaced.
        copy->SetNotifyPerformerOnDelete(form->GetNotifyPerformerOnDelete());
        forms.push_back(copy);
    }
}

// Appends one object to the array. Lists without entries are left out to keep the output small,
// and ImportJsonRapid empties its arrows, text boxes and forms when their members are absent.
void Subset::EmitJsonRapid(zeq::json::Value& array, int subsetIndex, zeq::json::Allocator& allocator) const
{
    using zeq::json::Value;
    Value object(rapidjson::kObjectType);
    // ImportJsonRapid does not read this member back.
    object.AddMember("subsetId", subsetIndex, allocator);
    object.AddMember("counts", counts, allocator);
    object.AddMember("rehearsalMark", rehearsalMark, allocator);
    // An unset override is left out, which keeps it distinct from an override whose text is empty.
    if (rehearsalMarkOverride)
        object.AddMember("rehearsalMarkOverride", zeq::json::TextValue(*rehearsalMarkOverride, allocator), allocator);
    object.AddMember("musicalMeasures", zeq::json::TextValue(musicalMeasures, allocator), allocator);
    object.AddMember("notes", zeq::json::TextValue(notes, allocator), allocator);
    object.AddMember("isHalt", isHalt, allocator);

    // Written as x then y, because the import picks the two values by index.
    Value scale(rapidjson::kArrayType);
    scale.PushBack(printUserScale.x, allocator);
    scale.PushBack(printUserScale.y, allocator);
    object.AddMember("printUserScale", scale, allocator);

    Value origin;
    printOrigin.EmitJsonRapid(origin, allocator);
    object.AddMember("printOrigin", origin, allocator);

    Value focus;
    performerFocus.EmitJsonRapid(focus, allocator);
    object.AddMember("performerFocus", focus, allocator);

    if (!textCtrls.empty())
    {
        Value boxArray(rapidjson::kArrayType);
        for (const DrillTextCtrlObj& box : textCtrls)
        {
            Value boxObject(rapidjson::kObjectType);
            box.EmitJsonRapid(boxObject, allocator);
            // RapidJSON moves the value on PushBack and leaves the local one null, so each turn
            // builds a new object.
            boxArray.PushBack(boxObject, allocator);
        }
        object.AddMember("textCtrls", boxArray, allocator);
    }

    // The test looks at the list, not at its entries: if all of them are null, an empty array is
    // written.
    if (!printArrows.empty())
    {
        Value arrowArray(rapidjson::kArrayType);
        for (const auto& arrow : printArrows)
        {
            if (!arrow)
                continue;
            Value arrowObject(rapidjson::kObjectType);
            arrow->EmitJsonRapid(arrowObject, allocator, false);
            arrowArray.PushBack(arrowObject, allocator);
        }
        object.AddMember("printArrows", arrowArray, allocator);
    }

    if (!forms.empty())
    {
        Value formArray(rapidjson::kArrayType);
        for (const auto& form : forms)
        {
            if (!form)
                continue;
            Value formObject(rapidjson::kObjectType);
            form->EmitJsonRapid(formObject, allocator);
            formArray.PushBack(formObject, allocator);
        }
        object.AddMember("forms", formArray, allocator);
    }

    if (performerGroups.GetNumberOfGroups() > 0)
    {
        Value groupArray(rapidjson::kArrayType);
        performerGroups.EmitJsonRapid(groupArray, allocator);
        object.AddMember("performerGroups", groupArray, allocator);
    }

    // Has to come last, since the move leaves the local object null and nothing could be added to
    // it afterwards.
    array.PushBack(object, allocator);
}

// Absent or mistyped members are handled in two ways: the notes and musical measures become empty,
// while the flags, the override, the scale, the origin and the focus keep their present values. A
// caller that wants defaults for the latter passes a fresh subset.
bool Subset::ImportJsonRapid(const zeq::json::Value& object)
{
    if (!object.IsObject())
        return false;

    const zeq::json::Value* v = zeq::json::Member(object, "notes");
    notes = (v && v->IsString()) ? zeq::json::TextOf(*v) : wxString();

    v = zeq::json::Member(object, "rehearsalMark");
    if (v && v->IsBool())
        rehearsalMark = v->GetBool();

    v = zeq::json::Member(object, "rehearsalMarkOverride");
    if (v && v->IsString())
        rehearsalMarkOverride = zeq::json::TextOf(*v);

    v = zeq::json::Member(object, "musicalMeasures");
    musicalMeasures = (v && v->IsString()) ? zeq::json::TextOf(*v) : wxString();

    v = zeq::json::Member(object, "isHalt");
    if (v && v->IsBool())
        isHalt = v->GetBool();

    v = zeq::json::Member(object, "printUserScale");
    // Both elements must be there before they are indexed. One that is not a number counts as 0.0.
    if (v && v->IsArray() && v->Size() > 1)
        printUserScale = wxRealPoint(zeq::json::DoubleOr((*v)[0], 0.0), zeq::json::DoubleOr((*v)[1], 0.0));

    v = zeq::json::Member(object, "printOrigin");
    if (v && v->IsArray() && v->Size() > 1)
        printOrigin.ImportJsonRapid(*v);

    v = zeq::json::Member(object, "performerFocus");
    if (v && v->IsObject())
        performerFocus.ImportJsonRapid(*v);

    DeleteArrowList();
    v = zeq::json::Member(object, "printArrows");
    if (v && v->IsArray())
    {
        for (rapidjson::SizeType i = 0; i < v->Size(); ++i)
        {
            if (!(*v)[i].IsObject())
                continue;
            // Each arrow has its own try block, so a malformed one is logged with its index and
            // the rest still load. The push comes after the import, which keeps a half-read arrow
            // out of the list.
            try
            {
                auto arrow = std::make_shared<Bezier>(false);
                arrow->ImportJsonRapid((*v)[i]);
                printArrows.push_back(arrow);
            }
            catch (const std::exception&)
            {
                ZLOG_WARNING("Subset::ImportJsonRapid", "Subset::ImportJsonRapid: Exception while importing arrow %zu",
                             static_cast<size_t>(i));
            }
        }
    }

    textCtrls.clear();
    v = zeq::json::Member(object, "textCtrls");
    if (v && v->IsArray())
    {
        for (const auto& element : v->GetArray())
        {
            if (!element.IsObject())
                continue;
            DrillTextCtrlObj box(false);
            box.ImportJsonRapid(element);
            textCtrls.push_back(box);
        }
    }
    prv_RenumberTextCtrls();

    DeleteForms();
    v = zeq::json::Member(object, "forms");
    if (v && v->IsArray())
    {
        for (rapidjson::SizeType i = 0; i < v->Size(); ++i)
        {
            if (!(*v)[i].IsObject())
                continue;
            try
            {
                // A form that fails is skipped here, whereas LoadForms has to give up: JSON
                // elements stand apart, but archive records run on from one another.
                std::shared_ptr<Form> form = Form::ImportThisFormRapid((*v)[i]);
                if (form)
                    forms.push_back(form);
            }
            catch (const std::exception&)
            {
                ZLOG_WARNING("Subset::ImportJsonRapid", "Subset::ImportJsonRapid: Exception while importing form %zu",
                             static_cast<size_t>(i));
            }
        }
    }

    v = zeq::json::Member(object, "performerGroups");
    if (!v || !v->IsArray())
        return false;
    // Creates the groups first; the loop below then fills them by member name.
    performerGroups.ImportJsonRapid(*v);
    // The members are performers of the roster, which is read before the subsets.
    for (const zeq::json::Value& element : v->GetArray())
    {
        std::string name;
        const zeq::json::Value* members = zeq::json::ArrayMember(element, "members");
        // The lookup keeps ReinstateGroups from being called for a group that the import did not
        // create.
        if (members && zeq::json::ReadBytes(element, "id", name) && performerGroups.GetGroupByName(name))
            ReinstateGroups(Group::ImportMemberNamesRapid(*members), name);
    }
    return true;
}

// The order of the writes is the record format, and Load depends on it. The newest layout is
// written whatever the version, which is only passed on to the forms. A new field therefore
// belongs at the end, with a higher version test in Load.
template <class Archive>
void Subset::Save(Archive& ar, unsigned int version) const
{
    const double scaleX = printUserScale.x;
    const double scaleY = printUserScale.y;
    ar << counts << isHalt << scaleX << scaleY << printOrigin;
    const std::string notesBytes = SubsetEncodeLineFeeds(notes);
    ar << notesBytes << rehearsalMark;

    SaveGroups(ar);
    SaveForms(ar, version);
    SaveTextCtrls(ar);
    SaveArrows(ar);

    // The flag tells Load whether an override text follows; without it the next string could be
    // either the override or the measures.
    const bool hasOverride = rehearsalMarkOverride.has_value();
    ar << performerFocus << hasOverride;
    if (hasOverride)
        ar << *rehearsalMarkOverride;
    const std::string measures = zeq::codec::ToNarrow(musicalMeasures);
    ar << measures;
}

// Each early return marks where an older record ends, and reading further would consume bytes of
// whatever follows it. Version 0 ends after the print origin, version 1 after the rehearsal mark,
// and versions 2 to 5 after the focus. Fields that a record lacks keep their present values.
template <class Archive>
void Subset::Load(Archive& ar, unsigned int version)
{
    ZLOG_STATUS("Subset::Load", "");
    double scaleX = 0.0;
    double scaleY = 0.0;
    ar >> counts >> isHalt >> scaleX >> scaleY;
    printUserScale = wxRealPoint(scaleX, scaleY);
    // The types read must match the types stored, so the two integers of these records are read as
    // such and converted afterwards.
    if (version <= 4)
    {
        int x = 0;
        int y = 0;
        ar >> x >> y;
        printOrigin.Set(static_cast<float>(x), static_cast<float>(y));
    }
    else
    {
        ar >> printOrigin;
    }
    if (version == 0)
        return;

    std::string notesBytes;
    ar >> notesBytes >> rehearsalMark;
    notes = SubsetDecodeLineFeeds(std::move(notesBytes));
    ZLOG_STATUS("Subset::Load", "RehearsalMark: %s", rehearsalMark ? "true" : "false");
    if (version == 1)
        return;

    LoadGroups(ar, version);
    LoadForms(ar, version);
    LoadTextCtrls(ar);
    LoadArrows(ar, version);

    ar >> performerFocus;
    // The owner is set again so that the focus refers to this subset whatever the read did to it.
    performerFocus.SetOwner(this);
    if (version >= 6)
    {
        bool hasOverride = false;
        ar >> hasOverride;
        if (hasOverride)
        {
            // Save writes the bare string, not the optional, so it is read into a plain one and
            // then assigned.
            wxString text;
            ar >> text;
            rehearsalMarkOverride = text;
        }
        else
        {
            // Without the reset, loading over a subset that already has an override would keep the
            // old text.
            rehearsalMarkOverride.reset();
        }
    }
    if (version >= 7)
    {
        std::string measures;
        ar >> measures;
        musicalMeasures = zeq::codec::FromNarrow(measures);
    }
}

template <class Archive>
void Subset::SaveGroups(Archive& ar) const
{
    const int groupCount = performerGroups.GetNumberOfGroups();
    // The count goes out ahead of the records, so every index below must write exactly one, even
    // for a group that is null.
    ar << groupCount;
    for (int i = 0; i < groupCount; ++i)
    {
        const Group* group = performerGroups.GetGroupAt(i);
        // The cast gives null both for a missing group and for one of another type, so both take
        // the fallback.
        const auto* performerGroup = dynamic_cast<const PerformerGroup*>(group);
        // Only performer groups live in a subset; anything else is written as an empty one.
        PerformerGroup fallback(group ? group->GetName() : std::string());
        const PerformerGroup& record = performerGroup ? *performerGroup : fallback;
        std::vector<std::string> names;
        for (int m = 0; m < record.GetSize(); ++m)
        {
            // Members go out as names, which ReinstateGroups looks up in the roster on loading;
            // null members are dropped.
            if (std::shared_ptr<Performer> performer = record.GetPerformerAt(m))
                names.push_back(performer->GetName());
        }
        GroupRecord::Save(ar, record, names);
    }
}

template <class Archive>
void Subset::LoadGroups(Archive& ar, unsigned int version)
{
    const int groupCount =
        zeq::archive::ReadCount(ar, kMaxArchivedGroups, SubsetRefusal("Subset::Load: group count out of range"));
    for (int i = 0; i < groupCount; ++i)
    {
        ZLOG_STATUS("Subset::Load", "Group %i of totalGroups %i", i, groupCount);
        std::vector<std::string> names;
        // The version test is true only for version 2 here, since Load has already returned for 0
        // and 1.
        std::unique_ptr<PerformerGroup> group =
            GroupRecord::Load(ar, version < 3, kMaxArchivedMembers, SubsetRefusal("Subset::Load: member count out of range"), names);
        // The name is taken before release(), after which the pointer is null.
        const std::string groupName = group->GetName();
        performerGroups.AddGroup(group.release());
        // The group has to be in performerGroups by now, because members are added to it by name.
        ReinstateGroups(names, groupName);
    }
}

template <class Archive>
void Subset::SaveTextCtrls(Archive& ar) const
{
    ar << textCtrls;
}

template <class Archive>
void Subset::LoadTextCtrls(Archive& ar)
{
    textCtrls.clear();
    ar >> textCtrls;
    prv_RenumberTextCtrls();
}

template <class Archive>
void Subset::SaveArrows(Archive& ar) const
{
    // Nulls are filtered out first because the header takes its count from the size of the list
    // being written.
    std::vector<std::shared_ptr<Bezier>> present;
    for (const auto& arrow : printArrows)
    {
        if (arrow)
            present.push_back(arrow);
    }
    ar << present;
}

template <class Archive>
void Subset::LoadArrows(Archive& ar, unsigned int version)
{
    DeleteArrowList();
    if (version >= 4)
    {
        // Reads into a local list, so an exception midway leaves printArrows empty and not partly
        // filled.
        std::vector<std::shared_ptr<Bezier>> loaded;
        ar >> loaded;
        for (const auto& arrow : loaded)
        {
            if (arrow)
                printArrows.push_back(arrow);
        }
        return;
    }
    std::vector<Bezier*> loaded;
    ar >> loaded;
    // Each plain pointer passes into a shared pointer that owns it from then on, so it must not be
    // deleted or wrapped a second time.
    for (Bezier* arrow : loaded)
        printArrows.emplace_back(arrow);
}

template <class Archive>
void Subset::SaveForms(Archive& ar, unsigned int version) const
{
    // Only forms that are present count: for a form, a null and another form, 2 is written and two
    // records follow.
    int count = 0;
    for (const auto& form : forms)
        count += form ? 1 : 0;
    ar << count;
    for (const auto& form : forms)
    {
        if (form)
            form->SaveThisForm(ar, version);
    }
}

template <class Archive>
void Subset::LoadForms(Archive& ar, unsigned int version)
{
    DeleteForms();
    const int count =
        zeq::archive::ReadCount(ar, kMaxArchivedForms, SubsetRefusal("Subset::LoadForms: form count out of range"));
    for (int i = 0; i < count; ++i)
    {
        ZLOG_STATUS("Subset::LoadForms", "Loading Form %i", i);
        // The forms have no version of their own here; they are read by that of the subset record.
        // If one throws, those read before it stay in the list.
        std::shared_ptr<Form> form = Form::LoadThisForm(ar, version);
        // A form that cannot be read leaves the rest of the record unreadable.
        if (!form)
            throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception,
                                                    "Subset::LoadForms: unreadable form");
        forms.push_back(form);
    }
}

// The template bodies are defined here, so these instantiations supply the code that other sources
// link to. A further archive type needs its own line.
template void Subset::Save(zeq::archive::OArchive&, unsigned int) const;
template void Subset::Load(zeq::archive::IArchive&, unsigned int);
