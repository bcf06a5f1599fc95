// The textured quad every sprite is drawn with: centred on the origin in the x-y plane, the
// image's top row at +y. Called inside a display list or between frames on the GL thread.
#pragma once

#include <GL/gl.h>

namespace zeq::gl
{
inline void SpriteQuad(float halfWidth, float halfHeight)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-halfWidth, halfHeight, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-halfWidth, -halfHeight, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(halfWidth, -halfHeight, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(halfWidth, halfHeight, 0.0f);
    glEnd();
}
} // namespace zeq::gl
