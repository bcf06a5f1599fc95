/*
 * Passes loading and saving on to the two numbering sides, taking depth first and width second in
 * both directions, so callers must keep that order.
 */
#include "drill/CanvasGridNumbering.h"

void CanvasGridNumbering::LoadJson(const zeq::json::Value& depth, const zeq::json::Value& width)
{
    depthNumbering.LoadJson(depth);
    widthNumbering.LoadJson(width);
}

void CanvasGridNumbering::EmitJson(zeq::json::Value& depth, zeq::json::Value& width,
                                   zeq::json::Allocator& allocator) const
{
    depthNumbering.EmitJson(depth, allocator);
    widthNumbering.EmitJson(width, allocator);
}
