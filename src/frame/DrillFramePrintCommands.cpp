// The print commands: page setup, print preview, dot sheets, printing and PDF.
#include "frame/DrillFrame.h"

#include "platform/NotBuiltYet.h"

void DrillFrame::OnPageSetup(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnPageSetup");
}

void DrillFrame::OnPreviewDotSheets(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnPreviewDotSheets");
}

void DrillFrame::OnPrint(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnPrint");
}

void DrillFrame::OnPrintPreview(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnPrintPreview");
}

void DrillFrame::OnPrintToPdf(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnPrintToPdf");
}
