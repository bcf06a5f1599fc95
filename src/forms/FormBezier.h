// The curve form: its dots lie along a free path of nodes joined by straight or curved segments,
// spaced evenly by distance along the path at the form's interval in paces. Edits of the path keep
// either the interval or the number of dots, as the interval lock says.
#pragma once

#include <memory>
#include <vector>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/split_member.hpp>

#include "forms/Form.h"
#include "foundation/VECTOR4.h"

class Bezier;

class FormBezier : public Form
{
public:
    explicit FormBezier(float interval);
    ~FormBezier() override;

    void RebuildGeometry() override;
    VECTOR3 FindInsertRange(VECTOR3& out, const VECTOR3& point, int count) override;
    void TrimEmptyDots() override;
    void Draw(int glMode, bool showHandles) override;
    void DrawWidgets(int glMode) override;
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) override;
    void ImportJsonRapid(const zeq::json::Value& object) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    void FindDots() override;
    void AdjustPerformerLabels(bool all) override;
    void Flip(int axis, const VECTOR3* centre) override;
    void AddToExtents(BoundingExtents& extents) override;
    std::shared_ptr<Form> Clone() override;
    int GetNumDots() override { return _numDots; }
    void InsertGroup(Group* group) override;
    void DragPickedPoint(double x, double y, int count, const int* names) override;
    void MouseEnter(int, void*) override;
    void MouseLeave(int) override;
    void ClickPickedPoint(int count, const int* names) override;
    void UpdateWidgets(bool recentre) override;
    void Rotate(double angle) override;
    void DragRotateWidget(const VECTOR3& point, int handle) override;
    void SaveThisForm(OArchive& ar) override;
    void BeginDotSelection() override;
    void EndDotSelection() override;
    void Select(bool activateTool) override;
    void Highlight() override;
    void Deselect() override;
    Form& CopyFrom(const Form& other) override;
    void AddFirstDot(const VECTOR3& position) override;

    std::shared_ptr<Bezier> GetPath() const { return _path; }
    void AddNode(const VECTOR3& point);
    void SetCreating(bool on) { _creating = on; }
    bool IsCreating() const { return _creating; }
    void EndCreating();
    void SetNumDots(int n);
    void SetInterval(float paces);
    float GetInterval() const { return _interval; }
    void SetLock(int which, bool on);
    bool IsNumDotsLocked() const { return _numDotsLocked; }
    bool IsIntervalLocked() const { return _intervalLocked; }
    bool SplitSegment(int segment);
    void SetPathColour(const VECTOR4& colour);

private:
    std::shared_ptr<Bezier> _path;
    int _numDots = 10;
    float _interval;
    bool _intervalLocked = true;
    bool _creating = false;
    bool _numDotsLocked = false;

    void prv_SetLook(const VECTOR4& colour, float width) override;
    // Node positions, each followed by the handles of a curved segment that starts there.
    std::vector<VECTOR3*> prv_EditablePoints();
    void prv_Recalculate();

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(FormBezier, 2)
BOOST_CLASS_TRACKING(FormBezier, boost::serialization::track_never)
