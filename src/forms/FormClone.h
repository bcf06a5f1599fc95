// The clone form: copies of another form's shape laid side by side.
#pragma once

#include "forms/Form.h"

class FormClone : public Form
{
public:
    FormClone();
    ~FormClone() override;

    void Draw(int glMode, bool formsMode) override;
    void DrawWidgets(int glMode) override;
    void FindDots() override;
    void AddToExtents(BoundingExtents& extents) override;
    std::shared_ptr<Form> Clone() override;
    void DragPickedPoint(double x, double y, int count, const int* names) override;
    void Rotate(double angle) override;
    void SaveThisForm(OArchive& ar) override;
    // The base members with "type": "clone".
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) override;

    // Reads the kind's archive record; false when it cannot be read.
    bool LoadRecord(IArchive& ar);
};
