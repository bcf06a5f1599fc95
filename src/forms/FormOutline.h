// The base of the six outline kinds (line, circle, arc, curve, block, clone): what they share
// beyond the form base. It keeps the kind's locks and the outline's look, answers the mouse and the
// selection with the kinds' common looks, writes and reads the "type" and the lock flags of the
// kind's JSON, and offers the kinds the pieces they repeat: their points and interval in JSON, the
// handles fitted around them, their flips, the labels of their performers, the point handles drawn
// when selected. FormKind<Kind> adds what needs the kind's own type: copies, clones and its record.
#pragma once

#include <functional>
#include <utility>
#include <memory>
#include <vector>

#include "forms/Form.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR4.h"

class Bezier;

class FormOutline : public Form
{
public:
    // The locks a kind keeps: none, the dot count and the interval, or those and the length.
    enum class Locks
    {
        kNone,
        kCountAndInterval,
        kAll
    };

    FormOutline(int kind, Locks locks);

    // The JSON "type" of a kind ("line", "circle", "arc", "bezier", "block", "clone"); empty for
    // any other id.
    static const char* TypeName(int kind);
    // A new empty form of the kind, or null for an unknown kind.
    static std::shared_ptr<FormOutline> Create(int kind);

    VECTOR3 FindInsertRange(VECTOR3& out, const VECTOR3& point, int count) override;
    // The base's insertion with the dot count locked and the interval free, the kind's placing of
    // the members (by default on the insert range) and the kind's closing steps.
    void InsertGroup(Group* group) override;
    void DrawWidgets(int glMode) override;
    // Fits the expand handle around the form's extents and, when recentre, puts the rotate
    // handle's centre at their centre.
    void UpdateWidgets(bool recentre) override;
    // A drag of a picked part (names[2] names it, names[3] a handle): the kind's prv_DragPicked with
    // the field point and the point snapped to the grid.
    void DragPickedPoint(double x, double y, int count, const int* names) override;
    // Turns the kind's points with the rotate handle, or drags them with it.
    void Rotate(double angle) override;
    void DragRotateWidget(const VECTOR3& point, int handle) override;
    // Mirrors the form (prv_Mirror) on axis 0 or 1, then places the dots, performers, labels and
    // handles again.
    void Flip(int axis, const VECTOR3* centre) override;
    // The kind's points, else the nodes of its path.
    void AddToExtents(BoundingExtents& extents) override;
    // The first dot of an empty form: on the kind's first point, else on its path's first node.
    void AddFirstDot(const VECTOR3& position) override;
    // Drops the empty dots; the count follows and the performers move.
    void TrimEmptyDots() override;
    // The base members, "type", and the kind's locks in the "tremolan" object.
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) override;
    void ImportJsonRapid(const zeq::json::Value& object) override;
    void MouseEnter(int, void*) override;
    void MouseLeave(int) override;
    // A click on the outline path's parts, at the field point under the mouse.
    void ClickPickedPoint(int count, const int* names) override;
    void BeginDotSelection() override;
    void EndDotSelection() override;
    void Select(bool activateTool) override;
    void Highlight() override;
    void Deselect() override;

    // Reads the kind's archive record after its kind id; false when it cannot be read.
    virtual bool LoadRecord(IArchive& ar) = 0;
    // The kinds that keep a dot count and an interval set them, each refitting the other; the
    // others ignore them.
    virtual void SetNumDots(int) {}
    virtual void SetInterval(float) {}
    // The colour of the kind's path, for kinds that draw one.
    void SetPathColour(const VECTOR4& colour);

    // 539 the dot count, 540 the length, 541 the interval, as far as the kind keeps them; any other
    // id changes nothing (each kind reports it in its own way).
    void SetLock(int which, bool on);
    bool IsNumDotsLocked() const { return _numDotsLocked; }
    bool IsIntervalLocked() const { return _intervalLocked; }
    bool IsLengthLocked() const { return _lengthLocked; }
    // The spacing of the dots in paces, and how many the form keeps.
    float GetInterval() const { return _interval; }
    int GetNumDots() override { return _numDots; }
    const VECTOR4& GetColour() const { return _colour; }
    // Whether the dot lies in the insert range; a range whose first index is not below its last
    // wraps past the last dot.
    bool IsDotInInsertRange(int dot) const;
    float GetLineWidth() const { return _lineWidth; }

