/*
 * The constructor, Undo and Redo each hand their own name to NOT_BUILT_YET_VOID and do nothing
 * more.
 */
#include "undo/UAChangeForms.h"

#include "platform/NotBuiltYet.h"

UAChangeForms::UAChangeForms(FormPod*)
{
    NOT_BUILT_YET_VOID("UAChangeForms::UAChangeForms");
}

void UAChangeForms::Undo()
{
    NOT_BUILT_YET_VOID("UAChangeForms::Undo");
}

void UAChangeForms::Redo()
{
    NOT_BUILT_YET_VOID("UAChangeForms::Redo");
}
