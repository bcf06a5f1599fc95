// One stretch of a set's move and one page of the print layout: its counts, halt flag, rehearsal
// mark, musical measures, notes, focus, text boxes, arrows, forms and performer groups.
#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "drill/DrillTextCtrlObj.h"
#include "drill/Groups.h"
#include "drill/PerformerFocus.h"
#include "forms/Form.h"
#include "foundation/Json.h"
#include "foundation/VECTOR2.h"
#include "platform/ArchiveKit.h"
#include "platform/CreatedByArchive.h"

class Bezier;
class FormPod;

class Subset
{
public:
    static constexpr int kDefaultCounts = 8;
    static constexpr unsigned int kClassVersion = 7;

    Subset();
    ~Subset();
    Subset(const Subset&) = delete;
    Subset& operator=(const Subset&) = delete;

    int GetCounts() const { return counts; }
    void SetCounts(int value) { counts = value; }

    bool IsHalt() const { return isHalt; }
    void SetIsHalt(bool value) { isHalt = value; }
    bool HasRehearsalMark() const { return rehearsalMark; }
    void SetRehearsalMark(bool value) { rehearsalMark = value; }
    std::optional<wxString> GetRehearsalMarkOverride() const { return rehearsalMarkOverride; }
    void SetRehearsalMarkOverride(const std::optional<wxString>& value) { rehearsalMarkOverride = value; }
    wxString GetMusicalMeasures() const { return musicalMeasures; }
    void SetMusicalMeasures(const wxString& value) { musicalMeasures = value; }
    const wxString& GetNotes() const { return notes; }
    void SetNotes(const wxString& value) { notes = value; }

    wxRealPoint GetPrintUserScale() const { return printUserScale; }
    void SetPrintUserScale(const wxRealPoint& value) { printUserScale = value; }
    VECTOR2 GetPrintOrigin() const { return printOrigin; }
    void SetPrintOrigin(const VECTOR2& value) { printOrigin = value; }

    PerformerFocus& GetPerformerFocus() { return performerFocus; }
    const PerformerFocus& GetPerformerFocus() const { return performerFocus; }

    using TextCtrlList = std::list<DrillTextCtrlObj>;
    TextCtrlList& GetTextCtrlList() { return textCtrls; }
    const TextCtrlList& GetTextCtrlList() const { return textCtrls; }
    // Appends a copy and returns the stored box.
    DrillTextCtrlObj& AddTextCtrl(const DrillTextCtrlObj& box);
    // Erases the first box with that id; true when one was erased.
    bool RemoveTextCtrl(int id);
    // The first box with that id, or null.
    DrillTextCtrlObj* GetTextCtrl(int id);

    FormList& GetForms() { return forms; }
    const FormList& GetForms() const { return forms; }
    std::shared_ptr<Form> GetFormByName(const std::string& name) const;
    // Adds to the pod every form whose own bounds overlap the rectangle (touching counts).
    void AddFormsInRect(const WidgetExpand& rect, FormPod& pod) const;
    // Erases, from the last to the first, every form that holds no performer.
    void RemoveEmptyForms();
    // Renames every form "Form n Set s Subset ss", keeping its own number n.
    void RenumberForms(int set, int subset);
    void DeleteForms();
    void DeleteArrowList();

    std::vector<std::shared_ptr<Bezier>>& GetPrintArrows() { return printArrows; }
    const std::vector<std::shared_ptr<Bezier>>& GetPrintArrows() const { return printArrows; }

    Groups& GetPerformerGroups() { return performerGroups; }
    const Groups& GetPerformerGroups() const { return performerGroups; }
    // Adds the roster's performers of those names to the group of that name; a name the roster
    // does not know is logged and left out.
    void ReinstateGroups(const std::vector<std::string>& names, const std::string& groupName);

    // Deep copy for the subset-change undo; the rehearsal-mark override stays as it is.
    void CopyFrom(const Subset& other);

    // Appends this subset's object to the set's "subsets" array.
    void EmitJsonRapid(zeq::json::Value& array, int subsetIndex, zeq::json::Allocator& allocator) const;
    // Reads everything but the counts; the result is that of reading "performerGroups".
    bool ImportJsonRapid(const zeq::json::Value& object);

    // The archive record: Save writes it, Load reads it.
    ZEQ_ARCHIVE_RECORD()

private:
    template <class Archive>
    void SaveGroups(Archive& ar) const;
    template <class Archive>
    void LoadGroups(Archive& ar, unsigned int version);
    template <class Archive>
    void SaveArrows(Archive& ar) const;
    template <class Archive>
    void LoadArrows(Archive& ar, unsigned int version);
    template <class Archive>
    void SaveForms(Archive& ar, unsigned int version) const;
    template <class Archive>
    void SaveTextCtrls(Archive& ar) const;
    template <class Archive>
    void LoadTextCtrls(Archive& ar);
    // Every box gets a new id of the running program.
    void prv_RenumberTextCtrls();
    template <class Archive>
    void LoadForms(Archive& ar, unsigned int version);

    bool isHalt = false;
    bool rehearsalMark = false;
    std::optional<wxString> rehearsalMarkOverride;
    wxString musicalMeasures;
    wxString notes;
    TextCtrlList textCtrls;
    FormList forms;
    std::vector<std::shared_ptr<Bezier>> printArrows;
    PerformerFocus performerFocus;
    int counts = kDefaultCounts;
    wxRealPoint printUserScale {0.1, 0.1};
    VECTOR2 printOrigin;
    Groups performerGroups {true};
};

BOOST_CLASS_VERSION(Subset, Subset::kClassVersion)
BOOST_CLASS_TRACKING(Subset, boost::serialization::track_never)
ZEQ_ARCHIVE_CREATED_AS(Subset, Subset)
