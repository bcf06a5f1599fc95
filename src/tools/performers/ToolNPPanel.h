// The panel of the new performers tool: the three-level performer-type tree of the equipment
// catalogue with an amount and "Add", and "Load" for an ensemble file.
#pragma once

#include <wx/treectrl.h>

#include "tools/ToolPanelOf.h"
#include "widgets/BoundHandlers.h"

class EquipmentTexture;
class PerformerMetadataList;
class ToolNewPerformer;
class myPropertiesButtonHalf;
class mySpinCtrl;
class myStaticText;

// The controls of ToolNPPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolNPPanelControls
{
    wxTreeCtrl* typeTree = nullptr;
    mySpinCtrl* amount = nullptr;
    myPropertiesButtonHalf* addButton = nullptr;
    myPropertiesButtonHalf* loadButton = nullptr;
};

class ToolNPPanel : public ToolPanelOf<ToolNewPerformer>, private ToolNPPanelControls
{
public:
    explicit ToolNPPanel(wxWindow* parent);

    // Nothing of the document is shown: freezes and thaws.
    void UpdateToolDisplay() override;
    void PopulateTypeTree();

    // Creates amount performers of the entry's type in a new bull-pen row of set 1, tagged by the
    // entry's label prefix counting on from the performers that already play it, and selects
    // exactly them. Returns the number created.
    static int AddPerformers(EquipmentTexture* entry, int amount);
    // One performer per roster entry, one bull-pen row per instrument section (musicians first,
    // by instrument name). The selection is kept. Returns the number created.
    static int AddEnsemble(const PerformerMetadataList& roster);

    void OnTreeSelChanged(wxTreeEvent& event);
    void OnButtonAdd(wxCommandEvent& event);
    void OnButtonEnsembleLoad(wxCommandEvent& event);

    const ToolNPPanelControls& GetControls() const { return *this; }

private:
    // Set 1 and count 0 current, tool mode 1101, the views redrawn.
    static void FinishBatch();

    myStaticText* typeLabel = nullptr;
    myStaticText* amountLabel = nullptr;
    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;
};
