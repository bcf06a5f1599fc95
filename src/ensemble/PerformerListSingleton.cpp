/*
 * Keeps the roster of performers and the data that hangs on it: ids, groups, labels, figure
 * instances and extents. A performer's name is a decimal id from a running counter, and an index
 * table turns that id into a roster position, so a change to the roster has to be followed by a
 * rebuild of the table before the next lookup. Deletion spreads outwards from the roster to the
 * selection, the named and subset groups, the form dots and the bull pen. Changes to sets and
 * subsets are passed on to the performers, whose records follow the set list's numbering.
 */
#include "ensemble/PerformerListSingleton.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>

#include "drill/BullPen.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Groups.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "drill/Subset.h"
#include "ensemble/CEUniformChange.h"
#include "ensemble/CountControl.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformanceEventTally.h"
#include "ensemble/PerformerListDetail.h"
#include "forms/Dot.h"
#include "forms/Form.h"
#include "forms/FormLine.h"
#include "foundation/BoundingExtents.h"
#include "foundation/FigureServices.h"
#include "foundation/GlobalSettings.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"
#include "undo/BullPenRecord.h"
#include "undo/UndoAction.h"
#include "undo/UndoSingleton.h"

// Null until Instance() is first called and again after DestroyInstance(), so callers of
// ExistingInstance() must expect null.
PerformerListSingleton* PerformerListSingleton::instance = nullptr;

namespace pls_detail
{
// The id as a number when the whole text is a decimal integer; false otherwise.
bool ParseWholeNumber(const std::string& text, long* out)
{
    if (text.empty())
        return false;
    // strtol sets errno on overflow but does not reset it on success, so an error left by an
    // earlier call would make a good number look bad.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Text such as "12a" is refused because parsing stops at the letter, and a number too large
    // for long is refused through errno. Leading blanks and a sign do pass, so "-3" succeeds here
    // and callers must check for negative ids themselves.
    if (errno != 0 || end == text.c_str() || *end != '\0')
        return false;
    *out = value;
    return true;
}

// A working group whose members do not record its name.
PerformerGroup* NewTemporaryGroup(const std::string& name)
{
    auto* group = new PerformerGroup(name);
    group->SetShouldPop(false);
    return group;
}

// Callers give the action away: it goes to the undo list or, where there is none, is deleted at
// once. The pointer must not be used after this call.
void PushUndo(UndoAction* action)
{
    if (UndoSingleton* undo = UndoSingleton::Instance())
        undo->AddUndo(action);
    else
        delete action;
}

std::string ToStd(const wxString& text)
{
    // UTF-8 in both directions: FromStd reads the same encoding back, so an id or uniform name
    // survives the round trip.
    return std::string(text.utf8_str());
}

wxString FromStd(const std::string& text)
{
    return wxString::FromUTF8(text.c_str());
}

// The bull pen beside the field; empty when the field has none.
std::shared_ptr<BullPen> FieldBullPen()
{
    return DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen();
}
} // namespace pls_detail

// ---------------------------------------------------------------------------------------------
// Access and lifecycle

PerformerListSingleton::PerformerListSingleton()
{
    // A 24-point bold modern font. Built from its point size directly: a pixel size would need the
    // screen's resolution, which a program without a display does not have.
    labelFont = wxFont(wxFontInfo(24).Family(wxFONTFAMILY_MODERN).Style(wxFONTSTYLE_NORMAL).Bold().Underlined(false));
    // Nothing reached from here may call Instance(): the static pointer is still null while the
    // constructor runs, and the call would begin a second construction.
    Initialize();
}

PerformerListSingleton::~PerformerListSingleton()
{
    // DestroyInstance() has already set the pointer to null, or a newer list may hold it by now;
    // it is cleared just when it still names this object.
    if (instance == this)
        instance = nullptr;
    // Popping is switched off before the group is emptied, so that tearing down the list leaves
    // alone the names the performers have recorded.
    selection.SetShouldPop(false);
    selection.Clear();
}

PerformerListSingleton* PerformerListSingleton::Instance()
{
    if (instance == nullptr)
        instance = new PerformerListSingleton();
    return instance;
}

PerformerListSingleton* PerformerListSingleton::ExistingInstance()
{
    return instance;
}

void PerformerListSingleton::DestroyInstance()
{
    if (instance == nullptr)
        return;
    PerformerListSingleton* doomed = instance;
    // The pointer is cleared before the delete, so code reached from the destructor finds no
    // instance instead of one half destroyed.
    instance = nullptr;
    delete doomed;
}

