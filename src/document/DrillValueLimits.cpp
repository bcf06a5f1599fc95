/*
 * Looks through the running drill for numbers it cannot work with: too many counts, form dots that
 * are not finite or lie too far out, and performers' paths with such points or no finite length.
 * It walks the set list first and the performers second, and stops at the first problem with a
 * translated sentence for the user; an empty string means none was found. It reads the singletons,
 * not a file, so LoadDrl calls it once the record has been read.
 */
#include "document/DrillValueLimits.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <wx/intl.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "drill/Subset.h"
#include "ensemble/MotionControl.h"
#include "ensemble/MotionObject.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Dot.h"
#include "forms/Form.h"
#include "foundation/FieldPosition.h"

namespace drillvaluelimits_detail
{
bool Usable(float value)
{
    return std::isfinite(value) && std::fabs(value) <= FieldPosition::kFarthest;
}

bool Usable(const VECTOR3& point)
{
    return Usable(point.v[0]) && Usable(point.v[1]) && Usable(point.v[2]);
}

wxString Far(const wxString& what, const VECTOR3& point)
{
    // The third coordinate is tested by Usable but not shown here.
    return wxString::Format(_("%s lies at (%g, %g), far outside any field."), what, static_cast<double>(point.v[0]),
                            static_cast<double>(point.v[1]));
}
} // namespace drillvaluelimits_detail

wxString DrillValueLimits::FirstUnusableValue()
{
    using drillvaluelimits_detail::Far;
    using drillvaluelimits_detail::Usable;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    long long counts = 0;
    // Sets are numbered from 1, the subsets inside them from 0.
    for (int set = 1; set <= sets->GetNumberOfSets(); ++set)
    {
        // A negative count adds 0, so it cannot hide others: 40, -100 and 20 make 60. A total
        // equal to the limit still passes.
        counts += std::max(sets->GetCountsForSet(set), 0);
        if (counts > kMostCounts)
            return wxString::Format(_("The drill's sets hold more than %lld counts, more than any drill has."),
                                    kMostCounts);
        const DrillSet* drillSet = sets->GetDrillSetAt(set);
        for (int s = 0; drillSet && s < drillSet->GetNumberOfSubsets(); ++s)
        {
            const Subset* subset = drillSet->GetSubset(s);
            // A missing subset or form gives an empty list, so the loops simply pass over it.
            for (const auto& form : subset ? subset->GetForms() : FormList())
                for (const Dot* dot : form ? form->GetDots() : std::vector<Dot*>())
                    if (dot && !Usable(dot->GetPositionVector()))
                        return Far(wxString::Format(_("A dot of the form %s in set %d"),
                                                    wxString::FromUTF8(form->GetName()), set),
                                   dot->GetPositionVector());
        }
    }
    for (const std::shared_ptr<Performer>& performer : PerformerListSingleton::GetPerformers())
    {
        for (int set = 1; set <= performer->GetNumberOfSets(); ++set)
        {
            const PerformerSetData* data = performer->GetSetData(set);
            const MotionControl* motion = data ? data->GetMotionControl() : nullptr;
            if (!motion)
                continue;
            for (const auto& object : motion->GetMotionObjects())
            {
                if (!object)
                    continue;
                const wxString what = wxString::Format(_("The path of performer %s in set %d"),
                                                       wxString::FromUTF8(performer->GetName()), set);
                VECTOR3 point;
                // The middle is tested as well, since a curved path can start and end on the field
                // and still swing far out.
                for (const float percent : {0.0f, 0.5f, 1.0f})
                {
                    object->GetPointAt(point, percent);
                    if (!Usable(point))
                        return Far(what, point);
                }
                // Finite points do not prove a finite length, so it is tested on its own.
                if (!std::isfinite(object->GetLength()))
                    return what + " " + _("has no length that can be measured.");
            }
        }
    }
    return wxString();
}
