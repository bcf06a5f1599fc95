/*
 * Puts the viewpoint on the debug stream as one line of text; the direction vector and the zoom
 * and distance limits are not part of it.
 */
#include "view/CameraState.h"

#include "foundation/Header.h"

void CameraState::Log() const
{
    // The text carries its own newline, and the pan flag is written as 1 or 0.
    DebugStream() << wxString::Format("CameraState: type %d location (%f, %f, %f) focus (%f, %f, %f) elevation %f "
                                      "azimuth %f distance %f window (%d, %d, %d, %d) zoom %f pan %d\n",
                                      _viewType, _location.v[0], _location.v[1], _location.v[2], _focus.v[0],
                                      _focus.v[1], _focus.v[2], _elevation, _azimuth, _distance, _orthoLocation[0],
                                      _orthoLocation[1], _orthoLocation[2], _orthoLocation[3], _orthoZoom,
                                      _panMode ? 1 : 0);
}
