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

    void RebuildGeometry() override;
    void TrimEmptyDots() override;
    void Draw(int glMode, bool formsMode) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    void FindDots() override;
    void AdjustPerformerLabels(bool all) override;
    void AddToExtents(BoundingExtents& extents) override;
    // The dots the clone path gives.
    int GetNumDots() override { return Form::GetNumDots(); }
    void DragPickedPoint(double x, double y, int count, const int* names) override;
    void ClickPickedPoint(int count, const int* names) override;
    void UpdateWidgets(bool recentre) override;
    void Rotate(double angle) override;
    void DragRotateWidget(const VECTOR3& point, int handle) override;
    void AddFirstDot(const VECTOR3& position) override;

    // Rebuilds the clone path from the source path; false, changing nothing, without source nodes.
    bool BuildClones();
    void AddSourcePoint(const VECTOR3& p);
    void Rebuild();
    void SetNumClones(int n);
    void SetOffset(int axis, int divisions);
    void SetOffsets(int x, int y);
    void SetRotationalOffset(float degrees);
    void SetPivot(const VECTOR3& p);
    void FinishSettingPoints();
    void SetPathColour(const VECTOR4& colour);
    void BuildSourceFromPoints(int nodeCount, const std::vector<VECTOR3*>& points);
    void MoveClonePath(const VECTOR3& delta);
    bool SplitCloneSegment(int segment);
    void CopyValuesFrom(const FormClone& other);

    std::shared_ptr<Bezier> GetSourcePath() const { return sourcePath; }
    std::shared_ptr<Bezier> GetClonePath() const { return clonePath; }
    const VECTOR2& GetPivot() const { return pivot; }
    int GetNumClones() const { return numClones; }
    int GetOffset(int axis) const { return offset[axis & 1]; }
    float GetRotationalOffset() const { return rotationalOffset; }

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
    float prv_RestingAlpha() const override { return 1.0f; }
    void prv_PlaceGroup(Group* group) override;
    void prv_ApplyStateToPath();
    bool prv_Holds(int i) const;

    ZEQ_ARCHIVE_MEMBERS()
};

BOOST_CLASS_VERSION(FormClone, 1)
BOOST_CLASS_TRACKING(FormClone, boost::serialization::track_never)
