// The circle form: its dots lie evenly around a circle about a centre.
#pragma once

#include "forms/Form.h"

class FormCircle : public Form
{
public:
    FormCircle();
    ~FormCircle() override;

    void Draw(int glMode, bool formsMode) override;
    void DrawWidgets(int glMode) override;
    void FindDots() override;
    void AddToExtents(BoundingExtents& extents) override;
    std::shared_ptr<Form> Clone() override;
    void DragPickedPoint(double x, double y, int count, const int* names) override;
    void Rotate(double angle) override;
    void SaveThisForm(OArchive& ar) override;

    // Reads the kind's archive record; false when it cannot be read.
    bool LoadRecord(IArchive& ar);
};
