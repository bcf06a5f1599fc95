// The roster of the drill: the one list of all performers (marchers, guard members and props),
// looked up by id, created and deleted here and kept in step with the set list. It also carries the
// selection, the roster's named performer groups, the label font and the position clipboard, and
// writes and reads its share of the drill's JSON and archive records.
//
// A performer's id is its groupable-object name: a decimal integer held as text, unique in the
// roster and never reused while the program runs. Everything here runs on the GUI thread, except
// that workers may read the playing flag through a share of it (GetPlayingFlag).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/font.h>
#include <wx/string.h>

#include "drill/DrillCount.h"
#include "drill/Groups.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerRef.h"
#include "drill/PlaybackTable.h"
#include "forms/WidgetExpand.h"
#include "forms/WidgetRotate.h"
#include "forms/WidgetSlant.h"
#include "foundation/Json.h"
#include "foundation/StoredFont.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"
#include "platform/ArchiveFwd.h"
#include "platform/ArchiveKit.h"

namespace boost::archive
{
class text_oarchive;
} // namespace boost::archive

class DrillSetListSingleton;
class Group;
class PerformanceEventTally;
class Performer;
class UAMovePerformer;
class UndoAction;
class wxDC;
class wxGraphicsContext;
class wxRect;

class PerformerListSingleton
{
public:
    using PerformerList = std::vector<std::shared_ptr<Performer>>;
    // (done, total, message); false means that the user cancelled.
    using ProgressFunction = std::function<bool(int, int, const wxString&)>;
    using NameSet = std::set<wxString>;

    // Ids read from files above this bound are renumbered like ids that are not numbers, so the id
    // index never grows by the size of a number read from a file.
    static constexpr long kMaxPerformerId = 1000000;
    // The index holds ids up to this bound: those read from files and those handed out since.
    static constexpr long kMaxIndexedId = 2 * kMaxPerformerId;
    // Reports of the JSON writer and reader are also due after this many milliseconds.
    static constexpr long kProgressIntervalMs = 50;

    // A uniform the ensemble wears: ordered by model type, then by file name.
    struct UniformEntry
    {
        wxString fileName;
        wxString modelType;
        bool operator<(const UniformEntry& other) const
        {
            if (modelType != other.modelType)
                return modelType < other.modelType;
            return fileName < other.fileName;
        }
    };
    using UniformSet = std::set<UniformEntry>;

    // One entry of the position clipboard.
    struct CopiedPosition
    {
        VECTOR3 position;
        VECTOR2 labelDirection;
        float labelLength = 0.0f;
    };
    using PositionMap = std::map<std::string, CopiedPosition>;

    // ---- Access and lifecycle ----
    // The roster, created on first use.
    static PerformerListSingleton* Instance();
    // The roster when it exists; null after (and while) DestroyInstance, without creating one.
    static PerformerListSingleton* ExistingInstance();
    static void DestroyInstance();
    static PerformerList& GetPerformers();
    ~PerformerListSingleton();
    PerformerListSingleton(const PerformerListSingleton&) = delete;
    PerformerListSingleton& operator=(const PerformerListSingleton&) = delete;

    void Initialize();
    // Empties the selection, the named groups and the roster (forgetting the performers deleted
    // from it); the id counter stays.
    void ClearAll();
    void Reset();

    // ---- Lookup ----
    int GetPerformerCount() const { return static_cast<int>(performers.size()); }
    // The performer with that id; empty (and logged) when there is none.
    std::shared_ptr<Performer> GetPerformerByName(std::string name);
    // The same without a word in the log: empty when no performer has that name.
    std::shared_ptr<Performer> FindPerformerByName(const std::string& name) const;
    // Whether a performer of that name was deleted from the roster (since it was last cleared)
    // and no performer has the name now: records made before the deletion may still name it.
    bool WasDeleted(const std::string& name) const;
    void ResetPerformerHashMap();
    int GetTotalPerformersCreated() const { return totalPerformersCreated; }
    // The drag anchor: the field point of the last left-button press (during a drag of a picked
    // object, the previous point), written by the field view.
    VECTOR3 GetMouseDownPoint() const { return dragAnchor; }
    void SetMouseDownPoint(const VECTOR3& point) { dragAnchor = point; }

