/*
 * Deletes a prop performer by name, or creates a performer and gives it a clone of the stored
 * prop, in turn on each HandleUndo.
 */
#include "undo/UANewProp.h"

#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/WindowServices.h"
#include "models/props/PropBase.h"

namespace
{
constexpr int kPropsToolId = 823;
} // namespace

UANewProp::UANewProp(const PropBase* prop, const std::string& performerName) : performerName(performerName)
{
    // A null prop leaves stored empty, and the performer created later is then given a null prop.
    if (prop)
        stored.reset(prop->Clone());
}

UANewProp::~UANewProp() = default;

void UANewProp::HandleUndo()
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    if (present)
    {
        // The props tool lists its current prop performer; it goes from the selection first.
        WindowServices& windows = GetWindowServices();
        if (windows.GetToolId() == kPropsToolId && windows.IsCurrentPropOfTool(performerName))
            roster->RemoveFromSelection(performerName);
        roster->DeletePerformerByName(wxString::FromUTF8(performerName));
    }
    else
    {
        std::shared_ptr<Performer> performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
        if (performer)
        {
            // The performer gets a clone, so stored is still there for the next re-creation.
            performer->SetProp(stored ? stored->Clone() : nullptr);
            performerName = performer->GetName();
        }
    }
    present = !present;
}
