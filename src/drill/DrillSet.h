// One set of the drill: the tempo of the move that starts here and the subsets that divide it.
// The set's counts are the sum of its subsets' counts.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <wx/gdicmn.h>

#include "foundation/Json.h"
#include "foundation/VECTOR2.h"
#include "platform/ArchiveKit.h"
#include "platform/CreatedByArchive.h"

class Bezier;
class DrillTextCtrlObj;
class Form;
class FormPod;
class Subset;
class WidgetExpand;

class DrillSet
{
public:
    static constexpr float kDefaultTempo = 160.0f;
    static constexpr float kMinTempo = 40.0f;
    static constexpr float kMaxTempo = 300.0f;
    // Counts of one subset read from a file are kept in 0..kMaxSubsetCounts.
    static constexpr int kMaxSubsetCounts = 10000;
    // Most subsets one set read from a file may have.
    static constexpr int kMaxSubsets = 10000;

    DrillSet();
    ~DrillSet();
    DrillSet(const DrillSet&) = delete;
    DrillSet& operator=(const DrillSet&) = delete;

    // Deletes the subsets from the last down to the second, and the first too when all is true.
    void ClearSubsetList(bool all);
    int GetNumberOfSubsets() const { return static_cast<int>(_subsetList.size()); }
    bool IsValidSubset(int i) const { return i >= 0 && i < GetNumberOfSubsets(); }
    // -1 means the current subset; an index out of range gives the first subset.
    Subset* GetSubset(int i) const;
    int GetCurrentSubset() const { return currentSubset; }
    void SetCurrentSubset(int i);
    void PushCurrentSubset(int i);
    void PopCurrentSubset();

    float GetTempo() const { return tempo; }
    void SetTempo(float value) { tempo = value; }

    int GetCounts() const;
    // One subset takes the total; with several the last takes the remainder, at least 1.
    void SetCounts(int total);
    int GetCountsForSubset(int i) const;
    int GetCountsBetweenSubsets(int a, int b) const;
    // The count within its subset (index written to subset), or -1 past the set's end.
    int GetCountInSubset(int setCount, int* subset) const;
    int GetSetCount(int subset, int countInSubset) const;
    bool IsSubsetStart(int count) const;
    // A new subset starts at the count; its index, or 0 when the count is not inside the set.
    int SplitSubsetAt(int count);
    void DeleteSubset(int i);
    // Moves every subset of the other set to the end of this one; the other set is left empty.
    void AppendSubsetsFrom(DrillSet& other);
    // Exchanges the first subsets of two sets (the objects, counts included).
    static void SwapFirstSubsetObjects(DrillSet& a, DrillSet& b);
    // Moves the subsets from index first to the end, in order, to the end of the other set.
    void MoveSubsetsTo(int first, DrillSet& other);

    // ---- The print-layout page of the current subset
    // The text boxes of a subset (-1 the current one); an index out of range is logged and gives
    // the first subset's boxes.
    std::list<DrillTextCtrlObj>& GetTextCtrlList(int subset);
    // The current subset's print arrows, changed in place.
    std::vector<std::shared_ptr<Bezier>>& GetPrintArrows();
    // The current subset's print origin (page position of the canvas corner over the page zoom)
    // and print scale (canvas pixels to page units at zoom 1).
    VECTOR2 GetPrintOrigin() const;
    void SetPrintOrigin(const VECTOR2& origin);
    wxRealPoint GetPrintScale() const;
    void SetPrintScale(double x, double y);

    int GetStopNumber(int i) const;
    int GetNumberOfStops() const;
    Subset* GetSubsetAtStop(int stop, int* index) const;

    // ---- Forms of the current subset
    // The current subset's form list itself.
    std::vector<std::shared_ptr<Form>>& GetCurrentForms();
    int GetNumberOfForms() const;
    // Form i of the current subset; empty out of range.
    std::shared_ptr<Form> GetFormAt(int i) const;
    std::shared_ptr<Form> GetFormByName(const std::string& name) const;
    // Names the form after the set list's current set and subset, numbered after the current
    // subset's last form, appends it and, with select, selects it through the set list.
    void AddForm(std::shared_ptr<Form> form, bool select);
    void RemoveFormByName(const std::string& name);
    void RemoveSelectedForms();
    // -1 means the current subset; other indexes out of range are ignored.
    void RemoveEmptyForms(int subset);
    // Deselects every selected form but the named one.
    void DeSelectAllForms(const std::string& name);
    bool HasSelectedForm() const;
    std::shared_ptr<Form> GetFirstSelectedForm() const;
    bool IsSelectingDots() const;
    std::shared_ptr<Form> GetFormSelectingDots() const;
    // Turns the named arc into a selected line between its two inner control points, carrying its
    // performers over; the new line, or empty when there is no such form.
    std::shared_ptr<Form> ConvertForm(const std::string& name);
    // Every form name of every subset carries this set's number and its subset's index.
    void RenumberForms(int set);
    void AddFormsInRect(const WidgetExpand& rect, FormPod& pod);
    void RemovePerformerFromFormByName(const std::string& formName, const std::string& performerName);
    // The forms (their index as pick name) and, in forms mode, their handles.
    void DrawForms(int renderMode);
    // The primary and secondary focus markers over the focus groups' performers; render mode only.
    void DrawPerformerFocus(int renderMode);

    // Appends this set's object to the drill's "setData" array.
    void EmitJsonRapid(zeq::json::Value& array, int setIndex, zeq::json::Allocator& allocator) const;
    // Sizes the subsets from the "subsets" array (one subset per element) and reads "tempo".
    void ImportJsonRapid(const zeq::json::Value& object);

    // The archive record: Save writes it, Load reads it.
    ZEQ_ARCHIVE_RECORD()

private:
    int currentSubset = 0;
    int savedSubset = 0;
    std::vector<Subset*> _subsetList;
    float tempo = kDefaultTempo;
};

BOOST_CLASS_VERSION(DrillSet, 1)
BOOST_CLASS_TRACKING(DrillSet, boost::serialization::track_never)
ZEQ_ARCHIVE_CREATED_AS(DrillSet, DrillSet)
