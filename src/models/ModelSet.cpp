/*
 * Ends a figure's two models in a fixed order, lower before upper, calling DeleteCalModel on each
 * before the object that holds it is destroyed. It also prunes the queue of one-time actions by
 * comparing it with the upper mixer's list.
 */
#include "models/ModelSet.h"

#include <cal3d/cal3d.h>

ModelSet::~ModelSet()
{
    if (lower)
        lower->DeleteCalModel();
    lower.reset();
    if (upper)
        upper->DeleteCalModel();
    upper.reset();
}

void ModelSet::ProcessActionQueue()
{
    CalModel* model = upper ? upper->GetCalModel() : nullptr;
    // Runs backwards so that erasing an entry does not shift those still to be checked. An action
    // that is fading out, stopped or no longer listed counts as finished; without an upper model
    // the queue empties.
    for (std::size_t i = actionQueue.size(); i-- > 0;)
    {
        bool running = false;
        if (model != nullptr)
            for (CalAnimationAction* action : model->getMixer()->getAnimationActionList())
                if (wxString::FromUTF8(action->getCoreAnimation()->getName()) == actionQueue[i])
                {
                    running = action->getState() != CalAnimation::STATE_OUT &&
                              action->getState() != CalAnimation::STATE_STOPPED;
                    break;
                }
        if (!running)
            actionQueue.erase(actionQueue.begin() + static_cast<long>(i));
    }
}
