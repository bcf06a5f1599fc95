/*
 * Creates the shared lighting object on first use, starting at 40.
 */
#include "foundation/ViewLighting.h"

ViewLighting& ViewLighting::Instance()
{
    static ViewLighting instance;
    return instance;
}