PerformerListSingleton::PerformerList& PerformerListSingleton::GetPerformers()
{
    return Instance()->performers;
}

// Sets display and playback state back to defaults but leaves the roster alone; Reset() empties
// that first through ClearAll(). Neither of them sets back the id counter, so ids go on rising
// after a reset.
void PerformerListSingleton::Initialize()
{
    playing->store(false);
    drawPerformers = true;
    drawProps = true;
    drawEquipment = false;
    showSelectionWidgets = true;
    hasHiddenPerformers = false;
    followPerformer = false;
    followedName.clear();
    performers.reserve(32);
    rotateWidget = WidgetRotate(0.0);
    expandWidget = WidgetExpand();
    slantWidget.Reset();
    speedMode = 0;
    firstStep = false;
    startTime = lastUpdateTime = startCountTime = msPerCount = 0;
    setFraction = 0.0;
    // Replaces whatever the draw group held with the function for a standing drill, so a reset
    // during playback does not leave the playback drawing installed.
    prv_InstallDrawFunction(false);
}

DrillSetListSingleton* PerformerListSingleton::prv_SetList()
{
    return DrillSetListSingleton::Instance();
}

void PerformerListSingleton::ClearAll()
{
    // The group is emptied directly, without ClearSelection(), so the widgets and the selection
    // read-out are not refreshed here.
    selection.Clear();
    performerGroups.DeleteAllGroups(false);
    performers.clear();
    deletedNames.clear();
    playbackTable.Clear();
    // Must come after the roster is emptied: the rebuild then yields an empty table, and old ids
    // find nobody.
    ResetPerformerHashMap();
    positionMap.clear();
}

void PerformerListSingleton::Reset()
{
    ClearAll();
    Initialize();
}

// Fills in -1 with the current location. With set 3, subset 1 current, (-1, 4) becomes (3, 1),
// because a missing set overrides the given subset too; (5, -1) becomes (5, 1), and (5, 2) stays
// as it is.
void PerformerListSingleton::prv_ResolveLocation(int& set, int& subset) const
{
    int currentSubset = 0;
    const int currentSet = prv_SetList()->GetCurrentSet(&currentSubset);
    if (set == -1)
    {
        set = currentSet;
        subset = currentSubset;
    }
    else if (subset == -1)
        subset = currentSubset;
}

void PerformerListSingleton::prv_TidyBullPen()
{
    if (std::shared_ptr<BullPen> pen = FieldBullPen())
    {
        // Empty rows go first, so that the layout and the new names are worked out for the rows
        // that remain.
        pen->RemoveEmptyRows();
        pen->LayoutRows();
        pen->RenameRows();
    }
}

// ---------------------------------------------------------------------------------------------
// Lookup

void PerformerListSingleton::ResetPerformerHashMap()
{
    // The slot number is the id and its content the roster position, with -1 for an id nobody has.
    // Ids 1, 2 and 5 in that order give the slots -1, 0, 1, -1, -1, 2. If two performers shared an
    // id, the later one would be found.
    performerIndex.clear();
    performerIndex.reserve(performers.size() + 1);
    std::int32_t position = 0;
    for (const auto& performer : performers)
    {
        long id = 0;
        if (!ParseWholeNumber(performer->GetName(), &id))
        {
            ZLOG_ERROR("PerformerListSingleton::ResetPerformerHashMap",
                       "PLS::ResetPerformerHashMap cannot convert performerperformer %s name to long, continuing to next "
                       "performer.",
                       performer->GetName().c_str());
        }
        else if (id > kMaxIndexedId)
        {
            ZLOG_ERROR("PerformerListSingleton::ResetPerformerHashMap",
                       "PLS::ResetPerformerHashMap performer id %ld is above the largest id %ld", id, kMaxIndexedId);
        }
        else if (id >= 0)
        {
            if (performerIndex.size() < static_cast<size_t>(id) + 1)
                performerIndex.resize(static_cast<size_t>(id) + 1, -1);
            performerIndex[static_cast<size_t>(id)] = position;
        }
        // Counts performers left out of the table as well; otherwise everyone after a skipped one
        // would be found one place too early.
        ++position;
    }
}

