// Motion objects as the history keeps them: copies without the samples that a curve works out from
// its nodes and handles (150 points a curve segment, most of a curve's memory), made whole again
// when they go back into a record. The history never holds an object of the drill, and the drill
// never gets one of the history's: each way goes through a copy.
#pragma once

#include <memory>

class MotionObject;

namespace zeq::undo
{
// The object holds samples of curves (that a kept copy leaves out).
bool HoldsSamples(const MotionObject& object);
// A copy of the object without the samples of its curves.
std::shared_ptr<MotionObject> KeptCopy(const MotionObject& object);
// A copy of a kept object (or of any object) for a record, the samples its curves lack worked out.
std::shared_ptr<MotionObject> CopyForRecord(const MotionObject& kept);
} // namespace zeq::undo
