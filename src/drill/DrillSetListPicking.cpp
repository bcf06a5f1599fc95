// The set list's side of the field view's picking: the hover highlight of a form and the forms of
// a rubber-band box.
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "forms/Form.h"
#include "foundation/PickNames.h"

void DrillSetListSingleton::ClearFormHover()
{
    // A form's hover names start with the form name and its index.
    if (hoverHits.size() >= 2 && hoverHits[0] == zeq::pick_name::kForm)
    {
        DrillSet* drillSet = prv_FindSet(currentSet);
        if (std::shared_ptr<Form> form = drillSet ? drillSet->GetFormAt(hoverHits[1]) : nullptr)
            form->MouseLeave(0);
    }
    hoverHits.clear();
}

void DrillSetListSingleton::SelectFormsInBox(const WidgetExpand& box)
{
    SelectFormsInRect(box);
}
