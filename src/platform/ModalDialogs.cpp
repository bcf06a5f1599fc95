#include "platform/ModalDialogs.h"

#include <algorithm>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>

namespace zeq::modal
{
namespace modaldialogs_detail
{
// Told by the toolkit before each modal run begins and after it has ended.
class RunHook : public wxModalDialogHook
{
public:
    std::vector<wxDialog*> runs;

protected:
    int Enter(wxDialog* dialog) override
    {
        runs.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        // The last entry of the dialog: a dialog shown modally again from inside its own run
        // (which the toolkit refuses) is never left twice on the list.
        const auto found = std::find(runs.rbegin(), runs.rend(), dialog);
        if (found != runs.rend())
            runs.erase(std::next(found).base());
    }
};

RunHook*& Hook()
{
    static RunHook* hook = nullptr;
    return hook;
}
} // namespace modaldialogs_detail

using modaldialogs_detail::Hook;

void Follow()
{
    if (Hook() != nullptr)
        return;
    // Kept until the process ends: the toolkit's list of hooks holds it.
    Hook() = new modaldialogs_detail::RunHook();
    Hook()->Register();
}

wxDialog* Innermost()
{
    return Hook() != nullptr && !Hook()->runs.empty() ? Hook()->runs.back() : nullptr;
}

bool IsInnermost(const wxDialog* dialog)
{
    return dialog != nullptr && Innermost() == dialog;
}

int Depth()
{
    return Hook() != nullptr ? static_cast<int>(Hook()->runs.size()) : 0;
}
} // namespace zeq::modal