protected:
    bool _numDotsLocked = false;
    bool _intervalLocked = true;
    bool _lengthLocked = false;
    VECTOR4 _colour{1.0f, 1.0f, 1.0f, 1.0f};
    float _lineWidth = 1.0f;
    float _interval = 3.0f;
    int _numDots = 0;

    // The path a kind draws as its outline (curve, block, clone); null for the kinds that draw
    // their own. The look and the draw state go to it.
    virtual Bezier* prv_OutlinePath() const { return nullptr; }
    // The kind's own points (line ends, circle centre and radius point, arc points) and how many;
    // none for the path kinds.
    virtual const VECTOR2* prv_Points(int& count) const
    {
        count = 0;
        return nullptr;
    }
    VECTOR2* prv_Points(int& count) { return const_cast<VECTOR2*>(std::as_const(*this).prv_Points(count)); }
    // The kind's answer to a drag of the part called name.
    virtual void prv_DragPicked(int name, const VECTOR3& raw, const VECTOR3& snapped, int count, const int* names) = 0;
    // Drags a node of the path to the snapped point or a handle to the raw one and fits the
    // handles again; false for a name that is neither.
    bool prv_DragPathPart(Bezier& path, int name, int count, const int* names, const VECTOR3& raw,
                          const VECTOR3& snapped);
    // What a flip changes: by default the kind's points, mirrored about the centre.
    virtual void prv_Mirror(int axis, const VECTOR3* centre);
    // Splits a segment of the path and places the dots and performers again; false when the
    // segment cannot be split.
    bool prv_SplitPathSegment(Bezier& path, int segment);
    // The outline's colour and width: the path's, else the kind's own.
    void prv_SetLook(const VECTOR4& colour, float width);
    // The path's draw state (hover, selected or normal).
    void prv_SetOutlineState(int state);
    // The opacity of the outline at rest (deselected, or the pointer gone).
    virtual float prv_RestingAlpha() const { return 0.5f; }
    // Whether putting the rotate handle back on the form's centre also turns it back to 0.
    virtual bool prv_RecentreResetsAngle() const { return false; }
    // Whether the expand handle is drawn while the form is selected.
    virtual bool prv_ShowsExpandWidget() const { return true; }
    // What a kind does with a lock id it does not keep.
    virtual void prv_UnknownLock(int) {}

    // Takes a finite "interval" read from JSON; the kinds that refuse some values override it.
    virtual void prv_ReadInterval(double interval) { _interval = static_cast<float>(interval); }
    // The fewest dots a kind keeps.
    virtual int prv_MinDots() const { return 0; }

    // Takes over another form's points, locks, look, interval and dot count, then the base's copy.
    void prv_CopyOutlineFrom(const FormOutline& other);

    // The kind's points (as the array "points", when it has any), "interval" and "numDots".
    void prv_EmitSpacingJson(zeq::json::Value& object, zeq::json::Allocator& allocator, const VECTOR2* points,
                             int count) const;
    // Reads them back: count points when "points" holds that many, a finite interval through
    // prv_ReadInterval, the dot count within the kind's range. True when the points were read.
    bool prv_ImportSpacingJson(const zeq::json::Value& object, VECTOR2* points, int count);
    // "numDots" alone, kept within the kind's range.
    void prv_ImportNumDotsJson(const zeq::json::Value& object);

    // Runs an operation of the handles on the points (as field points at height 0) and writes the
    // results back.
    static void prv_TransformPoints(VECTOR2* points, int count, const std::function<void(std::vector<VECTOR3*>*)>& apply);
    // The centre a flip mirrors about: the given one, else the centre of the form's extents.
    VECTOR3 prv_FlipCentre(const VECTOR3* centre);
    // Places the expand handle on the corners of the extents and, when given, the rotate handle's
    // centre.
    void prv_FitWidgets(const BoundingExtents& extents, const VECTOR3* rotateCentre);
    // Re-places the dots after the form changed, as the locks say: the count kept and the interval
    // refitted, or the interval kept and the count refitted.
    void prv_RefitByLocks();
    // Drags the expand handle names[3] to the snapped point; false for another name or no handle.
    bool prv_DragExpandHandle(int name, int count, const int* names, const VECTOR3& snapped);
    // Sends a drag of the rotate handle on (names[3]) to DragRotateWidget: the snapped point for its
    // centre, the raw one for turning.
    void prv_DragRotateHandle(const VECTOR3& raw, const VECTOR3& snapped, int handle);
    // Labels the performers of the form (only the selected ones unless all): dot i's label points
    // along angleOf(i) turned to the form's label side, at the given length.
    void prv_SetLabels(bool all, float length, const std::function<double(int)>& angleOf);
    // The marbles of the points first..last while the form is selected, at height z; in the
    // selection pass each carries its index as its name.
    void prv_DrawPointHandles(int glMode, const VECTOR2* points, int first, int last, float z);
    // The outline path with the dots: its nodes while selected and handles, then the dots, then the
    // path under the segment pick name.
    void prv_DrawPath(int glMode, bool handles);

    // The nodes of a path and the handles of its curved segments: the points a turn or a stretch
    // of the path carries.
    static std::vector<VECTOR3*> prv_PathPoints(Bezier& path);
    // A deep copy of a path into target, made first (with the default path when defaultPath) when
    // there is none.
    static void prv_CopyPath(std::shared_ptr<Bezier>& target, const std::shared_ptr<Bezier>& source, bool defaultPath);
    // The path as the JSON object "bezier", and read back from it (made when there is none).
    static void prv_EmitPathJson(zeq::json::Value& object, zeq::json::Allocator& allocator, const std::shared_ptr<Bezier>& path);
    static void prv_ImportPathJson(const zeq::json::Value& object, std::shared_ptr<Bezier>& path);
    // A path in a kind's record: the shared pointer record of the path.
    static void prv_SavePathRecord(OArchive& ar, const std::shared_ptr<Bezier>& path);
    // The path of a record of the given class version: from 2 on a shared pointer record, in 1 a
    // path record in place, in 0 nothing (the path stays).
    static void prv_LoadPathRecord(IArchive& ar, unsigned int version, std::shared_ptr<Bezier>& path);
    // Places a group's members on the form's dots; the insert range by default.
    virtual void prv_PlaceGroup(Group* group) { prv_PlaceGroupOnRange(group); }
    // After the placing: the count follows the dots, the selection ends, the performers move.
    virtual void prv_AfterGroupInsert();

private:
    Locks _locks;
};

// The operations of a form kind that need the kind's own type: copying another form of the kind
// (through the kind's CopyValuesFrom, which ends with prv_CopyOutlineFrom), cloning, and writing
// and reading the kind's record. Defined in FormOutline.cpp for the six kinds.
template <class Kind>
class FormKind : public FormOutline
{
public:
    using FormOutline::FormOutline;
    using Form::SaveThisForm;

    std::shared_ptr<Form> Clone() override;
    Form& CopyFrom(const Form& other) override;
    void SaveThisForm(OArchive& ar) override;
    bool LoadRecord(IArchive& ar) override;
};
