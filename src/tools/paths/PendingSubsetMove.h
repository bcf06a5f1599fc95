// What the tools that preview a move of the selection into the current subset share (follow the
// leader, rotate path): while such a tool is open the current location stays on the subset's
// first count with the timeline disabled, and the previewed move is held in one pending undo
// record that puts the members back.
#pragma once

#include <memory>
#include <vector>

class Performer;
class UAMultipleUndos;

namespace zeq::pending_move
{
// Moves to the current subset's first count and disables the timeline.
void HoldSubsetStart();
// Enables the timeline again.
void ReleaseSubsetStart();
// Gives the subset (at the count) to every member that lacks it and returns the record that
// undoes the coming move: those members leave the subset again, every member's incoming path
// comes back, and the members that had the subset return to their positions in it.
std::unique_ptr<UAMultipleUndos> EnterSubsetRecorded(const std::vector<std::shared_ptr<Performer>>& members, int set,
                                                     int subset, int count);
} // namespace zeq::pending_move
