// The drill's sets and where the drill stands: the current set and count, the location after it
// and the number shown for the first set. Every move to another set or count goes through
// SetCurrentSetAndCount. Also answers the read-only questions about counts, stops and labels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/string.h>

#include "drill/DrillCount.h"
#include "drill/DrillLocation.h"
#include "drill/FieldGeometry.h"
#include "drill/SetListQuery.h"
#include "drill/SetListStatusTexts.h"
#include "drill/SetTimes.h"
#include "foundation/Json.h"
#include "platform/ArchiveKit.h"

class DrillSet;
class Form;
class FormPod;
class ProductionInfo;
class ProductionSegment;
class Subset;
class TimelineModel;
class UAPasteForms;
class VECTOR2;
class WidgetExpand;
class WidgetRotate;
class WidgetSlant;

class DrillSetListSingleton
{
public:
    static constexpr float kCurrentDrillVersion = 0.9f;

    static DrillSetListSingleton* Instance();
    // The set list when it exists; null after DestroyInstance, without creating one.
    static DrillSetListSingleton* ExistingInstance();
    static void DestroyInstance();
    ~DrillSetListSingleton();
    DrillSetListSingleton(const DrillSetListSingleton&) = delete;
    DrillSetListSingleton& operator=(const DrillSetListSingleton&) = delete;

    float GetDrillVersion() const { return drillVersion; }
    // The query object handed to every performer's set data; lives as long as the set list.
    SetListQuery* GetSetListQuery() { return &setListQuery; }
    void SetDrillVersion(float version) { drillVersion = version; }

    // Starting set back to 1, selection cleared, every set deleted.
    void ClearSetList();

    // ---- Sets and the current location ----
    int GetNumberOfSets() const { return static_cast<int>(sets.size()); }
    // n <= 0 is the current set, n past the end the last set; never null.
    DrillSet* GetDrillSetAt(int n);
    Subset* GetSubset(int set, int subset);
    Subset* GetSubsetAt(const DrillLocation& location);
    bool IsValidSubset(int set, int subset) const;

    int GetCurrentSet(int* subset = nullptr) const;
    int GetCurrentCount() const { return currentCount; }
    int GetNextCount() const { return nextCount; }
    int GetNextSet() const { return nextSet; }
    DrillLocation GetCurrentLocation() const;
    // The current count with everything a performer needs of it, worked out once.
    DrillCount GetCurrentDrillCount() const;
    // The same for another set and count of the drill, with the next set and count playback
    // would move to from there.
    DrillCount GetDrillCountAt(int set, int count) const;

    void SetCurrentSetAndCount(int set, int count);
    // Shows the current location again in the set-and-count text and the active tool, after an
    // edit that changed the current subset without a move (a subset split at the current count).
    void ShowCurrentLocation();
    // Writes the location's readouts (the set and count with the set's total; the count's time and
    // the set's tempo) where they no longer say what the drill holds. The timeline's layout calls it
    // whenever it is laid out again: the counts, subsets, tempos or set times have changed.
    void ShowLocationReadouts();
    bool SetCurrentSetAndSubset(int set, int subset, int countInSubset);
    void SetCurrentCountInSubset(int count);
    void MoveToNextCount();
    void MoveToPreviousCount();

    // ---- Tempo and counts of a set ----
    void SetTempoForSet(float tempo, int set);
    void SetCountsForSet(int set, int counts);
    void MoveSubsetStart(int newStart, int set, int subset);
    int SplitSubsetAt(int set, int count);
    bool IsSubsetStart(int set, int count);

