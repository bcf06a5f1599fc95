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
    void CopyValuesFrom(const FormBezier& other);

    // ---- the path
    std::shared_ptr<Bezier> GetPath() const { return _path; }
    void AddNode(const VECTOR3& point);
    void SetCreating(bool on) { _creating = on; }
    bool IsCreating() const { return _creating; }
    void EndCreating();
    bool SplitSegment(int segment);
    void RebuildGeometry() override;
    // 101 samples along the path (its nodes while it has fewer than two).
    void AddToExtents(BoundingExtents& extents) override;
    void Rotate(double angle) override;
    void DragRotateWidget(const VECTOR3& point, int handle) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    void Draw(int glMode, bool showHandles) override;

    // ---- the dots, spaced evenly along the path
    void FindDots() override;
    void SetNumDots(int n) override;
    void SetInterval(float paces) override;
    void AdjustPerformerLabels(bool all) override;

    // ---- JSON: the base members, the interval, the dot count and the path
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) override;
    void ImportJsonRapid(const zeq::json::Value& object) override;

private:
    std::shared_ptr<Bezier> _path;
    bool _creating = false;

    Bezier* prv_OutlinePath() const override { return _path.get(); }
    bool prv_RecentreResetsAngle() const override { return true; }
    void prv_Mirror(int axis, const VECTOR3* centre) override;
    void prv_DragPicked(int name, const VECTOR3& raw, const VECTOR3& snapped, int count, const int* names) override;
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
