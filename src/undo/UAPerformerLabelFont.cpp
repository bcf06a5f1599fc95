#include "undo/UAPerformerLabelFont.h"

#include "platform/NotBuiltYet.h"

UAPerformerLabelFont::UAPerformerLabelFont(const wxFont&)
{
    NOT_BUILT_YET_VOID("UAPerformerLabelFont::UAPerformerLabelFont");
}

void UAPerformerLabelFont::Undo()
{
    NOT_BUILT_YET_VOID("UAPerformerLabelFont::Undo");
}

void UAPerformerLabelFont::Redo()
{
    NOT_BUILT_YET_VOID("UAPerformerLabelFont::Redo");
}