    // ---- Set structure ----
    void AddNewSet(int counts, int set, bool insertForPerformers, bool append);
    // The main window's set commands, also used by the undo history. They change the sets and the
    // roster; the active tool and the view are reached through the window services.
    // Inserts a set at that place (-1: the current set's), the sets from there on moving up (the
    // counts and tempo of AddNewSet).
    static void AddSet(int set = -1);
    // Subset 0 deletes the whole set (mergeCounts gives its counts and set time to the set before
    // it); another subset deletes that subset. Refused while the active tool is busy or will not
    // close. A deleted last set leaves the set before it its first subset alone, unless
    // trimNewLastSet is false (the undo of a set added after a last set of several subsets).
    // Deleting the first set seats the bull pen's rows by the set that then starts the drill, unless
    // seatBullPen is false (an undo step that puts back the seats it recorded).
    static void DeleteSet(int set, int subset, bool mergeCounts, bool refresh, bool trimNewLastSet = true,
                          bool seatBullPen = true);
    // Closes the active tool before a set or subset is deleted (the show manager stays open);
    // false when the tool is busy or will not close.
    static bool CloseToolForDelete();
    // Splits the subset holding the count (within the set) so that a new subset starts there;
    // false when the count already starts a subset. The subset argument is not used.
    static bool InsertSubsetAt(int set, int subset, int count);
    void PrependSet();
    void DeleteSet(int set);
    void DeleteSubset(int set, int subset);
    void ConvertSetToSubset(int set, bool isHalt);
    void ConvertSubsetToSet(int set, int subset);
    bool SwapFirstSubsets(int setA, int setB);
    int MoveSubsetsToNextSet(int set, int firstSubset);

    void SetStartingSet(int number);
    int GetStartingSet() const { return startingSet; }
    ProductionSegment* GetCurrentProductionSegment() const;
    // The open show's production record; null while no show is open.
    ProductionInfo* GetProductionInfo() const { return productionInfo.get(); }
    void SetProductionInfo(std::unique_ptr<ProductionInfo> info);

    // ---- The field and the music set times ----
    FieldGeometry& GetFieldGeometry() { return fieldGeometry; }
    SetTimes& GetSetTimes() { return setTimes; }

    // ---- Forms of the current set ----
    // The selected forms and the form clipboard.
    FormPod& GetFormSelection() { return *formSelection; }
    FormPod& GetFormCopy() { return *formCopy; }
    WidgetRotate& GetRotateWidget() { return *rotateWidget; }
    WidgetExpand& GetExpandWidget() { return *expandWidget; }
    const std::vector<int>& GetClickHits() const { return clickHits; }

    // Adds the form to the selection; false when it was already there or empty.
    bool SelectForm(std::shared_ptr<Form> form);
    // The form of that name in its set's current subset; false when the name cannot be read or
    // names no form.
    bool SelectForm(const std::string& name);
    // -1 means the current set or subset.
    void SelectAllFormsOfSubset(int set, int subset);
    void RefreshSelectedForms();
    void SelectFormsInRect(const WidgetExpand& rect);
    void DeSelectAllForms();
    void DeSelectAllFormsExcept(const std::string& name);
    void DeselectPickedForm();
    // Recentres the selection's handles (their angle back to 0 with reset).
    void UpdateFormWidgets(bool reset);

    void CopyToClipboard(const FormPod& pod);
    void CopyAllFormsOfSubset(int set, int subset);
    void CopySelectedFormsEmpty();
    bool HasCopiedForms() const;
    // Adds clones of the clipboard's forms to the current set and subset, selected, as one undo
    // step (into the given action, or a new one).
    void PasteForms(UAPasteForms* action);
    void DeleteSelectedForms();
    void DeleteAllFormsOfSubset(int set, int subset);
    void GenerateUndoForSelectedForms();

    void MoveSelectedForms(const VECTOR2& offset);
    void FlipSelectedForms(int axis);
    void ProcessMouseHits(int count, const int* names);
    void DragForms(double x, double y);
    void HoverForms(int count, const int* names);
    // The field view's names for the hover highlight: set (HoverForms) and clear it.
    void SetFormHover(int count, const int* names) { HoverForms(count, names); }
    void ClearFormHover();
    const std::vector<int>& GetHoverHits() const { return hoverHits; }
    // Selects the forms of the current set inside the rubber-band box (form mode).
    void SelectFormsInBox(const WidgetExpand& box);
    void DrawForms(int renderMode);
    // The current subset's primary and secondary focus markers (a normal render pass only);
    // nothing when there is no current set.
    void DrawPerformerFocus(int renderMode);
    // The current subset's group markers: a triangle in the group's colour at each member; nothing
    // when there is no current set, or in selection mode.
    void DrawCurrentSetMarkers(int renderMode);

