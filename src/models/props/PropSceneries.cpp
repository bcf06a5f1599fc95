// The three venue scenery sets.
#include "models/props/PropStadium.h"
#include "models/props/PropStands.h"
#include "models/props/PropUDArena.h"

#include <algorithm>
#include <cmath>

#include "platform/GlCalls.h"

PropStands::PropStands()
{
    LoadScenery(stands, "data/Extras/Stands.cfg");
}

// The render mode passed in is ignored; both stands are drawn with GlCalls::kRenderMode.
void PropStands::Draw(int)
{
    GlCalls& gl = GlCalls::Current();
    gl.EnableDepthTest(true);
    Place(stands, GlCalls::kRenderMode, 0.0f, -16.0f, -90.0f);
    Place(stands, GlCalls::kRenderMode, 0.0f, 16.0f, 90.0f);
    // Leaves the depth test off whatever its state was on entry, so later drawing that needs it
    // must switch it on again.
    gl.EnableDepthTest(false);
}

PropStadium::PropStadium()
{
    LoadScenery(side, "data/Extras/StadiumSide.cfg");
    LoadScenery(end, "data/Extras/StadiumEnd.cfg");
    LoadScenery(lights, "data/Extras/Lights/StadiumLights.cfg");
}

void PropStadium::Draw(int)
{
    const int mode = GlCalls::kRenderMode;
    GlCalls& gl = GlCalls::Current();
    gl.EnableDepthTest(true);
    Place(side, mode, 0.0f, -19.0f, -90.0f);
    Place(side, mode, 0.0f, 19.0f, 90.0f);
    Place(end, mode, 30.0f, 0.0f, -90.0f);
    Place(end, mode, -30.0f, 0.0f, 90.0f);
    // Each pass places one pair of towers facing each other across the field, at y = 28 and -28,
    // beyond the sides at 19.
    for (float x : {-20.0f, 0.0f, 20.0f})
    {
        Place(lights, mode, x, 28.0f, 90.0f);
        Place(lights, mode, x, -28.0f, -90.0f);
    }
    gl.EnableDepthTest(false);
}

PropUDArena::PropUDArena()
{
    LoadScenery(arena, "data/Extras/BasketballArena.cfg");
    LoadScenery(ceiling, "data/Extras/BasketballArenaCeiling.cfg");
    LoadScenery(outside, "data/Extras/BasketballArenaOutside.cfg");
}

// Only stores the view; Draw reads it, so this has to run before Draw whenever the camera changes.
void PropUDArena::SetView(float zoom, const VECTOR3& eyeAt, int type)
{
    zoomFraction = zoom;
    eye = eyeAt;
    viewType = type;
}

void PropUDArena::Draw(int renderMode)
{
    static const VECTOR3 kOutline(1.0f, 0.0f, 0.0f);
    // Eyes below this height (field units) look up at the ceiling.
    constexpr float kCeilingEyeHeight = 6.0f;
    GlCalls& gl = GlCalls::Current();
    gl.EnableDepthTest(true);
    gl.PushMatrix();
    gl.EnableLighting(true);
    gl.Translatef(0.0f, -0.65f, 0.0f);
    // The half turn reaches the vertices before the shift does, so the set moves by -0.65 in y;
    // with the two calls swapped it would move by +0.65.
    gl.Rotatef(180.0f, 0.0f, 0.0f, 1.0f);
    arena.DrawGL(renderMode, false, &kOutline, 1.0f);
    // The bound is strict: an eye at exactly 6 gets no ceiling.
    if (eye.v[2] < kCeilingEyeHeight && viewType == kPerspectiveView)
        ceiling.DrawGL(renderMode, false, &kOutline, 1.0f);
    // Any change of the zoom, a NaN included, sets the shell's alpha again.
    if (!(zoomFraction == appliedZoom))
    {
        appliedZoom = zoomFraction;
        const float alpha = zoomFraction * 5.0f - 0.2f;
        // A zoom of 0.04 gives alpha 0, 0.14 gives 0.5 and 0.24 gives 1. NaN is tested first
        // because std::clamp would pass it through.
        outside.SetModelAlpha(std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f));
    }
    outside.DrawGL(renderMode, false, &kOutline, 1.0f);
    gl.EnableLighting(false);
    gl.PopMatrix();
    gl.EnableDepthTest(false);
}
