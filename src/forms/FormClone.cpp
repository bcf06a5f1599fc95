#include "forms/FormClone.h"

#include "platform/NotBuiltYet.h"

FormClone::FormClone() : Form(kKindClone) {}

FormClone::~FormClone() = default;

void FormClone::Draw(int, bool)
{
    NOT_BUILT_YET_VOID("FormClone::Draw");
}

void FormClone::DrawWidgets(int)
{
    NOT_BUILT_YET_VOID("FormClone::DrawWidgets");
}

void FormClone::FindDots()
{
    NOT_BUILT_YET_VOID("FormClone::FindDots");
}

void FormClone::AddToExtents(BoundingExtents&)
{
    NOT_BUILT_YET_VOID("FormClone::AddToExtents");
}

std::shared_ptr<Form> FormClone::Clone()
{
    NOT_BUILT_YET("FormClone::Clone");
}

void FormClone::DragPickedPoint(double, double, int, const int*)
{
    NOT_BUILT_YET_VOID("FormClone::DragPickedPoint");
}

void FormClone::Rotate(double)
{
    NOT_BUILT_YET_VOID("FormClone::Rotate");
}

void FormClone::SaveThisForm(OArchive&)
{
    NOT_BUILT_YET_VOID("FormClone::SaveThisForm");
}

bool FormClone::LoadRecord(IArchive&)
{
    NOT_BUILT_YET("FormClone::LoadRecord");
}

void FormClone::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    Form::EmitJsonRapid(object, allocator);
    // The readers create a form by its type: without it a clone could not be read back.
    object.AddMember("type", "clone", allocator);
}
