// The edit and selection commands.
#include "frame/DrillFrame.h"

#include "platform/NotBuiltYet.h"

void DrillFrame::OnConvertForm(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnConvertForm");
}

void DrillFrame::OnCopy(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnCopy");
}

void DrillFrame::OnFlip(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnFlip");
}

void DrillFrame::OnHideSelected(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnHideSelected");
}

void DrillFrame::OnLoadForms(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnLoadForms");
}

void DrillFrame::OnPaste(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnPaste");
}

void DrillFrame::OnRedo(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnRedo");
}

void DrillFrame::OnSaveForms(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnSaveForms");
}

void DrillFrame::OnSelectAll(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnSelectAll");
}

void DrillFrame::OnShowAll(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnShowAll");
}

void DrillFrame::OnToggleLighting(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToggleLighting");
}

void DrillFrame::OnUndo(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnUndo");
}