    void AdjustDrillFormNamesFrom(int set);
    // Copies the named form of the source set and subset into the target set and subset, selected,
    // without (Empty) or with its performers; the copy's name, or empty.
    std::string CopyFormEmpty(const std::string& name, int sourceSet, int sourceSubset, int targetSet,
                              int targetSubset);
    std::string CopyFormNonEmpty(const std::string& name, int sourceSet, int sourceSubset, int targetSet,
                                 int targetSubset);
    // Removes the performer from the form of that name (set and subset read from the name).
    void RemovePerformerFromFormByName(const std::string& formName, const std::string& performerName);

    // The forms file: the selected forms without performers saved to a file the user chooses; a
    // chosen file's forms pasted into the current subset. False when nothing was saved or opened.
    bool SaveSelectedForms();
    bool OpenForms();
    // The forms older drills kept per set after the set list's record.
    template <class Archive>
    void LoadLegacyForms(Archive& ar);
    // The number of the set in the list; 0 when it is not in the list.
    int GetSetNumber(const DrillSet* drillSet) const;

    // ---- Status texts and the timeline ----
    // The status texts; the window that shows them observes them.
    const SetListStatusTexts& GetStatusTexts() const { return statusTexts; }
    SetListStatusTexts& GetStatusTexts() { return statusTexts; }
    // The drill's time model: when every set and count falls, the playback ranges and the play head.
    // The set list owns it, made on first use; the timeline window shows it and observes it through
    // its hooks.
    TimelineModel& GetTimelineModel();

    void SetSetCountText(wxString text);
    void SetTimeText(wxString text);
    void SetPerformerInfoText(wxString text);
    void SetSelectionText(wxString text);
    void SetFieldPositionText(wxString leftRight, wxString frontBack);
    void SetLargestStepText(wxString text);
    // The timeline after an edit: laid out again where its sets or times changed, the current
    // position shown, and (unless playing) the event rows marked stale, since the edit may have
    // changed the events they tally. A move of the location shows itself without touching the rows.
    void RefreshTimeline();

    // ---- Counts and tempo (queries) ----
    int GetCountsForSet(int set);
    int GetCountsForSubset(int set, int subset);
    int GetSetCountForSubset(int set, int subset, int countInSubset);
    int GetCountInSubset(int set, int setCount, int* subset);
    int GetCurrentCountInSubset();
    int GetCountsBeforeSet(int set) const;
    float GetTempoForSet(int set);
    int GetCountsBetween(int setA, int subsetA, int setB, int subsetB);
    int GetCountsFromPreviousStop(int set, int subset);
    int GetCountsToNextStop(int set, int subset);

    // ---- Neighbouring subsets ----
    void GetNextSubset(int set, int subset, int* outSet, int* outSubset) const;
    void GetPreviousSubset(int set, int subset, int* outSet, int* outSubset) const;
    void GetNextStop(int set, int subset, int* outSet, int* outSubset) const;
    void GetPreviousStop(int set, int subset, int* outSet, int* outSubset) const;
    void GetNextStopOrSubset(int set, int subset, int* outSet, int* outSubset) const;
    void MoveLocationToNextSubset(DrillLocation& location) const;
    void MoveLocationToPreviousSubset(DrillLocation& location) const;
    bool IsSameSubset(int setA, int subsetA, int setB, int subsetB) const;

    // ---- Running order ----
    int GetTotalNumberOfSubsets() const;
    int GetSubsetIndex(int set, int subset);
    int GetCurrentSubsetIndex();
    void GetSetAndSubsetFromIndex(int index, int* outSet, int* outSubset) const;
    int GetStopIndex(int set, int subset);
    void GetSetAndSubsetFromStopIndex(int index, int* outSet, int* outSubset) const;
    int GetNumberOfStops() const;
    int CountStopsBetween(const DrillLocation& a, const DrillLocation& b) const;
    int CountSubsetsBetween(const DrillLocation& a, const DrillLocation& b) const;
    // Every subset of every set but the last becomes a halt exactly when no performer moves during
    // it (the first subset of a set included); no redraw, no undo step. The number of sets.
    int UpdateHalts();

