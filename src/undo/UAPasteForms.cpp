#include "undo/UAPasteForms.h"

#include "platform/NotBuiltYet.h"

UAPasteForms::UAPasteForms(int, int, FormPod*, bool)
{
    NOT_BUILT_YET_VOID("UAPasteForms::UAPasteForms");
}

void UAPasteForms::AddForms(FormPod*)
{
    NOT_BUILT_YET_VOID("UAPasteForms::AddForms");
}

void UAPasteForms::Undo()
{
    NOT_BUILT_YET_VOID("UAPasteForms::Undo");
}

void UAPasteForms::Redo()
{
    NOT_BUILT_YET_VOID("UAPasteForms::Redo");
}