    // ---- Creating and deleting ----
    std::shared_ptr<Performer> CreatePerformer(float x, float y, wxString modelName);
    void DeletePerformerAt(int position);
    void DeletePerformerByName(wxString name);
    void DeletePerformersOfGroup(Group* group);
    void DeleteSelectedPerformers();
    // Releases the performer's figure instance; later instances of its model move down one place.
    void DeleteCallyModel(const wxString& performerId);
    // Releases that figure instance of the model; the performers holding later instances of it
    // move down one place. For a performer not in the roster yet (one being read).
    void ReleaseFigureInstance(const wxString& model, int instance);
    // Gives every performer made while there were no figures yet (before the field view came on
    // screen) its figure instance; the number given.
    int TakeMissingFigureInstances();

    // ---- Set list changes, applied to every performer ----
    // Inserts set data at the set given (the set list's current set when below 1).
    void InsertSetForAll(int counts, int set);
    void DeletePositionsOfSet(int set);
    void DeleteSubsetForAll(int set, int subset);
    void ShiftSubsetNumbers(int set, int fromSubset, int delta);
    void ConvertSetToSubsetForAll(int set, int subsetIndex);
    void ConvertSubsetToSetForAll(int set, int subset, int startCount);

    // ---- Diagnostics ----
    void ValidatePerformerSetData();
    void UpdateHiddenFlag();
    bool HasHiddenPerformers() const { return hasHiddenPerformers; }

    // ---- Groups, labels and queries ----
    Groups& GetPerformerGroups() { return performerGroups; }
    // Copies the current subset's groups into the roster's list, marked transient, for a drawing or
    // a list of group names (RemoveSubsetGroups drops them); a name the roster's own groups hold
    // keeps the roster's group.
    void AddSubsetGroups();
    // New groups and lists below are owned by the caller.
    PerformerGroup* CreateGroupOfSubset(int set, int subset);
    // Every performer of the roster (roster order) that is not a member of the group: the same
    // performer object, not merely the same id.
    PerformerGroup* CreateGroupOutside(const PerformerGroup& group);
    Groups* CreateInstrumentGroups();
    PerformerGroup* CreatePropsGroup();
    static wxString GetLabelPrefix(int sectionCode);
    // The number for the next label of that prefix: one above the highest number that a
    // performer's label (its tag) carries right after the prefix, 1 when none does. Labels made of
    // a prefix and this number stay unique across every section sharing the prefix.
    int GetNextLabelNumber(const wxString& prefix) const;
    static wxString GetStepSizeText(float distancePerCount);
    NameSet GetUsedDrumSetNames();
    NameSet GetUsedFlagNames();
    UniformSet* CreateUniformSet();
    // The (figure model, .uni file name) pairs worn: each performer's base uniform and every uniform
    // change (1707) at any count of any set; uniforms the figure's group does not know add nothing.
    // Owned by the caller.
    UniformSet* GetUsedUniforms() { return CreateUniformSet(); }
    bool GetPerformanceEventTally(int set, int count, PerformanceEventTally& tally);
    bool GetPerformerExtents(VECTOR3& min, VECTOR3& max, bool selectionOnly);
    bool GetSelectionExtents(VECTOR3& min, VECTOR3& max) { return GetPerformerExtents(min, max, true); }

