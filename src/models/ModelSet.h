// One figure drawn in 3D: the upper- and lower-body models made from its model group's two core
// models, with what it wears and carries and the animations it runs.
#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

#include "models/CallyModel.h"

class ModelSet
{
public:
    ModelSet() = default;
    ModelSet(const ModelSet&) = delete;
    ModelSet& operator=(const ModelSet&) = delete;
    // Deletes the lower model's CalModel and model, then the upper one's.
    ~ModelSet();

    // Drops the finished actions from the queue (those no longer running on the upper mixer).
    void ProcessActionQueue();

    int uniformId = -1;
    wxString equipment = "None";
    wxString flagName = "Flag1";
    wxString drumSetName = "Orlo Blue";
    // The core material that SetDrumSet or SetFlag last put on the equipment mesh (-1 none): a
    // design saved or deleted since has other materials, and is put on again.
    int equipmentMaterialId = -1;
    // File names of the non-repeating equipment actions still playing on the upper model.
    std::vector<wxString> actionQueue;
    // The lower-body animation last set; "None" while the lower body walks by motion blend.
    wxString lowerAnimation;
    wxString equipmentCycle = "Set";
    std::unique_ptr<CallyModel> upper;
    std::unique_ptr<CallyModel> lower;
};