// Finds a performer through the index table and logs each way it can fail. Where a missing
// performer is an ordinary case, FindPerformerByName() gives the same answer without filling the
// log.
std::shared_ptr<Performer> PerformerListSingleton::GetPerformerByName(std::string name)
{
    long id = 0;
    if (!ParseWholeNumber(name, &id))
    {
        ZLOG_ERROR("PerformerListSingleton::GetPerformerByName",
                   "PLS::GetPerformerByName cannot convert performer name '%s' to long", name.c_str());
        return nullptr;
    }
    if (id < 0 || id >= static_cast<long>(performerIndex.size()))
    {
        ZLOG_ERROR("PerformerListSingleton::GetPerformerByName", "PLS::GetPerformerByName location out of range: %li",
                   id);
        return nullptr;
    }
    const std::int32_t position = performerIndex[static_cast<size_t>(id)];
    // A gap in the ids holds -1. The upper check covers a table built while the roster was longer,
    // which would otherwise lead past its end.
    if (position < 0 || position >= GetPerformerCount())
    {
        ZLOG_ERROR("PerformerListSingleton::GetPerformerByName",
                   "PLS::GetPerformerByName performer %s location is invalid (-1)", name.c_str());
        return nullptr;
    }
    return performers[static_cast<size_t>(position)];
}

namespace pls_detail
{
// Declared ahead because FindPerformerByName() uses it before its definition further down.
std::shared_ptr<Performer> FindQuietly(const PerformerListSingleton::PerformerList& performers,
                                       const std::vector<std::int32_t>& index, const std::string& name);
} // namespace pls_detail

std::shared_ptr<Performer> PerformerListSingleton::FindPerformerByName(const std::string& name) const
{
    return pls_detail::FindQuietly(performers, performerIndex, name);
}

bool PerformerListSingleton::WasDeleted(const std::string& name) const
{
    // Both parts are needed: a deleted id stays in the set, so a performer put back under the same
    // id is recognised by being in the roster again.
    return deletedNames.count(name) != 0 && !FindPerformerByName(name);
}

namespace pls_detail
{
// The roster's performer of that id without logging; empty when there is none.
std::shared_ptr<Performer> FindQuietly(const PerformerListSingleton::PerformerList& performers,
                                       const std::vector<std::int32_t>& index, const std::string& name)
{
    long id = 0;
    if (!ParseWholeNumber(name, &id) || id < 0 || id >= static_cast<long>(index.size()))
        return nullptr;
    const std::int32_t position = index[static_cast<size_t>(id)];
    if (position < 0 || position >= static_cast<std::int32_t>(performers.size()))
        return nullptr;
    return performers[static_cast<size_t>(position)];
}

// The performer of a group member: its pointer, else the roster's performer of its id.
std::shared_ptr<Performer> MemberPerformer(PerformerListSingleton& roster, const PerformerRef& member)
{
    // The pointer is used without asking whether the roster still holds that performer; the lookup
    // by id, which logs a failure, serves members that carry a name alone.
    if (member.performer)
        return member.performer;
    return member.name.empty() ? nullptr : roster.GetPerformerByName(member.name);
}

// The existing performers of a group, in member order; missing ones are logged and skipped.
std::vector<std::shared_ptr<Performer>> ExistingMembers(PerformerListSingleton& roster, const Group* group,
                                                        const char* where)
{
    std::vector<std::shared_ptr<Performer>> result;
    if (!group)
        return result;
    for (int i = 0; i < group->GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
        if (!performer)
        {
            ZLOG_ERROR(where, "%s: group member %d doesn't exist", where, i);
            continue;
        }
        result.push_back(std::move(performer));
    }
    return result;
}
} // namespace pls_detail

// ---------------------------------------------------------------------------------------------
// Creating and deleting

std::string PerformerListSingleton::prv_NextId()
{
    // The counter is raised before use and deletion does not lower it, so a new performer does not
    // inherit the id of one deleted, which undo records or deletedNames may still hold.
    ++totalPerformersCreated;
    return std::to_string(totalPerformersCreated);
}

std::shared_ptr<Performer> PerformerListSingleton::CreatePerformer(float x, float y, wxString modelName)
{
    auto performer = std::make_shared<Performer>();
    const int sets = prv_SetList()->GetNumberOfSets();
    // Sets are numbered from 1. The performer gets the same spot in subset 0 of each existing set
    // and so stands still through the drill until moved.
    for (int s = 1; s <= sets; ++s)
        performer->SetPosition(new FieldPosition(x, y), s, 0);

    const std::string id = prv_NextId();
    performer->SetName(id);
    // The tag starts out equal to the id. The two part ways later: lookups go by the name, while
    // label numbering reads the tag.
    performer->SetTag(id);
    performers.push_back(performer);
    // The table is rebuilt as soon as the performer is in the roster, so that its id can be looked
    // up from here on.
    ResetPerformerHashMap();

    performer->SetModelName(modelName);
    for (int type : {1700, 1701, 1704, 1702, 1705, 1706, 1707, 1708})
        performer->SetDefaultEventValue(type);
    return performer;
}

