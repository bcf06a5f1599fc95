// The clone form: copies of a clicked series of points (the source path), each copy shifted by a
// fixed offset and turned by a fixed angle about a pivot, laid one after the other along a single
// clone path whose nodes are the form's dots.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "forms/FormOutline.h"
#include "foundation/Bezier.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR4.h"

class FormClone : public FormKind<FormClone>
{
public:
    static constexpr int kPickSource = 0;
    static constexpr int kPickPivot = 2;
    static constexpr int kPickClonePath = 3;
    static constexpr int kToolId = 815;
    // Bounds for values typed in or read from files.
    static constexpr int kMaxClones = 1000;

    FormClone();
    ~FormClone() override;
    void CopyValuesFrom(const FormClone& other);

    // ---- the source path and its copies
    std::shared_ptr<Bezier> GetSourcePath() const { return sourcePath; }
    std::shared_ptr<Bezier> GetClonePath() const { return clonePath; }
    void AddSourcePoint(const VECTOR3& p);
    void BuildSourceFromPoints(int nodeCount, const std::vector<VECTOR3*>& points);
    void FinishSettingPoints();
    // Rebuilds the clone path from the source path; false, changing nothing, without source nodes.
    bool BuildClones();
    void Rebuild();
    void RebuildGeometry() override;
    void SetNumClones(int n);
    int GetNumClones() const { return numClones; }
    void SetOffset(int axis, int divisions);
    void SetOffsets(int x, int y);
    int GetOffset(int axis) const { return offset[axis & 1]; }
    void SetRotationalOffset(float degrees);
    float GetRotationalOffset() const { return rotationalOffset; }
    void SetPivot(const VECTOR3& p);
    const VECTOR2& GetPivot() const { return pivot; }
    void MoveClonePath(const VECTOR3& delta);
    bool SplitCloneSegment(int segment);
    // 101 samples of the clone path, from its end to its start.
    void AddToExtents(BoundingExtents& extents) override;
    void Rotate(double angle) override;
    void DragRotateWidget(const VECTOR3& point, int handle) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    // A clone form is not flipped.
    void Flip(int, const VECTOR3*) override {}
    // A click on the source path's parts, at the point where the mouse went down.
    void ClickPickedPoint(int count, const int* names) override;
    void Draw(int glMode, bool formsMode) override;

    // ---- the dots: the clone path's nodes
    void FindDots() override;
    void AddFirstDot(const VECTOR3& position) override;
    int GetNumDots() override { return Form::GetNumDots(); }
    void TrimEmptyDots() override;
    void AdjustPerformerLabels(bool all) override;

    // The field's minor grid spacing in feet per axis; the field view's by default. Tests put in
    // their own.
    using GridSpacingFunction = std::function<float(int axis)>;
    static void SetGridSpacingFunction(GridSpacingFunction spacing);

private:
    std::shared_ptr<Bezier> sourcePath;
    std::shared_ptr<Bezier> clonePath;
    VECTOR2 pivot;
    int numClones = 1;
    int offset[2] = {8, 0};
    float rotationalOffset = 0.0f;

    Bezier* prv_OutlinePath() const override { return clonePath.get(); }
    bool prv_RecentreResetsAngle() const override { return true; }
    float prv_RestingAlpha() const override { return 1.0f; }
    void prv_DragPicked(int name, const VECTOR3& raw, const VECTOR3& snapped, int count, const int* names) override;
    void prv_PlaceGroup(Group* group) override;
    void prv_ApplyStateToPath();
    bool prv_Holds(int i) const;

    ZEQ_ARCHIVE_MEMBERS()
};

BOOST_CLASS_VERSION(FormClone, 1)
BOOST_CLASS_TRACKING(FormClone, boost::serialization::track_never)
