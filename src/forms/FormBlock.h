// The block form: performers standing in a grid that fills a closed outline. The grid's lines are
// one interval apart and its dots the other interval apart along each line (both in paces); it is
// laid out in the block's own frame, from a chosen corner, optionally staggered ("window") and
// serpentine ("alternate").
#pragma once

#include <memory>
#include <vector>

#include <boost/serialization/base_object.hpp>

#include "forms/FormOutline.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR4.h"

class Bezier;

class FormBlock : public FormKind<FormBlock>
{
public:
    static constexpr int kCornerLeft = 4;
    static constexpr int kCornerRight = 5;
    static constexpr int kCornerBottom = 2;
    static constexpr int kCornerTop = 3;
    // No grid has more lines, or more dots along a line, than this.
    static constexpr int kMaxGridSteps = 10000;

    explicit FormBlock(float interval = 3.0f);
    ~FormBlock() override;
    void CopyValuesFrom(const FormBlock& other);

    // ---- the outline
    std::shared_ptr<Bezier> GetOutline() const { return _outline; }
    void AddOutlineNode(const VECTOR3& p);
    void BuildOutline(int n, const std::vector<VECTOR3*>& points);
    bool SplitOutlineSegment(int segment);
    void SetOutlineColour(const VECTOR4& colour) { SetPathColour(colour); }
    void ShowAsSelected();
    void MoveOutlineBy(const VECTOR3& d);
    void RotateOutline(double degrees);
    void Rotate(double angle) override;
    void DragRotateWidget(const VECTOR3& point, int handle) override;
    void DragRotateAndFollow(const VECTOR3& point, int handle, bool follow);
    // Stretches the outline and, with it, the grid's intervals.
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    void Flip(int axis, const VECTOR3* centre) override;
    void MirrorAxis(int axis, const VECTOR3* about);
    bool IsFlipped(int axis) const { return _flipped[axis & 1]; }
    void Draw(int glMode, bool handles) override;

    // ---- the grid of dots
    // The grid points inside the outline, in fill order.
    std::shared_ptr<std::vector<VECTOR3>> ComputeGridPositions(float first, float second);
    void FindDots() override;
    void RecalculateAndFindDots();
    void RebuildGeometry() override;
    // The grid decides the dots: trimming drops the empty ones and nothing else.
    void TrimEmptyDots() override { Form::TrimEmptyDots(); }
    void SetIntervals(float first, float second);
    float GetInterval(int i) const { return _intervals[i & 1]; }
    bool GetAlternate() const { return _alternate; }
    void SetAlternate(bool on) { _alternate = on; }
    bool GetWindow() const { return _window; }
    void SetWindow(bool on) { _window = on; }
    int GetAlignment() const { return _alignment; }
    void SetAlignment(int alignment) { _alignment = alignment; }
    int GetStartCorner(int i) const { return _startCorner[i & 1]; }
    void SetStartCorner(int horizontal, int vertical);
    void AdjustPerformerLabels(bool all) override;

    // ---- JSON: the base members, the grid's settings and the outline
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) override;
    void ImportJsonRapid(const zeq::json::Value& object) override;

private:
    std::shared_ptr<Bezier> _outline;
    float _intervals[2];
    bool _alternate = true;
    bool _window = false;
    int _alignment = 1;
    int _startCorner[2] = {kCornerLeft, kCornerBottom};
    bool _flipped[2] = {false, false};

    Bezier* prv_OutlinePath() const override { return _outline.get(); }
    void prv_DragPicked(int name, const VECTOR3& raw, const VECTOR3& snapped, int count, const int* names) override;
    void prv_AfterGroupInsert() override;
    // Outline nodes, curve handles and dots: the points a rotation carries.
    std::vector<VECTOR3*> prv_RotatedPoints();

    ZEQ_ARCHIVE_MEMBERS()
};

BOOST_CLASS_VERSION(FormBlock, 3)
BOOST_CLASS_TRACKING(FormBlock, boost::serialization::track_never)