void PerformerListSingleton::DeletePerformerAt(int position)
{
    if (position >= 0 && position < GetPerformerCount())
    {
        // A copy, not a reference: erasing the performer may destroy the string, and the name is
        // still needed for deletedNames.
        const std::string name = performers[static_cast<size_t>(position)]->GetName();
        // Done while the roster still holds the performer, so the selection's refresh does not run
        // against a half-finished deletion.
        RemoveFromSelection(name);
        // The last press's performer is gone: no step after asks for it by name.
        if (pickedName == name)
            pickedName.clear();
        performers.erase(performers.begin() + position);
        deletedNames.insert(name);
    }
    // Erasing moves everyone behind the gap forward by one, which makes their stored positions
    // wrong until this rebuild. A position out of range deletes nobody but still rebuilds the
    // table.
    ResetPerformerHashMap();
}

void PerformerListSingleton::DeletePerformerByName(wxString name)
{
    const std::string id = ToStd(name);
    // Searches the roster itself, so it also finds a performer whose name is not a number and who
    // therefore is not in the table. It stops at the first match, as the positions shift once one
    // is erased.
    for (int position = 0; position < GetPerformerCount(); ++position)
    {
        if (performers[static_cast<size_t>(position)]->GetName() == id)
        {
            DeletePerformerAt(position);
            return;
        }
    }
}

// Deletes the members from the drill and empties the group along the way. Popping stays switched
// off on the group afterwards; a caller that goes on using it must restore the setting, as
// DeleteSelectedPerformers() does.
void PerformerListSingleton::DeletePerformersOfGroup(Group* group)
{
    if (!group)
        return;
    group->SetShouldPop(false);
    std::set<std::string> deleted;
    // The places the bull pen's rows hold before: a row moved off one for a row of the deleted
    // performers goes back to it (BullPenRecord::ReturnRowsMovedForDeleted).
    std::set<int> held;
    if (std::shared_ptr<BullPen> pen = FieldBullPen())
        for (const auto& row : pen->GetRows())
            if (row)
                held.insert(BullPen::RowNumber(row->GetName()));
    // Runs from the back because each pass takes its member out of the group; going forwards, the
    // next member would slide into the current place and be skipped.
    for (int i = group->GetSize() - 1; i >= 0; --i)
    {
        std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
        if (!performer)
            continue;
        const std::string id = performer->GetName();
        deleted.insert(id);
        // When the group is the selection, the member is gone from it before
        // DeletePerformerByName() tries to remove it there, so the selection refresh does not run
        // for each performer deleted.
        group->RemoveMemberByName(id);
        DeletePerformerByName(FromStd(id));
        // The named groups and the subsets' groups forget the performer too, so that a saved
        // drill names no one gone.
        for (Group* named : performerGroups.GetGroupList())
            named->RemoveMemberByName(id);
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        for (int s = 1; s <= sets->GetNumberOfSets(); ++s)
        {
            DrillSet* drillSet = sets->GetDrillSetAt(s);
            for (int k = 0; drillSet && k < drillSet->GetNumberOfSubsets(); ++k)
                if (Subset* subset = drillSet->GetSubset(k))
                    for (Group* subsetGroup : subset->GetPerformerGroups().GetGroupList())
                        subsetGroup->RemoveMemberByName(id);
        }
    }
    // The dots of the forms they stood on are free again, also a dot whose performer's records
    // name no form there: one pass over every form's dots, the bull pen's rows among them, so
    // that tidying the bull pen finds their seats empty rather than looking up the deleted.
    if (!deleted.empty())
    {
        const auto freeDots = [&deleted](Form* form)
        {
            // A dot is matched by the name stored in it, not by looking the performer up, because
            // the performers have left the roster by now. An empty name frees the dot.
            for (int d = 0; form && d < form->GetDotCount(); ++d)
                if (Dot* dot = form->GetDot(d); dot && deleted.count(dot->GetStoredPerformerName()))
                    dot->SetPerformerName(std::string());
        };
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        for (int s = 1; s <= sets->GetNumberOfSets(); ++s)
        {
            DrillSet* drillSet = sets->GetDrillSetAt(s);
            for (int k = 0; drillSet && k < drillSet->GetNumberOfSubsets(); ++k)
                if (Subset* subset = drillSet->GetSubset(k))
                    for (const std::shared_ptr<Form>& form : subset->GetForms())
                        freeDots(form.get());
        }
        if (std::shared_ptr<BullPen> pen = FieldBullPen())
            for (const auto& row : pen->GetRows())
                freeDots(row.get());
    }
    // Tidying needs the dots already freed above, since a row counts as empty by its seats. The
    // rows moved aside are returned after it, using the places noted before the deletion.
    prv_TidyBullPen();
    if (!deleted.empty())
        BullPenRecord::ReturnRowsMovedForDeleted(held, deleted);
}

