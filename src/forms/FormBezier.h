// The curve form: its dots lie along a free path of nodes joined by straight or curved segments,
// spaced evenly by distance along the path at the form's interval in paces. Edits of the path keep
// either the interval or the number of dots, as the interval lock says.
#pragma once

#include <memory>
#include <vector>

#include <boost/serialization/base_object.hpp>

#include "forms/FormOutline.h"
#include "foundation/VECTOR4.h"

class Bezier;

class FormBezier : public FormKind<FormBezier>
{
public:
    explicit FormBezier(float interval = 3.0f);
    ~FormBezier() override;

    void RebuildGeometry() override;
    void TrimEmptyDots() override;
    void Draw(int glMode, bool showHandles) override;
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) override;
    void ImportJsonRapid(const zeq::json::Value& object) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    void FindDots() override;
    void AdjustPerformerLabels(bool all) override;
    void Flip(int axis, const VECTOR3* centre) override;
    void AddToExtents(BoundingExtents& extents) override;
    void DragPickedPoint(double x, double y, int count, const int* names) override;
    void UpdateWidgets(bool recentre) override;
    void Rotate(double angle) override;
    void DragRotateWidget(const VECTOR3& point, int handle) override;
    void AddFirstDot(const VECTOR3& position) override;

    std::shared_ptr<Bezier> GetPath() const { return _path; }
    void AddNode(const VECTOR3& point);
    void SetCreating(bool on) { _creating = on; }
    bool IsCreating() const { return _creating; }
    void EndCreating();
    void SetNumDots(int n) override;
    void SetInterval(float paces);
    bool SplitSegment(int segment);
    void SetPathColour(const VECTOR4& colour);
    void CopyValuesFrom(const FormBezier& other);

private:
    std::shared_ptr<Bezier> _path;
    bool _creating = false;

    Bezier* prv_OutlinePath() const override { return _path.get(); }
    bool prv_ShowsExpandWidget() const override { return !_creating; }
    void prv_UnknownLock(int which) override;
    void prv_ReadInterval(double interval) override;
    int prv_MinDots() const override { return 1; }
    // The path's shape after its points moved: recalculated, the dots placed and followed.
    void prv_Recalculate();
    void prv_Refit();

    ZEQ_ARCHIVE_MEMBERS()
};

BOOST_CLASS_VERSION(FormBezier, 2)
BOOST_CLASS_TRACKING(FormBezier, boost::serialization::track_never)
