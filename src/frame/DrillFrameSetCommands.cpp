// The set and subset commands.
#include "frame/DrillFrame.h"

#include "platform/NotBuiltYet.h"

void DrillFrame::DeleteSelectedPerformers()
{
    NOT_BUILT_YET_VOID("DrillFrame::DeleteSelectedPerformers");
}

void DrillFrame::OnAddSet(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnAddSet");
}

void DrillFrame::OnConvertSetToSubset(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnConvertSetToSubset");
}

void DrillFrame::OnConvertSubsetToSet(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnConvertSubsetToSet");
}

void DrillFrame::OnCropSelectedFromSubset(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnCropSelectedFromSubset");
}

void DrillFrame::OnDeleteSelectedPerformers(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnDeleteSelectedPerformers");
}

void DrillFrame::OnDeleteSet(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnDeleteSet");
}

void DrillFrame::OnGoToEnd(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnGoToEnd");
}

void DrillFrame::OnGoToSet(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnGoToSet");
}

void DrillFrame::OnGoToStart(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnGoToStart");
}

void DrillFrame::OnInsertSubset(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnInsertSubset");
}

void DrillFrame::OnNextSet(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnNextSet");
}

void DrillFrame::OnPrependSet(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnPrependSet");
}

void DrillFrame::OnPreviousSet(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnPreviousSet");
}

void DrillFrame::OnRemoveSelectedFromSubset(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnRemoveSelectedFromSubset");
}
