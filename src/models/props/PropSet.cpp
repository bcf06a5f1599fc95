/*
 * Loads scenery models and draws each placement inside its own matrix push and pop, so placements
 * do not add up.
 */
#include "models/props/PropSet.h"

#include "models/props/Prop.h"
#include "platform/GlCalls.h"

PropSet::~PropSet() = default;

void PropSet::LoadScenery(Prop& prop, const char* configurationPath)
{
    prop.UseModelFile(wxString::FromUTF8(configurationPath));
}

void PropSet::Place(Prop& prop, int renderMode, float x, float y, float degrees)
{
    static const VECTOR3 kOutline(1.0f, 0.0f, 0.0f);
    GlCalls& gl = GlCalls::Current();
    gl.PushMatrix();
    gl.Translatef(x, y, 0.0f);
    // Issued after the translation, so the prop turns about its own origin.
    gl.Rotatef(degrees, 0.0f, 0.0f, 1.0f);
    prop.DrawGL(renderMode, false, &kOutline, 1.0f);
    gl.PopMatrix();
}
