/*
 * Owns the three venue props and draws at most one of them per call: the arena on request,
 * otherwise the one the scenery setting selects. Props are made at the first Draw or earlier
 * through CreateProps. SetView only stores its values, which reach the arena when it is next
 * drawn.
 */
#include "view/VenueScenery.h"

#include <GL/gl.h>

#include "foundation/GlobalSettings.h"
#include "models/props/PropStadium.h"
#include "models/props/PropStands.h"
#include "models/props/PropUDArena.h"

VenueScenery::VenueScenery() = default;

VenueScenery::~VenueScenery()
{
    _arena.reset();
    _stadium.reset();
    _stands.reset();
}

void VenueScenery::CreateProps()
{
    // Each prop is tested separately, so one supplied through ReplaceProps is kept.
    if (!_stands)
    {
        _stands = std::make_unique<PropStands>();
        // The stands are drawn once right here, so a current OpenGL context is required.
        _stands->Draw(GL_RENDER);
    }
    if (!_stadium)
        _stadium = std::make_unique<PropStadium>();
    if (!_arena)
        _arena = std::make_unique<PropUDArena>();
}

void VenueScenery::Draw(int renderMode, bool arenaOnly)
{
    if (!_stands)
        CreateProps();
    if (arenaOnly)
    {
        if (auto* arena = dynamic_cast<PropUDArena*>(_arena.get()))
            arena->SetView(_zoomFraction, _eye, _viewType);
        if (_arena)
            _arena->Draw(renderMode);
        return;
    }
    // Fragments with alpha of 0.7 or less are dropped, and the test is switched off again
    // afterwards for later drawing.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.7f);
    // The settings as they are now: when they are read again the settings object is made anew,
    // and the venue outlives it.
    const int type = GlobalSettings::Instance()->GetSceneryType();
    if (type == 1 && _stands)
        _stands->Draw(renderMode);
    else if (type == 2 && _stadium)
        _stadium->Draw(renderMode);
    glDisable(GL_ALPHA_TEST);
}

void VenueScenery::ReplaceProps(std::unique_ptr<PropSet> stands, std::unique_ptr<PropSet> stadium,
                                std::unique_ptr<PropSet> arena)
{
    _stands = std::move(stands);
    _stadium = std::move(stadium);
    _arena = std::move(arena);
}

void VenueScenery::SetView(float zoomFraction, const VECTOR3& eye, int viewType)
{
    _zoomFraction = zoomFraction;
    _eye = eye;
    _viewType = viewType;
}
