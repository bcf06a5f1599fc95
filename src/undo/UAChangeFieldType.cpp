/*
 * Trades the recorded type, hash offset and size for the field's current ones; Record serves both
 * the constructor and each undo.
 */
#include "undo/UAChangeFieldType.h"

#include "drill/FieldGeometry.h"

UAChangeFieldType::UAChangeFieldType(FieldGeometry* geometry) : field(geometry)
{
    if (field != nullptr)
        Record();
}

void UAChangeFieldType::Record()
{
    fieldType = field->GetFieldType();
    hashOffset = field->GetHashOffset();
    widthFeet = field->GetCanvasWidthFeet();
    depthFeet = field->GetCanvasDepthFeet();
}

void UAChangeFieldType::HandleUndo()
{
    if (field == nullptr)
        return;
    // Copied out first, since Record overwrites these members with the field's present state for
    // the next undo.
    const int storedType = fieldType;
    const float storedHashOffset = hashOffset;
    const float storedWidth = widthFeet;
    const float storedDepth = depthFeet;
    Record();
    field->SetFieldType(storedType, true);
    if (storedType == FieldGeometry::kCustom)
    {
        field->SetHashOffset(storedHashOffset);
        field->SetFieldSize(storedWidth, storedDepth);
    }
}
