// The backdrop around the field in the 3-D view: grandstands, a stadium or, for custom canvases, an
// indoor arena. Owned by the Gui and drawn by Gui::DrawVenue while the view shows scenery.
#pragma once

#include <memory>

#include "foundation/VECTOR3.h"

class PropSet;

class VenueScenery
{
public:
    // All three sets empty.
    VenueScenery();
    ~VenueScenery();
    VenueScenery(const VenueScenery&) = delete;
    VenueScenery& operator=(const VenueScenery&) = delete;

    // Creates each missing set; new stands are drawn once so that their drawing data exists before
    // the first frame.
    void CreateProps();
    // With arenaOnly the arena alone; otherwise the stands (scenery type 1) or the stadium (2) with
    // an alpha test, nothing for other types.
    void Draw(int renderMode, bool arenaOnly);
    // The camera the arena is seen through at the next Draw (its zoom fraction, eye and view type).
    void SetView(float zoomFraction, const VECTOR3& eye, int viewType);

    // Puts these sets in place of the current ones (tests hand in sets that record their drawing).
    void ReplaceProps(std::unique_ptr<PropSet> stands, std::unique_ptr<PropSet> stadium,
                      std::unique_ptr<PropSet> arena);

    PropSet* GetStands() { return _stands.get(); }
    PropSet* GetStadium() { return _stadium.get(); }
    PropSet* GetArena() { return _arena.get(); }

private:
    std::unique_ptr<PropSet> _stands;
    std::unique_ptr<PropSet> _stadium;
    std::unique_ptr<PropSet> _arena;
    float _zoomFraction = 0.0f;
    VECTOR3 _eye;
    int _viewType = 0;
};
