// The base of the form kinds (curve, line, circle, block, arc, clone): a shape laid on the field
// for one subset of one set, carrying an ordered list of dots that performers stand on. The base
// owns the dots, the name, the draw state, the label flags, the rotate and expand handles, the
// insert range and the last selection; it binds performers to dots and moves them onto the dots.
// Forms are always owned through shared pointers: dots hold a weak pointer to their form.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "drill/GroupableObject.h"
#include "forms/WidgetExpand.h"
#include "forms/WidgetRotate.h"
#include "foundation/Json.h"
#include "foundation/PickNames.h"
#include "foundation/VECTOR3.h"
#include "foundation/VECTOR4.h"
#include "platform/ArchiveFwd.h"
#include "platform/ArchiveKit.h"

namespace boost::archive
{
class text_oarchive;
} // namespace boost::archive

class BoundingExtents;
class Dot;
class Group;
class Performer;
class PerformerGroup;

class Form : public GroupableObject, public std::enable_shared_from_this<Form>
{
public:
    using OArchive = boost::archive::text_oarchive;
    using IArchive = zeq::archive::IArchive;

    // Kinds; a form tool's id is the kind plus 310.
    static constexpr int kKindBezier = 500;
    static constexpr int kKindLine = 501;
    static constexpr int kKindCircle = 502;
    static constexpr int kKindBlock = 503;
    static constexpr int kKindArc = 504;
    static constexpr int kKindClone = 505;
    static constexpr int kToolIdOffset = 310;
    // Draw states.
    static constexpr int kStateHover = 530;
    static constexpr int kStateSelected = 531;
    static constexpr int kStateNormal = 532;
    // Lock ids of the kinds' SetLock.
    static constexpr int kLockNumDots = 539;
    static constexpr int kLockLength = 540;
    static constexpr int kLockInterval = 541;
    // Pick names of the handles.
    static constexpr int kPickRotateWidget = zeq::pick_name::kRotateWidget;
    static constexpr int kPickExpandWidget = zeq::pick_name::kExpandWidget;
    // One pace in field units.
    static constexpr float kPace = 0.1875f;
    // Bounds that keep a form read from a file or edited to extremes within reach: no form holds
    // more dots (a block over a whole field with its end zones at a 1-pace interval holds about
    // 16,300), no interval is finer.
    static constexpr int kMaxDots = 20000;
    // A dot count worked out from a length: the minimum below it (or for no number), at most
    // kMaxDots, otherwise the count without its fraction.
    static int ClampDotCount(double n, int minimum)
    {
        if (!(n >= static_cast<double>(minimum)))
            return minimum;
        if (n >= static_cast<double>(kMaxDots))
            return kMaxDots;
        return static_cast<int>(n);
    }
    static constexpr float kMinInterval = 0.1f;

    explicit Form(int kind);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    // Deletes the dots, telling their performers when this form is their live holder.
    ~Form() override;

