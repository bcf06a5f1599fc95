// The show manager tool (id 808): its panel edits the show record around the open drill (the
// show's fields, the productions' order, names, writers, starting sets and music), switches the
// loaded production, adds, prefixes, imports and deletes productions, relinks the drill with a show
// file and loads or saves the ensemble. While the panel re-loads a production of the show the tool
// says so (IsLoadingProduction), and the drill's load then keeps the tool and the show record.
#pragma once

#include "tools/Tool.h"

class ToolShowManager : public Tool
{
public:
    static constexpr int kToolId = 808;

    ToolShowManager();
    ~ToolShowManager() override;

    ToolPanel* CreateToolPanel(wxWindow* parent) override;

    bool IsLoadingProduction() const { return isLoadingProduction; }
    void SetLoadingProduction(bool loading) { isLoadingProduction = loading; }

    // True while the current tool of the registry is a show manager re-loading a production.
    static bool IsSwitchingProductions();

private:
    bool isLoadingProduction = false;
};
