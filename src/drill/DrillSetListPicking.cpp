// The set list's side of the field view's picking: the hover highlight of a form and the forms of
// a rubber-band box.
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "forms/Form.h"

void DrillSetListSingleton::ClearFormHover()
{
    // A form's hover names start with 201 and its index.
    if (hoverHits.size() >= 2 && hoverHits[0] == 201)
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
