/*
 * Swaps the working flag's material colours in before the preview figure is drawn and puts the
 * saved ones back afterwards. BeforeFigure and AfterFigure work as a pair around each drawing,
 * sharing the saved colours and a flag that tells whether cloth colours were saved. Both fetch the
 * flag through the panel anew and do nothing without one.
 */
#include "tools/editors/ToolFlagEditor.h"

#include "models/Flag.h"
#include "tools/editors/ToolFEPanel.h"

ToolPanel* ToolFlagEditor::CreateToolPanel(wxWindow* parent)
{
    return Adopt(new ToolFEPanel(parent, this));
}

ToolFEPanel* ToolFlagEditor::GetFlagPanel() const
{
    // The cast relies on CreateToolPanel above having made the panel; a null panel stays null.
    return static_cast<ToolFEPanel*>(EquipmentPanel());
}

void ToolFlagEditor::BeforeFigure()
{
    // Cleared ahead of every early return, so AfterFigure cannot restore cloth colours left from
    // an earlier drawing.
    _flagColoursKept = false;
    ToolFEPanel* panel = GetFlagPanel();
    Flag* flag = panel ? panel->GetWorkingFlag() : nullptr;
    if (flag == nullptr)
        return;
    if (CalCoreMaterial* cloth = flag->GetFlagMaterial().get())
    {
        if (flag->IsColourOverlay())
        {
            _flagAmbient = cloth->getAmbientColor();
            _flagDiffuse = cloth->getDiffuseColor();
            _flagSpecular = cloth->getSpecularColor();
            _flagColoursKept = true;
            ToolFEPanel::SetMaterialColour(cloth, flag->GetColour(), flag->GetAlpha());
        }
        else
            ToolFEPanel::SetMaterialColour(cloth, wxColour(255, 255, 255), flag->GetAlpha());
    }
    if (CalCoreMaterial* pole = flag->GetPoleMaterial().get())
    {
        _poleDiffuse = pole->getDiffuseColor();
        ToolFEPanel::SetMaterialColour(pole, flag->GetPoleColour(), 255);
    }
}

void ToolFlagEditor::AfterFigure()
{
    ToolFEPanel* panel = GetFlagPanel();
    Flag* flag = panel ? panel->GetWorkingFlag() : nullptr;
    if (flag == nullptr)
        return;
    if (CalCoreMaterial* cloth = flag->GetFlagMaterial().get(); cloth != nullptr && _flagColoursKept)
    {
        cloth->setAmbientColor(_flagAmbient);
        cloth->setDiffuseColor(_flagDiffuse);
        cloth->setSpecularColor(_flagSpecular);
    }
    if (CalCoreMaterial* pole = flag->GetPoleMaterial().get())
        pole->setDiffuseColor(_poleDiffuse);
}