    // ---- virtual operations, in slot order
    // Records the new name on every performer of the form; a different name makes the form the
    // live holder of its performers again.
    void SetName(std::string name) override;
    virtual void RebuildGeometry();
    // Chooses the run of dots that takes count performers near the point; returns the nearest dot.
    virtual VECTOR3 FindInsertRange(VECTOR3& out, const VECTOR3& point, int count);
    virtual void TrimEmptyDots();
    virtual void Draw(int glMode, bool formsMode) = 0;
    virtual void DrawWidgets(int glMode) = 0;
    virtual void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator);
    virtual void ImportJsonRapid(const zeq::json::Value& object);
    virtual void DragExpandWidget(const VECTOR3& point, int handle);
    virtual void FindDots() = 0;
    virtual void AdjustPerformerLabels(bool all);
    virtual void Flip(int axis, const VECTOR3* centre);
    virtual void AddToExtents(BoundingExtents& extents) = 0;
    virtual std::shared_ptr<Form> Clone() = 0;
    virtual int GetNumDots();
    virtual void InsertGroup(Group* group);
    virtual void DragPickedPoint(double x, double y, int count, const int* names) = 0;
    virtual void MouseEnter(int, void*);
    virtual void MouseLeave(int);
    virtual void ClickPickedPoint(int count, const int* names);
    virtual void UpdateWidgets(bool recentre);
    virtual void Rotate(double angle) = 0;
    virtual void DragRotateWidget(const VECTOR3& point, int handle);
    virtual void SaveThisForm(OArchive& ar) = 0;
    virtual void BeginDotSelection();
    virtual void EndDotSelection();
    virtual void Select(bool activateTool);
    virtual void Highlight();
    virtual void Deselect();
    virtual Form& CopyFrom(const Form& other);
    virtual void AddFirstDot(const VECTOR3& position);

    // The holder's call: the holder's class version is not part of a form's record.
    void SaveThisForm(OArchive& ar, unsigned int) { SaveThisForm(ar); }

    // ---- factories
    static std::shared_ptr<Form> CreateLineForm();
    // Reads the kind id and the kind's record; none, with an error message, for an unknown kind.
    static std::shared_ptr<Form> LoadThisForm(IArchive& ar);
    static std::shared_ptr<Form> LoadThisForm(IArchive& ar, unsigned int) { return LoadThisForm(ar); }
    // Creates the kind named by "type" and reads it; none, with an error message, for a missing or
    // unknown type.
    static std::shared_ptr<Form> ImportThisFormRapid(const zeq::json::Value& object);

    // Reads "Form n Set s Subset ss" (or "BullPen n Set s Subset ss"); false, and the outputs
    // untouched, for any other name. Any output may be null.
    static bool ParseFormName(const std::string& name, int* set, int* subset, int* formNumber);
    // The form's own number: the number after the first word of its name; 0 when there is none.
    static int NumberOfName(const std::string& name);

    // ---- dots
    void DeleteAllDots(bool notify);
    void DrawDots(int glMode);
    VECTOR3 FindNearestDot(VECTOR3& out, const VECTOR3& point, int* index);
    VECTOR3 FindNearestEmptyDot(VECTOR3& out, const VECTOR3& point);
    void MoveAllPerformers();
    void AdjustLabelsIfEnabled();
    void SetDotsParentForm();
    int GetDotCount() const { return static_cast<int>(_dotList.size()); }
    // Dot i, or null outside the list.
    Dot* GetDot(int i) const;
    const std::vector<Dot*>& GetDots() const { return _dotList; }

    // ---- performers on the form
    int GetDotIndexOfPerformer(const std::string& performerId);
    int GetNumPerformers();
    // A new group, owned by the caller, named after the form, with the performers in dot order.
    PerformerGroup* CreatePerformerGroup();
    bool PlacePerformerOnDot(const std::string& performerId, int dot);
    void RemoveAllPerformers(bool notify);
    void RemoveAllPerformersExceptGroup(Group* group, bool notify);
    void RemovePerformerByName(const std::string& performerId);
    bool SwapPerformerOnDot(const std::shared_ptr<Performer>& a, const std::shared_ptr<Performer>& b);
    void ReverseAll();
    void ReverseLastSelection();
    void SlideOrder(int offset);

    // ---- moving, expanding and turning the whole form
    void MoveBy(const VECTOR3& offset);
    void ApplyExpand(const WidgetExpand& box, const VECTOR3& point, int handle);
    void ApplyWidgetDrag(const WidgetRotate& shared, const VECTOR3& point, int handle, double angle);
    void SetRotateCentre(const VECTOR3& point);
    void SetRotateAngle(float angle);

    // ---- plain accessors
    int GetKind() const { return _kind; }
    int GetState() const { return _drawState; }
    bool IsSelected() const { return _drawState == kStateSelected; }
    bool IsSelectingDots() const { return _selectingDots; }
    bool HasLastSelection() const { return _hasLastSelection; }
    void SetHasLastSelection(bool on) { _hasLastSelection = on; }
    const std::vector<int>& GetLastSelection() const { return _lastSelection; }
    bool GetLabelSide() const { return _labelSide1; }
    void SetLabelSide(bool side1) { _labelSide1 = side1; }
    bool GetLabelAlternate() const { return _labelAlternate; }
    void SetLabelAlternate(bool on) { _labelAlternate = on; }
    bool GetNotifyPerformerOnDelete() const { return notifyPerformerOnDelete; }
    void SetNotifyPerformerOnDelete(bool on) { notifyPerformerOnDelete = on; }
    int GetInsertFirst() const { return _insertFirst; }
    int GetInsertLast() const { return _insertLast; }
    void SetInsertRange(int first, int last)
    {
        _insertFirst = first;
        _insertLast = last;
    }
    WidgetRotate& GetRotateWidget() { return _rotateWidget; }
    WidgetExpand& GetExpandWidget() { return _expandWidget; }

    // The grid snap of field points; the field view's by default. Tests put in their own.
    using SnapFunction = std::function<VECTOR3(const VECTOR3&)>;
    static void SetSnapFunction(SnapFunction snap);
    static VECTOR3 SnapPoint(const VECTOR3& point);

protected:
    std::vector<Dot*> _dotList;
    WidgetRotate _rotateWidget;
    WidgetExpand _expandWidget;
    std::vector<int> _lastSelection;
    int _insertFirst = 0;
    int _insertLast = 0;
    int _drawState = kStateNormal;
    bool _labelSide1 = true;
    bool _labelAlternate = false;
    bool notifyPerformerOnDelete = true;
    int _kind;
    bool _selectingDots = false;
    bool _hasLastSelection = false;

    // A new empty dot of this form at the point.
    Dot* prv_NewDot(const VECTOR3& point);
    // Removes and deletes the dots from index count on.
    void prv_TruncateDots(std::size_t count);
    // The shared group insertion of the arc, block and curve forms: fills or inserts the members on
    // the insert range and records the dots used. The kinds run their closing steps after it.
    void prv_PlaceGroupOnRange(Group* group);
    // The shared insert-range search of the arc, block and curve forms.
    VECTOR3 prv_FindInsertRangeOnDots(VECTOR3& out, const VECTOR3& point, int count);
    // While dots are chosen: the range's colour and width and, in the render pass, the line from
    // the first to the last dot of the insert range at height z (added to the dots' own when
    // onDots).
    void prv_DrawInsertRangeLine(int glMode, float z, bool onDots);
    // The colour of dot i: blue inside the insert range while dots are chosen, dot 0 magenta, the
    // others black on a selected form and white otherwise. rangeFirst: the range's blue wins over
    // dot 0's magenta.
    void prv_SetDotColour(int i, bool inRange, bool rangeFirst);
    // The current tool's id and the form tool's notifications; nothing while no tool exists.
    static int prv_CurrentToolId();
    void prv_ActivateFormTool();
    void prv_NotifyToolDeselected();
    // Adds "tremolan" members to the object's "tremolan" object, created when missing.
    static zeq::json::Value& prv_TremolanObject(zeq::json::Value& object, zeq::json::Allocator& allocator);

private:
    ZEQ_ARCHIVE_MEMBERS()
};

BOOST_CLASS_VERSION(Form, 4)
BOOST_CLASS_TRACKING(Form, boost::serialization::track_never)

using FormList = std::vector<std::shared_ptr<Form>>;