void PerformerListSingleton::DeleteSelectedPerformers()
{
    // The deleted performers keep their names; the selection goes on naming the ones chosen next.
    const bool pops = selection.GetShouldPop();
    DeletePerformersOfGroup(&selection);
    selection.SetShouldPop(false);
    // Members without a performer were passed over by the deletion and are still in the group;
    // this drops them too.
    selection.Clear();
    selection.SetShouldPop(pops);
    prv_SelectionChanged();
    // The views drew the performers before the deletion (the question it follows has closed by
    // then): they are drawn again without them, and without the selection they were in.
    GetWindowServices().RefreshDrillView();
}

// Gives back the figure of one performer and leaves the performer itself in the roster.
void PerformerListSingleton::DeleteCallyModel(const wxString& performerId)
{
    std::shared_ptr<Performer> performer = GetPerformerByName(ToStd(performerId));
    if (!performer)
    {
        ZLOG_ERROR("PerformerListSingleton::DeleteCallyModel", "PLS::DeleteCallyModel performer doesn't exist: '%s'",
                   performerId);
        return;
    }
    ReleaseFigureInstance(performer->GetModelName(), performer->GetModelInstance());
}

void PerformerListSingleton::ReleaseFigureInstance(const wxString& model, int instance)
{
    // A performer without a figure instance has nothing to release.
    if (instance < 0)
        return;
    GetFigureServices().DeleteFigureInstance(model, instance);
    // Closes the gap in the numbering of that model: after instance 2 is released, 3 becomes 2 and
    // 4 becomes 3, while 1 and the instances of other models stay. Without this the later
    // performers would address the wrong figure.
    for (const auto& other : performers)
    {
        if (other->GetModelName() == model && other->GetModelInstance() > instance)
            other->SetModelInstance(other->GetModelInstance() - 1);
    }
}

int PerformerListSingleton::TakeMissingFigureInstances()
{
    int taken = 0;
    for (const auto& performer : performers)
    {
        // A negative instance number marks a performer without a figure. Props are passed over,
        // and the result counts the performers who did get one, which may be fewer than those
        // lacking one.
        if (performer->IsProp() || performer->GetModelInstance() >= 0)
            continue;
        if (performer->TakeFigureInstance())
            ++taken;
    }
    return taken;
}

// ---------------------------------------------------------------------------------------------
// Set list changes

void PerformerListSingleton::InsertSetForAll(int, int set)
{
    // The set list passes the position of the set it inserted; without one the current set is meant.
    if (set < 1)
        set = prv_SetList()->GetCurrentSet();
    // The whole roster takes the insertion at the same position, so one set number means the same
    // set for everybody.
    for (const auto& performer : performers)
        performer->InsertSet(set);
}

void PerformerListSingleton::DeletePositionsOfSet(int set)
{
    // The positions of a sole remaining set are kept, so the performers still have a place to
    // stand.
    if (prv_SetList()->GetNumberOfSets() < 2)
        return;
    for (const auto& performer : performers)
        performer->DeletePosition(set);
}

void PerformerListSingleton::DeleteSubsetForAll(int set, int subset)
{
    // The location is settled once, before anything is removed, so that the deletion and the
    // renumbering after it work on the same set and subset.
    prv_ResolveLocation(set, subset);
    for (const auto& performer : performers)
        performer->DeleteSubset(set, subset);
    ShiftSubsetNumbers(set, subset, -1);
}

void PerformerListSingleton::ShiftSubsetNumbers(int set, int fromSubset, int delta)
{
    for (const auto& performer : performers)
    {
        // Performers with fewer sets are passed over, as they have no record there to renumber.
        if (set >= 1 && set <= performer->GetNumberOfSets())
            performer->ShiftSubsetNumbers(set, fromSubset, delta);
    }
}

void PerformerListSingleton::ConvertSetToSubsetForAll(int set, int subsetIndex)
{
    for (const auto& performer : performers)
        performer->ConvertSetToSubset(set, subsetIndex);
}

void PerformerListSingleton::ConvertSubsetToSetForAll(int set, int subset, int startCount)
{
    for (const auto& performer : performers)
        performer->ConvertSubsetToSet(set, subset, startCount);
}

// ---------------------------------------------------------------------------------------------
// Diagnostics

