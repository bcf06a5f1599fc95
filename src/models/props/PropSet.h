// A set of props drawn together as one piece of scenery (stands, a stadium, an arena). Only what the
// field view's venue already calls is declared so far.
#pragma once

class PropSet
{
public:
    PropSet() = default;
    PropSet(const PropSet&) = delete;
    PropSet& operator=(const PropSet&) = delete;
    virtual ~PropSet();
    // Draws the set in the render mode (GL_RENDER or GL_SELECT).
    virtual void Draw(int renderMode);
};