    // ---- Labels ----
    int GetDisplaySetNumber(int set) const { return set + startingSet - 1; }
    wxString GetSubsetLabel(int set, int subset, bool withPrefix);
    wxString GetSetLabel(int set, int subset);
    wxString GetRehearsalMarkLabel(int set, int subset);
    bool HasRehearsalMark(int set, int subset);
    wxString GetMusicalMeasures(int set, int subset);

    // ---- Persistence ----
    void ImportJsonRapid(const zeq::json::Value& setData, double version);
    void ImportSubsetsJsonRapid(const zeq::json::Value& setData);
    void EmitJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator) const;
    // The music set times of a "setData" array as (set, milliseconds): drills of version below 4
    // stored them one count early.
    std::vector<std::pair<int, std::int64_t>> ReadSetTimesRapid(const zeq::json::Value& setData,
                                                                double version) const;

    // The archive record: Save writes it, Load reads it.
    ZEQ_ARCHIVE_RECORD()

private:
    DrillSetListSingleton();

    // The set if it exists, else null (no clamping, no logging).
    DrillSet* prv_FindSet(int set) const;
    // The timeline at the current location: the play head (and, while stopped, the layout where
    // the sets or times changed, and the active range). The event rows are left as they are.
    void prv_ShowLocationOnTimeline();
    // Where playback goes after the count of the set: the count after it in the set, the next
    // set's first count after the set's last, and count 0 of the set itself in the last set or
    // from a count outside the set.
    void prv_NextCount(int set, int count, int* nextSetOut, int* nextCountOut) const;
    // Resolves -1 to the current set and subset.
    void prv_ResolveCurrent(int& set, int& subset) const;
    bool prv_IsHalt(int set, int subset) const;
    // Removes a set; the set before a removed last set drops its later subsets only when asked.
    void prv_DeleteSet(int set, bool trimNewLastSet, bool renameForms = true);
    // Deletes every set, each out of the list before it is destroyed.
    void prv_DeleteAllSets();
    // A new set with the counts and tempo of the set before the position, inserted there.
    DrillSet* prv_InsertNewSet(int set);
    // Drops the set's music time (while there is a timeline) and recomputes the tempos.
    void prv_RemoveSetTime(int set);
    std::string prv_CopyForm(const std::string& name, int sourceSet, int sourceSubset, int targetSet, int targetSubset,
                             bool keepPerformers, const char* logText);

    float drillVersion = kCurrentDrillVersion;
    SetListQuery setListQuery;
    std::vector<DrillSet*> sets;
    int startingSet = 1;
    int currentSet = 1;
    int currentCount = 0;
    int nextCount = 0;
    int nextSet = 1;
    std::vector<int> clickHits;
    std::vector<int> hoverHits;
    std::unique_ptr<FormPod> formSelection;
    std::unique_ptr<FormPod> formCopy;
    std::unique_ptr<WidgetRotate> rotateWidget;
    std::unique_ptr<WidgetExpand> expandWidget;
    std::unique_ptr<WidgetSlant> slantWidget;
    SetListStatusTexts statusTexts;
    SetTimes setTimes;
    FieldGeometry fieldGeometry;
    std::unique_ptr<ProductionInfo> productionInfo;
    std::unique_ptr<TimelineModel> timelineModel;

    static DrillSetListSingleton* instance;
};

BOOST_CLASS_VERSION(DrillSetListSingleton, 1)
BOOST_CLASS_TRACKING(DrillSetListSingleton, boost::serialization::track_never)

// The set list, created on first use.
inline DrillSetListSingleton* GetDLS()
{
    return DrillSetListSingleton::Instance();
}
