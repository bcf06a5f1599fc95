// A prop to stand on: the given height inside a square of half size 1 around its position, and
// below the ground (-5) outside it.
#pragma once

#include <cmath>

#include "models/props/PropBase.h"

namespace zeq::test
{
class BoxProp : public PropBase
{
public:
    explicit BoxProp(float h) : height(h) {}
    void ImportJsonRapid(const zeq::json::Value&) override {}
    void EmitJsonRapid(zeq::json::Value&, zeq::json::Allocator&) const override {}
    float GetStandHeight(const VECTOR3& point, const VECTOR3& at, float) const override
    {
        return std::abs(point.v[0] - at.v[0]) <= 1 && std::abs(point.v[1] - at.v[1]) <= 1 ? height : -5.0f;
    }
    void Draw2D(wxDC&, bool, bool, float, VECTOR3) override {}
    void DrawGL(int, bool, const VECTOR3*, float) override {}
    int GetKind() const override { return kSingle; }
    bool IsMulti() const override { return false; }
    bool IsStandable() const override { return true; }
    void SetStandable(bool) override {}
    PropBase* Clone() const override { return new BoxProp(height); }
    void Assign(const PropBase&) override {}

private:
    float height;
};
} // namespace zeq::test