    // ---- JSON ----
    void EmitJsonRapid(zeq::json::Value& root, zeq::json::Allocator& allocator,
                       const ProgressFunction& progress = ProgressFunction());
    // Takes the members EmitJsonRapid adds as they are made, for a writer that streams them: the
    // two arrays element by element (each element made in scratch, which is cleared after the
    // element has been handed on), then "performerManagement" whole.
    class JsonMemberSink
    {
    public:
        virtual ~JsonMemberSink() = default;
        virtual void StartArray(const char* key) = 0;
        virtual void Element(const zeq::json::Value& element) = 0;
        virtual void EndArray() = 0;
        virtual void Member(const char* key, const zeq::json::Value& value) = 0;
    };
    // The same members as EmitJsonRapid, in the same order and with the same progress; false when
    // the progress function stopped it (what was handed on then is incomplete).
    bool WriteJsonRapid(JsonMemberSink& sink, zeq::json::Allocator& scratch,
                        const ProgressFunction& progress = ProgressFunction());
    void ImportJsonRapid(const zeq::json::Value& root, const ProgressFunction& progress = ProgressFunction());
    void EmitEnsembleJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator);
    void ImportUniformManifestRapid(const zeq::json::Value& manifest);
    void EmitUniformManifestRapid(zeq::json::Value& object, zeq::json::Allocator& allocator);

    // ---- Archive record ----
    void SaveUniforms(boost::archive::text_oarchive& ar, unsigned int version);
    void LoadUniforms(zeq::archive::IArchive& ar, unsigned int version);
    // Resets the roster, then reads its record from the archive.
    void ResetAndLoad(zeq::archive::IArchive& ar);

    // ---- Editing operations ----
    void CopyPerformerPositions(PerformerGroup* group, int set, int subset);
    const PositionMap& GetPositionMap() const { return positionMap; }
    void CropSubsetToGroup(PerformerGroup* group, int set, int subset);
    void FlipSelection(int axis);
    // Pushes a step that records the selection before an edit moves it; the caller calls the
    // step's StepDone once the edit has run. Null without a selection.
    UndoAction* RecordSelectionForUndo();
    void UpdateFormsUnderPoint(const VECTOR3& point);
    void DeselectPerformers(const std::vector<PerformerRef>& references);
    // Adds the performers to the selection, fitting the handles once for all of them.
    void SelectPerformers(const std::vector<PerformerRef>& references);

    // ---- Selection, hiding, following, standing height ----
    // The selection when force is set or it is not empty, else null.
    PerformerGroup* GetSelection(bool force);
    bool AddToSelection(const std::string& name, bool clearFirst);
    void AddGroupToSelection(Group* group, bool clearFirst);
    void RemoveFromSelection(const std::string& name);
    void ClearSelection();
    void SelectAllVisible();
    void SelectPerformersWithEvents();
    void HideSelected();
    void ShowAllHidden();
    // Fits the handles to the selected performers' bounds: the expand handle always, the rotate
    // centre (snapped, angle 0) when moveRotateCentre, the slant handle when updateSlant.
    void UpdateSelectionWidgets(bool moveRotateCentre, bool updateSlant);
    WidgetRotate& GetRotateWidget() { return rotateWidget; }
    WidgetExpand& GetExpandWidget() { return expandWidget; }
    // Follows the selection (fitted and moved with it); no pass draws or picks it.
    WidgetSlant& GetSlantWidget() { return slantWidget; }
    bool SetFollowPerformer(bool on);
    bool IsFollowingPerformer() const { return followPerformer; }
    std::shared_ptr<Performer> GetFollowedPerformer();
    // The performer the 3D camera follows, by name.
    void SetFollowedPerformerName(const std::string& name) { followedName = name; }
    float GetStandingHeightAt(const VECTOR3& point);
    // The field point under the pointer, written by the field view.
    VECTOR3 GetMousePoint() const { return mousePoint; }
    void SetMousePoint(const VECTOR3& point) { mousePoint = point; }

    // ---- Switching, pasting and reverting ----
    void SwitchPerformers(PerformerGroup* group, int shift, int set, int subset);
    void SwitchPerformersForms(const std::shared_ptr<Performer>& a, const std::shared_ptr<Performer>& b, int set,
                               int subset);
    void PastePerformerPositions(int set, int subset);
    void RevertSelectionTo(int set, int subset, bool range);

    // ---- Subset and form membership, roster-wide ----
    void AddGroupToSubset(int set, int subset, int count, PerformerGroup* group);
    void RemoveGroupFromSubset(PerformerGroup* group, int set, int subset);
    // The performers leave the forms they stand on at the subset, and the bull pen unless told to
    // keep their rows (an undo step that seats the bull pen itself).
    void DetachFromForms(const std::vector<PerformerRef>& performerRefs, int set, int subset,
                         bool leaveBullPen = true);
    void RemoveSubsetGroups();
    void SetSubsetCountForAll(int count, int set, int subset);
    void UpdatePropsThenPerformers();
    void SetCurrentSetAndCountForAll(int set, int count);
    // One pass over the roster for a count the set list has worked out: every performer gets the
    // count's event state (incremental while playing) and its place there, props first so that
    // the others stand on the props' new places.
    void ApplyDrillCount(const DrillCount& at, bool incremental);
    void RecalculatePercentsForSet(int set, int totalCounts);
    bool IsSubsetHalted(int set, int subset);
    // The set list's names for the two operations above.
    void RecalculatePathsForSet(int set, int counts) { RecalculatePercentsForSet(set, counts); }
    bool AllStandStillIn(int set, int subset) { return IsSubsetHalted(set, subset); }
    void AddPerformersToGroup(const std::vector<std::string>& names, const std::string& groupName);
    NameSet GetUniformNamesForModel(const wxString& modelName);
    // The uniforms the model's performers wear: base uniforms and those of uniform changes.
    NameSet GetUsedUniformNames(const wxString& modelName) { return GetUniformNamesForModel(modelName); }
    void ChooseLabelFont();

    // ---- Drawing in the field view ----
    // The named function groups; the group "PLS" holds the per-frame draw functions (GOFunction).
    Groups& GetFunctionList() { return functionList; }
    // The performers' labels, the count-event markers, the selection group and the paths of the
    // current set, in the render mode.
    void DrawPerformerLabels(int renderMode);
    void DrawEventMarkers(int renderMode);
    void DrawSelectionGroup(int renderMode);
    // The frame's paths: those of the subsets before the current location (when shown), then the
    // current ones.
    void DrawPaths(int renderMode);
    // The paths into and out of (set, subset) and the largest-step read-out; path handles are
    // pickable in the paths tool's mode only.
    void DrawPaths(int renderMode, int set, int subset);
    void DrawAllPaths(int renderMode);
    void SetShowSelectionWidgets(bool show) { showSelectionWidgets = show; }
    bool GetShowSelectionWidgets() const { return showSelectionWidgets; }
    // The performers of one page for the print layout, printing and PDF; clip is in hundredths of
    // field units.
    void DrawAllPerformersDC(wxDC* dc, bool enlarged, int set, int subset, const wxRect* clip,
                             wxGraphicsContext* renderer);

    // ---- Picking and mouse input of the field view (PerformerListPicking.cpp) ----
    // The two field points of a gesture: the press (during a drag, the previous move) and the
    // latest move.
    VECTOR3 mouseDownPoint;
    VECTOR3 lastMousePoint;
    // The field point of the last step of a label drag on the print-layout page.
    VECTOR3 lastDragPoint;
    // Draws the performers of the set and subset (-2, -1: the current ones) in the render mode.
    void DrawAllPerformers(int renderMode, int set, int subset);
    // Draws the groups' markers in the render mode with their pick names.
    void DrawGroups(int renderMode);
    // A click on performers (the names after the category 204): updates the selection and pushes
    // the UAMovePerformer that the drag's release completes.
    void ProcessMouseHits(int count, const int* names);
    void SetPickedName(const std::string& name);
    // The hover highlight of the performer under the mouse, and its end. With Shift held and the
    // left button down in the motion being handled (leftHeld), the performer joins the selection.
    void ProcessHoverHits(int count, const int* names, bool leftHeld = false);
    void ClearHover();
    // One drag step of the selection from mouseDownPoint to lastMousePoint.
    void MouseInput(double x, double y);
    void EndMouseDrag();
    int GetSelectedCount();
    const std::string& GetPickedName() const { return pickedName; }
    // The group whose outline click made the selection; empty once the selection is cleared.
    const std::string& GetSelectedGroupName() const { return selectedGroupName; }
    const std::vector<int>& GetSelectionNames() const { return selectionNames; }
    // The group under the mouse: (list index, group index), -1 when none.
    int GetHoveredList() const { return hoveredGroup[0]; }
    int GetHoveredGroup() const { return hoveredGroup[1]; }
    // Moves the selection at the start of the current subset, with its handles.
    void MoveSelectionBy(const VECTOR3& delta);
    void RotateWidget(const VECTOR3& point, unsigned handle);
    void BeginExpand();
    void DragExpand(const VECTOR3& point, int handle);
    void EndExpand();
    // The form-mode rubber band's square, drawn each frame while the band lasts.
    void DrawSelectionSquare();
    // ---- Playback ----
    // One playback step at the clock (milliseconds); sourceChanged says that the clock now comes
    // from another source (wall clock, music, video step) than at the last step.
    void update(std::int64_t clock, bool sourceChanged);
    // Ends playback: the music stops and every worker it started (the metronome among them) is
    // stopped and joined.
    void StopPlayback();
    // 0 normal, 1 tortoise (a quarter of the speed), 2 hare (four times).
    int GetSpeedMode() const;
    void SetSpeedMode(int mode) { speedMode = mode; }
    // Starts playback from the start of the subset where the timeline's active range starts; when
    // playback runs, stops it instead.
    void StartPlayback();
    // The draw function installed while playing: every visible performer at the fraction of the
    // set reached; nothing unless the argument is -1.
    void UpdatePerformerForPlayback(int argument);
    // Milliseconds per count of the set playing (0 outside playback and after a redraw).
    std::int64_t GetMsPerCount() const { return msPerCount; }
    double GetSetFraction() const { return setFraction; }
    // Counts the starts of playback (a loop starts again): the main view resets the clock source
    // it reports changes of when this moves.
    std::uint64_t GetPlaybackStarts() const { return playbackStarts; }
    // Whether a move of the current location now is playback's own: while the drill plays, and
    // while playback itself stops and starts a loop's next round or keeps the count a stop
    // reached. A busy tool holds back the user's moves of the location, not these: no tool has
    // anything under way while the drill plays, as the field view takes no edit then.
    bool IsPlaybackMovingLocation() const { return IsPlaying() || movingForPlayback; }
    // The wall clock in ms that playback and the main view share; tests install a scripted one
    // (an empty function restores the system's).
    static std::int64_t WallClock();
    static void SetWallClock(std::function<std::int64_t()> clock);
    void SetPlaybackSpeedMode(int mode) { SetSpeedMode(mode); }
    // Moves the selected performers and the selection's handles by the offset (field units),
    // detaching them from their forms at the current set and subset.
    void MoveSelection(const VECTOR3& offset) { MoveSelectionBy(offset); }
    // The performer the camera is to follow.
    void SetFollowPerformerName(const std::string& name) { SetFollowedPerformerName(name); }

    // ---- State ----
    bool IsPlaying() const { return playing->load(); }
    // Written only on the GUI thread, by the playback's start and stop.
    void SetPlaying(bool value) { playing->store(value); }
    // The playing flag itself, for workers that must not touch the roster: they keep a share of
    // it and read it atomically, so it outlives the roster when they do.
    std::shared_ptr<const std::atomic<bool>> GetPlayingFlag() const { return playing; }
    bool GetDrawPerformers() const { return drawPerformers; }
    void SetDrawPerformers(bool value) { drawPerformers = value; }
    bool GetDrawProps() const { return drawProps; }
    void SetDrawProps(bool value) { drawProps = value; }
    bool GetDrawEquipment() const { return drawEquipment; }
    void SetDrawEquipment(bool value) { drawEquipment = value; }
    // True while the performers of a render pass draw (DrawAllPerformers, the playback's frame):
    // their 2-D markers are then queued and drawn together when the pass ends, and whatever a
    // performer draws itself first draws the markers queued before it.
    bool IsQueuingMarkers() const { return queuingMarkers; }
    const wxFont& GetLabelFont() const { return labelFont.GetFont(); }
    void SetLabelFont(const wxFont& font) { labelFont = font; }

