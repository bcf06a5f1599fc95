#include "forms/FormCircle.h"

#include "platform/NotBuiltYet.h"

FormCircle::FormCircle() : Form(kKindCircle) {}

FormCircle::~FormCircle() = default;

void FormCircle::Draw(int, bool)
{
    NOT_BUILT_YET_VOID("FormCircle::Draw");
}

void FormCircle::DrawWidgets(int)
{
    NOT_BUILT_YET_VOID("FormCircle::DrawWidgets");
}

void FormCircle::FindDots()
{
    NOT_BUILT_YET_VOID("FormCircle::FindDots");
}

void FormCircle::AddToExtents(BoundingExtents&)
{
    NOT_BUILT_YET_VOID("FormCircle::AddToExtents");
}

std::shared_ptr<Form> FormCircle::Clone()
{
    NOT_BUILT_YET("FormCircle::Clone");
}

void FormCircle::DragPickedPoint(double, double, int, const int*)
{
    NOT_BUILT_YET_VOID("FormCircle::DragPickedPoint");
}

void FormCircle::Rotate(double)
{
    NOT_BUILT_YET_VOID("FormCircle::Rotate");
}

void FormCircle::SaveThisForm(OArchive&)
{
    NOT_BUILT_YET_VOID("FormCircle::SaveThisForm");
}

bool FormCircle::LoadRecord(IArchive&)
{
    NOT_BUILT_YET("FormCircle::LoadRecord");
}
