#include "forms/FormLine.h"

#include "platform/NotBuiltYet.h"

FormLine::FormLine() : Form(kKindLine) {}

FormLine::~FormLine() = default;

void FormLine::Draw(int, bool)
{
    NOT_BUILT_YET_VOID("FormLine::Draw");
}

void FormLine::DrawWidgets(int)
{
    NOT_BUILT_YET_VOID("FormLine::DrawWidgets");
}

void FormLine::FindDots()
{
    NOT_BUILT_YET_VOID("FormLine::FindDots");
}

void FormLine::AddToExtents(BoundingExtents&)
{
    NOT_BUILT_YET_VOID("FormLine::AddToExtents");
}

std::shared_ptr<Form> FormLine::Clone()
{
    NOT_BUILT_YET("FormLine::Clone");
}

void FormLine::DragPickedPoint(double, double, int, const int*)
{
    NOT_BUILT_YET_VOID("FormLine::DragPickedPoint");
}

void FormLine::Rotate(double)
{
    NOT_BUILT_YET_VOID("FormLine::Rotate");
}

void FormLine::SaveThisForm(OArchive&)
{
    NOT_BUILT_YET_VOID("FormLine::SaveThisForm");
}

bool FormLine::LoadRecord(IArchive&)
{
    NOT_BUILT_YET("FormLine::LoadRecord");
}
