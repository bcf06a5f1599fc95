/*
 * Puts a stored copy of a uniform back. The copy is taken at construction, so the action must be
 * created before the edit.
 */
#include "models/UAUniformChange.h"

UAUniformChange::UAUniformChange(Uniform* editedUniform, Uniform* secondUniform)
    : edited(editedUniform), second(secondUniform)
{
    if (edited != nullptr)
        stored = *edited;
}

void UAUniformChange::HandleUndo()
{
    if (edited == nullptr)
        return;
    Uniform before = *edited;
    *edited = stored;
    if (second != nullptr)
        *second = stored;
    stored = before;
}
