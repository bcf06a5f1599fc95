#include "undo/UAChangeForms.h"

#include "forms/Form.h"
#include "forms/FormPod.h"
#include "undo/UAChangeForm.h"

UAChangeForms::UAChangeForms(FormPod* pod)
{
    if (!pod)
        return;
    for (int i = 0; i < pod->GetFormCount(); ++i)
        if (std::shared_ptr<Form> form = pod->GetForm(i))
            children.Add(new UAChangeForm(form));
}

void UAChangeForms::HandleUndo()
{
    children.HandleUndo();
}
