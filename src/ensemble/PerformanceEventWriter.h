// Writes one kind of count event to the selected performers as one undo step: each performer in
// selection order gets a copy of the event at its place of the spread (PerformanceSpread), one
// UACreatePerformerEvent per performer recording the event it replaces there, all in one compound
// action. Same-model writes skip the performers whose figure model differs from the first
// selected performer's (equipment, textures, uniforms and poses belong to one model).
#pragma once

class CountEvent;
class PerformanceSpread;
class PerformerGroup;
class UAMultipleUndos;

class PerformanceEventWriter
{
public:
    enum class Reach
    {
        AllPerformers,
        SameModel
    };
    enum class Delay
    {
        // The placement's delay.
        Placement,
        // Every event keeps delay 0 (marching styles).
        None
    };

    // Writes the event (its own delay is ignored) to the spread's selection and returns the
    // compound action, owned by the caller; null when there is no selection.
    static UAMultipleUndos* Write(const PerformanceSpread& spread, const CountEvent& event, Reach reach, Delay delay);
    // The same into an existing compound action (a drag's pending step).
    static void WriteInto(UAMultipleUndos& action, const PerformanceSpread& spread, const CountEvent& event,
                          Reach reach, Delay delay);
    // Writes the event once more at every count the action recorded, each keeping its recorded
    // delay, and makes it the action's recorded event; the events the action replaced stay those
    // of its first write.
    static void Rewrite(UAMultipleUndos& action, const CountEvent& event);
    // The selection (force false) over the timeline's member range: the write, pushed as one undo
    // step (also when no performer was written), then the timeline refreshed. False without a
    // selection: nothing is written or pushed.
    static bool WriteToSelection(const CountEvent& event, Reach reach, Delay delay);
};
