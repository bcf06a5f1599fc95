// Step 1 of the new drill wizard: the show's title, performing ensemble, drill writer and notes,
// read from the choices record when the page is shown and written back when it is left.
#pragma once

#include "frame/wizard/myWizardPageSimple.h"

class ZeqTextCtrl;

class WizardProductionInfo : public myWizardPageSimple
{
public:
    explicit WizardProductionInfo(wxWindow* parent);

    ZeqTextCtrl* GetTitleBox() const { return titleBox; }
    ZeqTextCtrl* GetEnsembleBox() const { return ensembleBox; }
    ZeqTextCtrl* GetWriterBox() const { return writerBox; }
    ZeqTextCtrl* GetNotesBox() const { return notesBox; }
    void OnWizardPageChanged(wxWizardEvent& event);
    void OnWizardPageChanging(wxWizardEvent& event);

private:
    ZeqTextCtrl* titleBox = nullptr;
    ZeqTextCtrl* ensembleBox = nullptr;
    ZeqTextCtrl* writerBox = nullptr;
    ZeqTextCtrl* notesBox = nullptr;

    wxDECLARE_EVENT_TABLE();
};