void PerformerListSingleton::ValidatePerformerSetData()
{
    // Reports and repairs nothing: it compares each performer's subset records with the motion
    // objects kept beside them and logs where the two disagree.
    const char* where = "PerformerListSingleton::ValidatePerformerSetData";
    ZLOG_DEBUG(where, "PerformerListSingleton::ValidatePerformerSetData: Start");
    for (const auto& performer : performers)
    {
        ZLOG_DEBUG(where, "Performer: %s", performer->GetName().c_str());
        for (int k = 1; k <= performer->GetNumberOfSets(); ++k)
        {
            ZLOG_DEBUG(where, "\tSet: %d", k);
            PerformerSetData* data = performer->GetSetData(k);
            if (!data)
                continue;
            data->LogSubsets();
            const MotionControl* motion = data->GetMotionControl();
            motion->LogSubsets();
            if (data->GetNumSubsets() != motion->GetSubsetCount())
                ZLOG_ERROR(where, "PerformerListSingleton::ValidatePerformerSetData: Subset size in subset data "
                                  "doesn't match subset size motion control!");
            const auto& objects = motion->GetMotionObjects();
            int subset = 0;
            int m = 0;
            // Each subset number is visited once; the walk ends after as many steps as there are objects.
            for (size_t guard = 0; subset != -1 && guard <= objects.size(); ++guard)
            {
                // The next position comes from GetNextSubset() and may fall outside the list. The
                // object's subset then counts as -1, which is logged as a mismatch instead of
                // being read out of bounds.
                const bool hasObject = m >= 0 && m < static_cast<int>(objects.size());
                const int moSubset = hasObject ? objects[static_cast<size_t>(m)]->GetSubset() : -1;
                if (!data->GetSubsetData(subset, false) || moSubset != subset)
                    ZLOG_ERROR(where,
                               "PerformerListSingleton::ValidatePerformerSetData: Subset values don't match! PSD=%d, "
                               "mo=%d",
                               subset, moSubset);
                subset = motion->GetNextSubset(subset, &m);
            }
        }
    }
    ZLOG_DEBUG(where, "PerformerListSingleton::ValidatePerformerSetData: End");
}

void PerformerListSingleton::UpdateHiddenFlag()
{
    // Works the flag out afresh from the roster, for changes of visibility that do not go through
    // HideSelected() or ShowAllHidden().
    hasHiddenPerformers = std::any_of(performers.begin(), performers.end(),
                                      [](const std::shared_ptr<Performer>& p) { return !p->IsVisible(); });
}

// ---------------------------------------------------------------------------------------------
// Groups, labels and queries

void PerformerListSingleton::AddSubsetGroups()
{
    // The arguments -1 ask for the current set and its current subset, whose groups are copied
    // into the roster's own named groups.
    Subset* subset = prv_SetList()->GetDrillSetAt(-1)->GetSubset(-1);
    if (!subset)
        return;
    Groups& groups = subset->GetPerformerGroups();
    for (int i = 0; i < groups.GetNumberOfGroups(); ++i)
    {
        Group* group = groups.GetGroupAt(i);
        if (!group)
            continue;
        // A named group of the roster's own with that name (made while another set was current)
        // stays: a copy would replace it, and dropping the copy would lose it. The name finds it.
        if (const Group* own = performerGroups.GetGroupByName(group->GetName()); own && !own->GetTransient())
            continue;
        // The mark is on the subset's group just while it is copied. It tells a copy from a
        // lasting group of the roster, which the check above leaves in place.
        group->SetTransient(true);
        performerGroups.CopyGroup(group, group->GetName());
        group->SetTransient(false);
    }
}

// The group is newly allocated and not kept here, so the caller has to delete it;
// GetPerformanceEventTally() does so through a unique_ptr.
PerformerGroup* PerformerListSingleton::CreateGroupOfSubset(int set, int subset)
{
    PerformerGroup* group = NewTemporaryGroup(std::string());
    for (const auto& performer : performers)
    {
        if (performer->HasSubset(set, subset))
            group->AddMember(performer);
    }
    return group;
}

PerformerGroup* PerformerListSingleton::CreateGroupOutside(const PerformerGroup& group)
{
    PerformerGroup* outside = NewTemporaryGroup(std::string());
    const auto& members = group.GetMembers();
    for (const auto& performer : performers)
    {
        // Compares performers by pointer. A member that carries a name but no pointer matches
        // nobody, so its performer is counted as outside.
        const bool inGroup =
            std::any_of(members.begin(), members.end(),
                        [&performer](const PerformerRef& ref) { return ref.performer == performer; });
        if (!inGroup)
            outside->AddMember(performer);
    }
    return outside;
}

