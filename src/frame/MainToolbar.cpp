#include "frame/MainToolbar.h"

#include "platform/NotBuiltYet.h"

MainToolbar::MainToolbar(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    NOT_BUILT_YET_VOID("MainToolbar::MainToolbar");
}

void MainToolbar::UpdateUndoRedoButtons()
{
    NOT_BUILT_YET_VOID("MainToolbar::UpdateUndoRedoButtons");
}

void MainToolbar::HighlightTool(int, bool)
{
    NOT_BUILT_YET_VOID("MainToolbar::HighlightTool");
}
