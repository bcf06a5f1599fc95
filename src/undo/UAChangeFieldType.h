// The canvas editor's field type (a preset chosen, or a custom width or depth typed): a swap of the
// field's type, hash offset and size. A preset brings its own size and hash offset back; the custom
// type gets the recorded ones.
#pragma once

#include "undo/UndoAction.h"

class FieldGeometry;

class UAChangeFieldType : public UndoAction
{
public:
    // Records the field's type, hash offset, width and depth now; a null field makes the action do
    // nothing.
    explicit UAChangeFieldType(FieldGeometry* field);
    void HandleUndo() override;

private:
    void Record();

    FieldGeometry* field;
    int fieldType = 0;
    float hashOffset = 0.0f;
    float widthFeet = 0.0f;
    float depthFeet = 0.0f;
};