private:
    // The JSON members for EmitJsonRapid and WriteJsonRapid; with clearAfterEach the allocator is
    // cleared after each value has been handed on.
    bool prv_WriteJson(JsonMemberSink& sink, zeq::json::Allocator& allocator, bool clearAfterEach,
                       const ProgressFunction& progress);
    // The information panel's "# Selected: " readout, from the selection as it is now.
    void prv_ShowSelectionCount();
    // After every change of the selection: the handles fitted to it (UpdateSelectionWidgets with
    // both flags), the "# Selected: " readout, and the rotate or stretch read-out of the selection
    // before cleared.
    void prv_SelectionChanged();
    // The set list of the drill as it is now, asked for at each use: the set list may be replaced
    // while the roster lives on (a main window that closes destroys it), and a pointer kept from
    // before would read a set list that has gone.
    static DrillSetListSingleton* prv_SetList();
    VECTOR3 dragAnchor;
    VECTOR3 mousePoint;
    PerformerListSingleton();

    // Resolves set -1 (current set and subset) and subset -1 (the current subset number).
    void prv_ResolveLocation(int& set, int& subset) const;
    void prv_TidyBullPen();
    // The performer leaves the form it stands on at (set, subset), a form of that subset (not the bull
    // pen), and forgets the form's name there.
    void prv_LeaveFormOf(Performer& performer, int set, int subset);
    // Gives the group's members the subset (AddGroupToSubset); the action is told which of them
    // lacked it, before they are given it.
    void prv_AddSubsetFor(UAMovePerformer& action, int set, int subset, int count, PerformerGroup* group);
    // The move step of the selection at the current location, the selected performers given the
    // current subset first; null without a selection.
    UAMovePerformer* prv_NewSelectionMove();
    // A press on the performers: its move step is added tentatively and remembered, and the
    // release takes it back when nothing changed.
    void prv_RecordPressForUndo();
    void prv_WithdrawUnchangedPress();
    // The next id to hand out, as text.
    std::string prv_NextId();
    void prv_SwitchPerformers(PerformerGroup* group, int shift, int set, int subset, int finalSubset, bool copyPath);
    void prv_SwitchFormPlaces(const std::vector<std::shared_ptr<Performer>>& members, int shift, int set,
                              int subset, int finalSubset);
    void prv_AddUniformEntry(UniformSet& entries, const wxString& modelType, const wxString& uniformName);
    void prv_AfterLoad();
    // Replaces the draw function of the group "PLS" by the named one.
    void prv_InstallDrawFunction(bool forPlayback);
    // The timeline's time of the count (from the tempos when there is no timeline).
    std::int64_t prv_TimeOfCount(int set, int count) const;

    void prv_Save(boost::archive::text_oarchive& ar, unsigned int version);
    void prv_Load(zeq::archive::IArchive& ar, unsigned int version);

    // The record's writer reads the roster through non-const accessors.
    ZEQ_ARCHIVE_SPLIT(const_cast<PerformerListSingleton*>(this)->prv_Save, prv_Load)

    Groups performerGroups {true};
    Groups functionList {true};
    WidgetRotate rotateWidget {0.0};
    WidgetExpand expandWidget;
    WidgetSlant slantWidget;
    PerformerList performers;
    // The prop performers of the last ApplyDrillCount; kept to reuse its storage.
    std::vector<const Performer*> placedProps;
    // What ApplyDrillCount reads of the performers at a set's counts, kept across counts.
    PlaybackTable playbackTable;
    // The prop carriers of the playback's step; the storage is kept between steps.
    std::vector<const Performer*> playbackPropCarriers;
    // Entry n holds the roster position of the performer with id n, -1 where there is none.
    std::vector<std::int32_t> performerIndex;
    std::int32_t totalPerformersCreated = 0;
    // The names of the performers deleted since the roster was last cleared.
    std::set<std::string> deletedNames;
    PositionMap positionMap;
    std::shared_ptr<std::atomic<bool>> playing = std::make_shared<std::atomic<bool>>(false);
    // Playback (PerformerListPlayback.cpp); times in ms.
    int speedMode = 0;
    bool firstStep = false;
    std::int64_t startTime = 0;
    std::int64_t lastUpdateTime = 0;
    std::int64_t startCountTime = 0;
    std::int64_t msPerCount = 0;
    double animationSpeed = 1.0;
    double setFraction = 0.0;
    std::uint64_t playbackStarts = 0;
    // Set while playback's own stop and start move the location (IsPlaybackMovingLocation).
    bool movingForPlayback = false;
    bool drawPerformers = true;
    bool drawProps = true;
    bool drawEquipment = false;
    bool queuingMarkers = false;
    bool showSelectionWidgets = true;
    bool hasHiddenPerformers = false;
    StoredFont labelFont;
    // Picking (PerformerListPicking.cpp).
    std::vector<int> selectionNames;
    std::vector<int> hoverNames;
    std::int16_t hoveredGroup[2] = {-1, -1};
    std::vector<VECTOR3> expandStartPositions;
    std::string pickedName;
    // The step the last press on the performers added, until its release (not owned).
    UAMovePerformer* pressMove = nullptr;
    std::string selectedGroupName;
    bool followPerformer = false;
    std::string followedName;
    PerformerGroup selection {"SELECTION"};

    static PerformerListSingleton* instance;
};

BOOST_CLASS_VERSION(PerformerListSingleton, 7)
BOOST_CLASS_TRACKING(PerformerListSingleton, boost::serialization::track_never)

// The roster, created on first use.
inline PerformerListSingleton* GetPLS()
{
    return PerformerListSingleton::Instance();
}
