/*
 * Registers the node class with the archive library and copies nodes, the base-class operator
 * forwarding to the typed one once the cast shows a node.
 */
#include "platform/Archive.h"

#include "foundation/BezierNode.h"

BOOST_CLASS_EXPORT_IMPLEMENT(BezierNode)

BezierNode::~BezierNode() = default;

BezierNode& BezierNode::operator=(const BezierNode& other)
{
    if (this != &other)
    {
        type = other.type;
        position = other.position;
        percent = other.percent;
        smooth = other.smooth;
    }
    return *this;
}

BezierPart& BezierNode::operator=(const BezierPart& other)
{
    if (const auto* node = dynamic_cast<const BezierNode*>(&other))
        *this = *node;
    return *this;
}
