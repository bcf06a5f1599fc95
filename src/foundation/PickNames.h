// The names the field view's selection pass gives what it draws: the first name of a hit says what
// was hit (a performer, a form, a handle, the active tool's overlay), the names after it which one.
// One definition of each; the classes that push them keep their own names for them as aliases.
#pragma once

namespace zeq::pick_name
{
// A performer; its index follows.
inline constexpr int kPerformer = 200;
// A form part; the form's index and the part's name follow.
inline constexpr int kForm = 201;
// The categories the field view reports a pick under.
inline constexpr int kForms = 203;
inline constexpr int kPerformers = 204;
inline constexpr int kGroups = 1082;
// A form's dots; an outline (a form's line, circle or arc, a rotation's path).
inline constexpr int kFormDots = 525;
inline constexpr int kOutline = 527;
// The active tool's overlay.
inline constexpr int kToolObjects = 800;
// The rotate handles: the holder's name, the pivot and the handle that turns.
inline constexpr int kRotateWidget = 902;
inline constexpr int kRotateCentre = 903;
inline constexpr int kRotateTurn = 904;
// The expand handles: the holder's name.
inline constexpr int kExpandWidget = 909;
} // namespace zeq::pick_name
