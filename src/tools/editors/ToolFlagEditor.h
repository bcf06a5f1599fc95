// The Flag Editor tool (851): it docks the flag editor's panel and draws its preview, a guard
// spinning the working flag between two banner boards. While the figure is drawn, the flag's
// cloth shows the flag colour (overlay on) or white, at the flag's opacity, and the pole the pole
// colour.
#pragma once

#include <cal3d/corematerial.h>

#include "tools/editors/ToolEquipmentEditor.h"

class ToolFEPanel;

class ToolFlagEditor : public ToolEquipmentEditor
{
public:
    static constexpr int kToolId = 851;

    ToolFlagEditor() = default;
    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    ToolFEPanel* GetFlagPanel() const;

protected:
    void BeforeFigure() override;
    void AfterFigure() override;

private:
    // The colours put back after the figure is drawn.
    CalCoreMaterial::Color _flagAmbient{}, _flagDiffuse{}, _flagSpecular{}, _poleDiffuse{};
    bool _flagColoursKept = false;
};