Groups* PerformerListSingleton::CreateInstrumentGroups()
{
    auto* list = new Groups(false);
    for (const auto& performer : performers)
    {
        const std::string instrument = ToStd(performer->GetInstrument());
        // The first performer with an instrument opens its group, so the groups come in the order
        // in which the instruments first appear in the roster.
        Group* group = list->GetGroupByName(instrument);
        if (!group)
        {
            group = NewTemporaryGroup(instrument);
            list->AddGroup(group);
        }
        group->AddMember(performer);
    }
    list->SetShouldPop(false, true);
    return list;
}

PerformerGroup* PerformerListSingleton::CreatePropsGroup()
{
    PerformerGroup* group = NewTemporaryGroup("Props");
    for (const auto& performer : performers)
    {
        if (performer->IsProp())
            group->AddMember(performer);
    }
    return group;
}

// Maps a section code to the letter its labels begin with: 1814 falls in a range and gives "D",
// 1906 is in the table and gives "U", and an unlisted code such as 1999 gives an empty text.
wxString PerformerListSingleton::GetLabelPrefix(int code)
{
    const char* letter = nullptr;
    if (code == 1801)
        letter = "S";
    else if (code == 1802)
        letter = "N";
    else if (code >= 1810 && code <= 1817)
        letter = "D";
    else if ((code >= 2000 && code <= 2016) || code == 2030 || code == 2040)
        letter = "G";
    else
    {
        static const std::pair<int, const char*> table[] = {
            {1820, "Y"}, {1821, "J"}, {1901, "T"}, {1902, "M"}, {1903, "B"}, {1904, "R"}, {1905, "Q"},
            {1906, "U"}, {1907, "U"}, {1908, "E"}, {1910, "L"}, {1930, "C"}, {1931, "I"}, {1940, "F"},
            {1960, "W"}, {1961, "A"}, {1962, "X"}, {1963, "Z"}, {1980, "P"},
        };
        for (const auto& [section, prefix] : table)
        {
            if (section == code)
                letter = prefix;
        }
    }
    // The letter is passed through the translation, so the prefix can differ between languages.
    // GetNextLabelNumber() must be given the text as returned here to match the tags made with it.
    return letter ? wxGetTranslation(wxString::FromAscii(letter)) : wxString();
}

// Returns one more than the highest number in use and does not refill gaps. With prefix "T" and
// the tags "T1", "T7", "T12b" and "X9" the answer is 8; with no matching tag it is 1.
int PerformerListSingleton::GetNextLabelNumber(const wxString& prefix) const
{
    const std::string start = zeq::codec::ToNarrow(prefix);
    // Numbers of up to nine digits: a longer one is no label this numbering made.
    constexpr std::size_t kMostDigits = 9;
    long highest = 0;
    for (const auto& performer : performers)
    {
        const std::string& tag = performer->GetTag();
        // A tag equal to the bare prefix has no number and is skipped. The limit on digits also
        // keeps stol from throwing and the result within int: the highest possible answer is
        // 1000000000.
        if (tag.size() <= start.size() || tag.size() - start.size() > kMostDigits ||
            tag.compare(0, start.size(), start) != 0)
            continue;
        const std::string digits = tag.substr(start.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        highest = std::max(highest, std::stol(digits));
    }
    return static_cast<int>(highest) + 1;
}

wxString PerformerListSingleton::GetStepSizeText(float distance)
{
    // Also keeps a zero distance out of the division below.
    if (distance <= 0.01f)
        return wxGetTranslation(wxS("Halt"));
    // The fraction comes to 1.5 divided by the distance, so a longer step gives a smaller number:
    // 0.1875 gives 8, 0.25 gives 6 and 0.1 gives 15. In the colloquial wording these are Medium,
    // Large and Small.
    const float steps = 8.0f / (distance / 0.1875f);
    GlobalSettings* settings = GlobalSettings::Instance();
    if (settings && settings->GetColloquialStepSize())
    {
        if (steps >= 12.0f)
            return wxS("Small");
        if (steps >= 7.0f)
            return wxS("Medium");
        return wxS("Large");
    }
    // Whole numbers lose their decimals: 8.0 ends as "8 to 5" behind one padding blank from the
    // field width of four, while 12.5 stays "12.5 to 5".
    wxString text = wxString::Format(wxS("%4.1f"), static_cast<double>(steps));
    if (text.EndsWith(wxS(".0")))
        text.RemoveLast(2);
    return text + wxGetTranslation(wxS(" to 5"));
}

PerformerListSingleton::NameSet PerformerListSingleton::GetUsedDrumSetNames()
{
    NameSet names;
    for (const auto& performer : performers)
    {
        // Performers of other models are not asked, so the result covers what this one model uses;
        // GetUsedFlagNames() works the same way for its own.
        if (performer->GetModelName() == wxS("James"))
            performer->CollectDrumSetNames(names);
    }
    return names;
}

PerformerListSingleton::NameSet PerformerListSingleton::GetUsedFlagNames()
{
    NameSet names;
    for (const auto& performer : performers)
    {
        if (performer->GetModelName() == wxS("Sally"))
            performer->CollectFlagNames(names);
    }
    return names;
}

void PerformerListSingleton::prv_AddUniformEntry(UniformSet& entries, const wxString& modelType,
                                                 const wxString& uniformName)
{
    const wxString fileName = GetFigureServices().GetUniformFileName(modelType, uniformName);
    // A uniform for which no file name is known is left out instead of being entered with an empty
    // one.
    if (!fileName.empty())
        entries.insert(UniformEntry{fileName, modelType});
}

// Gathers the uniform files the drill needs: the one each performer starts in and those changed
// into along the way. The set is newly allocated, and the caller has to delete it.
PerformerListSingleton::UniformSet* PerformerListSingleton::CreateUniformSet()
{
    auto* entries = new UniformSet();
    const int sets = prv_SetList()->GetNumberOfSets();
    for (const auto& performer : performers)
    {
        const wxString model = performer->GetModelName();
        prv_AddUniformEntry(*entries, model, performer->GetBaseUniform());
        // Bounded by both numbers, because a performer may have records for fewer sets than the
        // list holds, and GetSetData() is used below without a null check.
        for (int s = 1; s <= std::min(sets, performer->GetNumberOfSets()); ++s)
        {
            const CountControl& events = performer->GetSetData(s)->GetMotionControl()->GetCountControl();
            const int counts = prv_SetList()->GetCountsForSet(s);
            for (int c = 0; c < counts; ++c)
            {
                // The cast gives null both when the count has no such event and when the event is
                // of another class, so one test covers the two.
                const auto* change = dynamic_cast<const CEUniformChange*>(events.GetEventAt(c, 1707));
                if (change)
                    prv_AddUniformEntry(*entries, model, FromStd(change->GetUniform()));
            }
        }
    }
    return entries;
}

bool PerformerListSingleton::GetPerformanceEventTally(int set, int count, PerformanceEventTally& tally)
{
    std::unique_ptr<PerformerGroup> everyone;
    Group* group = GetSelection(false);
    if (!group)
    {
        // With nothing selected, everybody standing in the first set is tallied. The unique_ptr
        // frees this temporary group on return, while a real selection stays with the list.
        everyone.reset(CreateGroupOfSubset(1, 0));
        group = everyone.get();
    }
    bool found = false;
    for (int i = 0; i < group->GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
        // Goes on after the first hit, because each performer adds to the same tally. The tally is
        // not cleared here, so the caller decides what it starts from.
        if (performer && performer->GetPerformanceEventTally(set, count, tally))
            found = true;
    }
    return found;
}

// Writes min and max only when it returns true; on false they keep what the caller had in them.
bool PerformerListSingleton::GetPerformerExtents(VECTOR3& min, VECTOR3& max, bool selectionOnly)
{
    if (selectionOnly && selection.IsEmpty())
        return false;
    BoundingExtents extents(true);
    int added = 0;
    auto add = [&](Performer* performer)
    {
        if (performer == nullptr || !performer->IsVisible())
            return;
        extents.AddPoint(performer->GetPosition());
        ++added;
    };
    if (selectionOnly)
    {
        for (int i = 0; i < selection.GetSize(); ++i)
            add(selection.GetPerformerAt(i).get());
    }
    else
    {
        // Everyone who stands in the first set, walked in roster order rather than gathered into
        // a group: the playback camera asks for this in every frame.
        for (const auto& performer : performers)
            if (performer->HasSubset(1, 0))
                add(performer.get());
    }
    // Hidden performers are not counted, so a selection made up of hidden ones gives false, just
    // like an empty one.
    if (added == 0)
        return false;
    // Each corner takes its coordinates from different extremes, so it need not be a place where
    // anyone stands.
    min = VECTOR3(extents.GetLeftMost().v[0], extents.GetBottomMost().v[1], extents.GetMinZ());
    max = VECTOR3(extents.GetRightMost().v[0], extents.GetTopMost().v[1], extents.GetMaxZ());
    return true;
}
