// The picture buttons: the main toolbar (39 x 39), the toggle toolbar (25 x 24, 50 x 24) and the
// timeline's playback and event buttons (25 x 18, 50 x 18). Each picture is a small pictogram
// on a plate; the plate and ink change with the state (normal, pressed or on, hover, disabled).
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "ContentWriter.h"
#include "Draw.h"
#include "Generators.h"

using draw::Colour;
using draw::Hex;
using Transparency = ContentWriter::Transparency;

namespace
{
// The state of a button, which Plate turns into the face behind the pictogram and Ink into its
// colour. The file suffix does not tell the state by itself: "_click" is Pressed in the toolbars
// but Hover for Playback/FristSet, so go by the tables below and not by the file name.
enum class Look
{
    Normal,
    Pressed, // pressed, toggled on, highlighted
    Hover,
    Disabled,
};

// A pictogram draws in a unit box (0..1 both ways) with the ink as the current source.
using Pictogram = std::function<void(cairo_t*)>;

// Drawing in the unit box; line widths are in box units.
void Stroke(cairo_t* cr, double width)
{
    // Cairo applies the scale in force at the stroke, so a width of 0.08 on a main toolbar button,
    // whose box is 23 pixels, comes out at about 1.8 pixels. The stroke also clears the path:
    // whatever the caller has gathered is painted once, and the next shape starts from nothing.
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Dot(cairo_t* cr, double x, double y, double r)
{
    // Without a new subpath the arc would be joined by a straight line to the current point, if
    // the path has one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

// The round caps reach half the width beyond both ends, so a line of width 0.08 is 0.08 longer
// than its end points say.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Stroke(cr, width);
}

void ArrowHead(cairo_t* cr, double x, double y, double angle, double size)
{
    // The point (x, y) is the middle of the head and not its tip: the tip lies size ahead along
    // the angle, the two tails the same distance away at 2.5 radians to either side. The y axis
    // points down, so 0 is right, pi / 2 is down and -pi / 2 is up. The head at (0.45, 0.5) with
    // angle 0 and size 0.4 has its tip at x = 0.85 and its tails at about x = 0.13.
    draw::Path(cr,
               {{x + std::cos(angle) * size, y + std::sin(angle) * size},
                {x + std::cos(angle + 2.5) * size, y + std::sin(angle + 2.5) * size},
                {x + std::cos(angle - 2.5) * size, y + std::sin(angle - 2.5) * size}},
               true);
    cairo_fill(cr);
}

// A curved arrow turning anticlockwise (undo) or clockwise (redo).
void TurnArrow(cairo_t* cr, bool clockwise)
{
    if (clockwise)
    {
        // Angles grow clockwise on the screen because y points down. This arc runs from the left
        // over the top to the upper right, ending near (0.70, 0.35). The head sits on that end and
        // points along the circle there: 1.75 pi plus a quarter turn is 0.25 pi, down and to the
        // right.
        cairo_arc(cr, 0.5, 0.55, 0.28, M_PI, 1.75 * M_PI);
        Stroke(cr, 0.09);
        ArrowHead(cr, 0.5 + 0.28 * std::cos(1.75 * M_PI), 0.55 + 0.28 * std::sin(1.75 * M_PI), 0.25 * M_PI,
                  0.15);
    }
    else
    {
        // The mirror case runs from the right over the top to the upper left. Going anticlockwise,
        // the direction at the end is -0.75 pi less a quarter turn, which is the same as 0.75 pi,
        // down and to the left.
        cairo_arc_negative(cr, 0.5, 0.55, 0.28, 0, -0.75 * M_PI);
        Stroke(cr, 0.09);
        ArrowHead(cr, 0.5 + 0.28 * std::cos(-0.75 * M_PI), 0.55 + 0.28 * std::sin(-0.75 * M_PI), 0.75 * M_PI,
                  0.15);
    }
}

void Person(cairo_t* cr, double x, double y, double h)
{
    // All sizes are shares of h around (x, y): the head reaches up to 0.51 h above y and the body
    // down to 0.45 h below it. The shoulder curve peaks at about 0.18 h above y while the head
    // ends at 0.25 h, which leaves a small gap for the neck. With y = 0.55 and h = 0.75 the figure
    // runs from about 0.17 to 0.89.
    Dot(cr, x, y - h * 0.38, h * 0.13);
    cairo_move_to(cr, x - h * 0.2, y + h * 0.45);
    cairo_line_to(cr, x - h * 0.2, y - h * 0.05);
    cairo_curve_to(cr, x - h * 0.2, y - h * 0.22, x + h * 0.2, y - h * 0.22, x + h * 0.2, y - h * 0.05);
    cairo_line_to(cr, x + h * 0.2, y + h * 0.45);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Plus(cairo_t* cr, double x, double y, double r)
{
    // r is half the length of a bar and also sets its thickness, so a plus keeps its proportions
    // at any size. The round caps add another quarter of r at each end, which counts when it is
    // placed near an edge.
    Line(cr, x - r, y, x + r, y, r * 0.5);
    Line(cr, x, y - r, x, y + r, r * 0.5);
}

void Text(cairo_t* cr, const std::string& text, double size)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // The text is measured at font size 1 and then scaled so that the larger of its width and
    // height becomes the size asked for. The text must leave some ink, since the size is divided
    // by that extent.
    cairo_set_font_size(cr, 1.0);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    const double scale = size / std::max(e.width, e.height);
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    cairo_scale(cr, scale, scale);
    // Taking off the bearings centres the ink itself; centring the text's origin would leave it
    // off the middle, because letters start beside the origin and stand on the baseline.
    cairo_move_to(cr, -e.width / 2 - e.x_bearing, -e.height / 2 - e.y_bearing);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

void Grid(cairo_t* cr, double step)
{
    // The limit lies a little above 0.85 so that rounding in the additions does not drop the last
    // line. A step of 0.35 gives lines at 0.15, 0.5 and 0.85 in both directions.
    for (double v = 0.15; v <= 0.86; v += step)
    {
        Line(cr, v, 0.15, v, 0.85, 0.05);
        Line(cr, 0.15, v, 0.85, v, 0.05);
    }
}

const std::map<std::string, Pictogram>& Pictograms()
{
    // Built at the first call and kept. The keys are also the last part of the picture file names,
    // so an odd spelling such as FristSet or AllignFollowing has to stay the same here and in the
    // tables of the toolbars, or Button throws. Groups, Props and Snap are each used by two of the
    // button sets, so a change to one of them shows in both.
    static const std::map<std::string, Pictogram> pictograms = {
        // Main toolbar.
        {"Save",
         [](cairo_t* cr)
         {
             draw::RoundedRect(cr, 0.15, 0.15, 0.7, 0.7, 0.06);
             Stroke(cr, 0.08);
             cairo_rectangle(cr, 0.3, 0.15, 0.4, 0.22);
             cairo_fill(cr);
             cairo_rectangle(cr, 0.28, 0.55, 0.44, 0.3);
             Stroke(cr, 0.06);
         }},
        {"Open",
         [](cairo_t* cr)
         {
             draw::Path(cr, {{0.12, 0.25}, {0.4, 0.25}, {0.47, 0.33}, {0.85, 0.33}, {0.85, 0.8}, {0.12, 0.8}},
                        true);
             Stroke(cr, 0.08);
             draw::Path(cr, {{0.12, 0.8}, {0.25, 0.48}, {0.95, 0.48}, {0.85, 0.8}}, true);
             cairo_fill(cr);
         }},
        {"Undo", [](cairo_t* cr) { TurnArrow(cr, false); }},
        {"Redo", [](cairo_t* cr) { TurnArrow(cr, true); }},
        {"ShowManager",
         [](cairo_t* cr)
         {
             for (int i = 0; i < 3; ++i)
             {
                 // Three frames, each moved by 0.12 right and down; the last ends at (0.84, 0.88),
                 // still inside the box.
                 cairo_rectangle(cr, 0.14 + i * 0.12, 0.14 + i * 0.12, 0.46, 0.5);
                 Stroke(cr, 0.06);
             }
         }},
        {"AddPerf",
         [](cairo_t* cr)
         {
             // The figure stands left of the middle to leave the upper right corner to the plus.
             Person(cr, 0.4, 0.55, 0.75);
             Plus(cr, 0.76, 0.3, 0.13);
         }},
        {"Labels", [](cairo_t* cr) { Text(cr, "A1", 0.7); }},
        {"Groups",
         [](cairo_t* cr)
         {
             draw::RoundedRect(cr, 0.12, 0.2, 0.76, 0.6, 0.2);
             Stroke(cr, 0.06);
             for (double x : {0.3, 0.5, 0.7})
                 Dot(cr, x, 0.5, 0.08);
         }},
        {"Order", [](cairo_t* cr) { Text(cr, "123", 0.75); }},
        {"Sets",
         [](cairo_t* cr)
         {
             Line(cr, 0.3, 0.15, 0.3, 0.88, 0.08);
             draw::Path(cr, {{0.3, 0.15}, {0.82, 0.3}, {0.3, 0.47}}, true);
             cairo_fill(cr);
         }},
        {"Revert",
         [](cairo_t* cr)
         {
             cairo_arc(cr, 0.5, 0.5, 0.32, 0, 2 * M_PI);
             Stroke(cr, 0.07);
             // Two hands from the centre make the circle a clock; the arrow head on its left edge
             // points up, which is clockwise there.
             Line(cr, 0.5, 0.5, 0.5, 0.3, 0.07);
             Line(cr, 0.5, 0.5, 0.65, 0.58, 0.07);
             ArrowHead(cr, 0.18, 0.42, -1.2, 0.14);
         }},
        {"Switch",
         [](cairo_t* cr)
         {
             Line(cr, 0.15, 0.35, 0.75, 0.35, 0.07);
             ArrowHead(cr, 0.8, 0.35, 0, 0.13);
             Line(cr, 0.85, 0.65, 0.25, 0.65, 0.07);
             ArrowHead(cr, 0.2, 0.65, M_PI, 0.13);
         }},
        {"Line",
         [](cairo_t* cr)
         {
             for (int i = 0; i < 5; ++i)
                 Dot(cr, 0.15 + i * 0.175, 0.82 - i * 0.16, 0.07);
         }},
        {"Curve",
         [](cairo_t* cr)
         {
             for (int i = 0; i < 6; ++i)
             {
                 // The divisor is a double, so t takes the values 0, 0.2 and so on to 1; whole
                 // numbers would give 0 for all but the last dot. The dots follow one full sine
                 // wave, whose first half bends downwards on the screen because y grows down.
                 const double t = i / 5.0;
                 Dot(cr, 0.12 + 0.76 * t, 0.5 + 0.3 * std::sin(t * 2 * M_PI), 0.065);
             }
         }},
        {"Arc",
         [](cairo_t* cr)
         {
             for (int i = 0; i < 6; ++i)
             {
                 // Six angles from pi to 2 pi, where the sine is zero or negative, so the dots lie
                 // on or above y = 0.78. With an even number of dots none sits at the top: the two
                 // highest are at about y = 0.31.
                 const double a = M_PI + i * M_PI / 5;
                 Dot(cr, 0.5 + 0.38 * std::cos(a), 0.78 + 0.55 * std::sin(a) * 0.9, 0.065);
             }
         }},
        {"Block",
         [](cairo_t* cr)
         {
             for (int i = 0; i < 4; ++i)
                 for (int j = 0; j < 4; ++j)
                     Dot(cr, 0.2 + i * 0.2, 0.2 + j * 0.2, 0.06);
         }},
        {"Circle",
         [](cairo_t* cr)
         {
             // Eight dots an eighth of a turn apart; the ninth would fall on the first.
             for (int i = 0; i < 8; ++i)
                 Dot(cr, 0.5 + 0.34 * std::cos(i * M_PI / 4), 0.5 + 0.34 * std::sin(i * M_PI / 4), 0.065);
         }},
        {"Clone",
         [](cairo_t* cr)
         {
             draw::RoundedRect(cr, 0.12, 0.12, 0.48, 0.48, 0.05);
             Stroke(cr, 0.06);
             // The second square is filled and drawn last, so it covers the corner of the outlined
             // one behind it.
             draw::RoundedRect(cr, 0.4, 0.4, 0.48, 0.48, 0.05);
             cairo_fill(cr);
         }},
        {"Rotation",
         [](cairo_t* cr)
         {
             cairo_arc(cr, 0.5, 0.5, 0.32, -0.3, 1.5 * M_PI);
             Stroke(cr, 0.08);
             ArrowHead(cr, 0.5 + 0.32 * std::cos(-0.3), 0.5 + 0.32 * std::sin(-0.3), 1.3, 0.15);
             Dot(cr, 0.5, 0.5, 0.07);
         }},
        {"Follow",
         [](cairo_t* cr)
         {
             Dot(cr, 0.2, 0.75, 0.07);
             Dot(cr, 0.35, 0.6, 0.07);
             Dot(cr, 0.5, 0.45, 0.07);
             Line(cr, 0.55, 0.4, 0.75, 0.22, 0.07);
             ArrowHead(cr, 0.8, 0.18, -0.75, 0.14);
         }},
        {"Cascade",
         [](cairo_t* cr)
         {
             // Each bar starts at 0.15 and ends 0.15 further right than the one above: 0.35, 0.5,
             // 0.65, 0.8. The arrow head continues the last one.
             for (int i = 0; i < 4; ++i)
                 Line(cr, 0.15, 0.2 + i * 0.2, 0.35 + i * 0.15, 0.2 + i * 0.2, 0.09);
             ArrowHead(cr, 0.88, 0.8, 0, 0.12);
         }},
        {"Facing",
         [](cairo_t* cr)
         {
             Person(cr, 0.4, 0.55, 0.75);
             Line(cr, 0.62, 0.45, 0.82, 0.45, 0.07);
             ArrowHead(cr, 0.86, 0.45, 0, 0.12);
         }},
        {"Floors",
         [](cairo_t* cr)
         {
             cairo_rectangle(cr, 0.1, 0.25, 0.8, 0.5);
             Stroke(cr, 0.06);
             for (double x : {0.3, 0.5, 0.7})
                 Line(cr, x, 0.25, x, 0.75, 0.04);
         }},
        {"UniformEd",
         [](cairo_t* cr)
         {
             // The outline is left open after its last point, the right side of the collar, so
             // that the curve below can lead back to the first point and form the neckline. A
             // closed path would give a straight collar.
             draw::Path(cr,
                        {{0.35, 0.15},
                         {0.12, 0.3},
                         {0.2, 0.45},
                         {0.3, 0.4},
                         {0.3, 0.85},
                         {0.7, 0.85},
                         {0.7, 0.4},
                         {0.8, 0.45},
                         {0.88, 0.3},
                         {0.65, 0.15}},
                        false);
             cairo_curve_to(cr, 0.6, 0.25, 0.4, 0.25, 0.35, 0.15);
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"FlagEd",
         [](cairo_t* cr)
         {
             Line(cr, 0.2, 0.1, 0.2, 0.9, 0.07);
             // The cloth is one closed shape whose upper and lower edges bend alike, which makes
             // it wave; its left edge lies on the pole.
             cairo_move_to(cr, 0.2, 0.12);
             cairo_curve_to(cr, 0.4, 0.05, 0.6, 0.25, 0.85, 0.15);
             cairo_line_to(cr, 0.85, 0.55);
             cairo_curve_to(cr, 0.6, 0.65, 0.4, 0.45, 0.2, 0.52);
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"Props",
         [](cairo_t* cr)
         {
             draw::Path(cr, {{0.5, 0.12}, {0.85, 0.3}, {0.85, 0.7}, {0.5, 0.88}, {0.15, 0.7}, {0.15, 0.3}},
                        true);
             // Outline, top edges and front edge of the box are gathered and painted by the single
             // Stroke at the end. That needs draw::Path to add to the current path and not to
             // start a new one.
             draw::Path(cr, {{0.15, 0.3}, {0.5, 0.48}, {0.85, 0.3}}, false);
             cairo_move_to(cr, 0.5, 0.48);
             cairo_line_to(cr, 0.5, 0.88);
             Stroke(cr, 0.06);
         }},
        {"Camera",
         [](cairo_t* cr)
         {
             draw::RoundedRect(cr, 0.1, 0.3, 0.8, 0.5, 0.08);
             cairo_rectangle(cr, 0.35, 0.2, 0.3, 0.12);
             cairo_fill(cr);
             // The lens replaces the ink by a half-transparent black, so it shows as a darker spot
             // on the body in every state. The ink is not set again here: the restore in Button
             // ends the change, so anything added after this line would be dark as well.
             cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
             Dot(cr, 0.5, 0.55, 0.16);
         }},
        {"Display",
         [](cairo_t* cr)
         {
             cairo_move_to(cr, 0.08, 0.5);
             cairo_curve_to(cr, 0.3, 0.15, 0.7, 0.15, 0.92, 0.5);
             cairo_curve_to(cr, 0.7, 0.85, 0.3, 0.85, 0.08, 0.5);
             Stroke(cr, 0.07);
             Dot(cr, 0.5, 0.5, 0.14);
         }},
        // Toggle toolbar.
        {"Print",
         [](cairo_t* cr)
         {
             draw::Path(cr, {{0.25, 0.1}, {0.62, 0.1}, {0.75, 0.23}, {0.75, 0.9}, {0.25, 0.9}}, true);
             Stroke(cr, 0.07);
             for (double y : {0.4, 0.55, 0.7})
                 Line(cr, 0.35, y, 0.65, y, 0.05);
         }},
        {"3D", [](cairo_t* cr) { Text(cr, "3D", 0.75); }},
        {"2D", [](cairo_t* cr) { Text(cr, "2D", 0.75); }},
        {"EditPath",
         [](cairo_t* cr)
         {
             cairo_move_to(cr, 0.15, 0.8);
             cairo_curve_to(cr, 0.2, 0.2, 0.8, 0.8, 0.85, 0.2);
             Stroke(cr, 0.08);
             Dot(cr, 0.15, 0.8, 0.1);
             Dot(cr, 0.85, 0.2, 0.1);
         }},
        {"Editform",
         [](cairo_t* cr)
         {
             cairo_rectangle(cr, 0.18, 0.18, 0.64, 0.64);
             cairo_set_dash(cr, nullptr, 0, 0);
             Stroke(cr, 0.05);
             for (double x : {0.18, 0.82})
                 for (double y : {0.18, 0.82})
                     Dot(cr, x, y, 0.1);
         }},
        {"EditPerformer", [](cairo_t* cr) { Person(cr, 0.5, 0.55, 0.8); }},
        {"RecSelect",
         [](cairo_t* cr)
         {
             // Dash and gap lengths are in box units, like line widths, and scale with the button.
             // The dashes are switched off again after the stroke so that they do not reach later
             // strokes on this context.
             const double dash[] = {0.12, 0.08};
             cairo_set_dash(cr, dash, 2, 0);
             cairo_rectangle(cr, 0.15, 0.22, 0.7, 0.56);
             Stroke(cr, 0.07);
             cairo_set_dash(cr, nullptr, 0, 0);
         }},
        {"LassoSelect",
         [](cairo_t* cr)
         {
             cairo_move_to(cr, 0.5, 0.15);
             cairo_curve_to(cr, 0.95, 0.15, 0.95, 0.6, 0.55, 0.62);
             cairo_curve_to(cr, 0.1, 0.65, 0.05, 0.15, 0.5, 0.15);
             Stroke(cr, 0.07);
             // The loop has been stroked and its path cleared, so the loose end of the rope starts
             // as a path of its own with a thinner line.
             cairo_move_to(cr, 0.45, 0.62);
             cairo_curve_to(cr, 0.35, 0.75, 0.5, 0.85, 0.4, 0.92);
             Stroke(cr, 0.06);
         }},
        {"ProxSelect",
         [](cairo_t* cr)
         {
             Dot(cr, 0.5, 0.5, 0.09);
             cairo_arc(cr, 0.5, 0.5, 0.22, 0, 2 * M_PI);
             Stroke(cr, 0.06);
             cairo_arc(cr, 0.5, 0.5, 0.38, 0, 2 * M_PI);
             Stroke(cr, 0.05);
         }},
        {"Snap",
         [](cairo_t* cr)
         {
             // Going from pi down to 0 passes pi / 2, which is the bottom of the circle on the
             // screen, so this is a U open at the top. The right leg continues from the arc's end;
             // the left leg starts at the other end and is stroked separately.
             cairo_arc_negative(cr, 0.5, 0.45, 0.25, M_PI, 0);
             cairo_line_to(cr, 0.75, 0.2);
             Stroke(cr, 0.16);
             cairo_move_to(cr, 0.25, 0.45);
             cairo_line_to(cr, 0.25, 0.2);
             Stroke(cr, 0.16);
             Dot(cr, 0.5, 0.88, 0.08);
         }},
        {"Grid", [](cairo_t* cr) { Grid(cr, 0.35); }},
        {"PathFrom",
         [](cairo_t* cr)
         {
             // The two path pictures differ in the place of the dot: here the path arrives at it
             // with its arrow, in PathTo it leaves from it.
             cairo_move_to(cr, 0.1, 0.8);
             cairo_curve_to(cr, 0.2, 0.3, 0.4, 0.5, 0.6, 0.45);
             Stroke(cr, 0.07);
             ArrowHead(cr, 0.66, 0.44, -0.1, 0.13);
             Dot(cr, 0.82, 0.42, 0.1);
         }},
        {"PathTo",
         [](cairo_t* cr)
         {
             Dot(cr, 0.18, 0.58, 0.1);
             cairo_move_to(cr, 0.3, 0.55);
             cairo_curve_to(cr, 0.5, 0.5, 0.7, 0.7, 0.78, 0.25);
             Stroke(cr, 0.07);
             ArrowHead(cr, 0.8, 0.2, -1.4, 0.13);
         }},
        {"PathColour",
         [](cairo_t* cr)
         {
             // These colours take the place of the ink, so the disabled picture differs from the
             // normal one in nothing drawn here. Each piece starts where the one before ended: the
             // first goes from (0.15, 0.75) to (0.33, 0.6), the second on from there.
             const Colour colours[] = {Hex(0xe04040), Hex(0xf0c020), Hex(0x40b040), Hex(0x4080e0)};
             for (int i = 0; i < 4; ++i)
             {
                 draw::Use(cr, colours[i]);
                 Line(cr, 0.15 + i * 0.18, 0.75 - i * 0.15, 0.33 + i * 0.18, 0.6 - i * 0.15, 0.1);
             }
         }},
        {"AllPaths",
         [](cairo_t* cr)
         {
             for (int i = 0; i < 3; ++i)
             {
                 cairo_move_to(cr, 0.12, 0.3 + i * 0.22);
                 cairo_curve_to(cr, 0.4, 0.1 + i * 0.22, 0.6, 0.5 + i * 0.22, 0.88, 0.3 + i * 0.22);
                 Stroke(cr, 0.06);
             }
         }},
        {"Tags", [](cairo_t* cr) { Text(cr, "T1", 0.75); }},
        {"Forms",
         [](cairo_t* cr)
         {
             for (int i = 0; i < 5; ++i)
             {
                 // Five angles from pi to 2 pi, so the middle dot sits at the top of the arch, at
                 // y = 0.22.
                 const double a = M_PI + i * M_PI / 4;
                 Dot(cr, 0.5 + 0.36 * std::cos(a), 0.72 + 0.5 * std::sin(a), 0.075);
             }
         }},
        {"CanTex",
         [](cairo_t* cr)
         {
             for (int i = 0; i < 7; ++i)
             {
                 // Seven blades, even ones leaning left and odd ones right, with three heights in
                 // turn. For i = 4 the blade starts at x = 0.62, leans to 0.54 and, as 4 % 3 is 1,
                 // ends at y = 0.3.
                 const double x = 0.14 + i * 0.12;
                 cairo_move_to(cr, x, 0.85);
                 cairo_curve_to(cr, x, 0.6, x + 0.05 * (i % 2 ? 1 : -1), 0.4, x + 0.08 * (i % 2 ? 1 : -1),
                                0.2 + 0.1 * (i % 3));
                 Stroke(cr, 0.06);
             }
         }},
        {"Performers",
         [](cairo_t* cr)
         {
             Person(cr, 0.3, 0.6, 0.62);
             Person(cr, 0.7, 0.6, 0.62);
         }},
        {"PerfType",
         [](cairo_t* cr)
         {
             Person(cr, 0.5, 0.55, 0.8);
             // A half-transparent black instead of the ink draws a dark band across the figure; in
             // the ink's own colour it would vanish.
             cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
             Line(cr, 0.38, 0.6, 0.62, 0.6, 0.05);
         }},
        {"PaperMode",
         [](cairo_t* cr)
         {
             cairo_rectangle(cr, 0.2, 0.12, 0.6, 0.76);
             Stroke(cr, 0.07);
             Line(cr, 0.2, 0.5, 0.8, 0.5, 0.04);
             Line(cr, 0.5, 0.12, 0.5, 0.88, 0.04);
         }},
        {"FollowCam",
         [](cairo_t* cr)
         {
             draw::RoundedRect(cr, 0.08, 0.35, 0.45, 0.32, 0.05);
             cairo_fill(cr);
             // The front of the camera starts at x = 0.53, just where the body ends, so the two
             // filled shapes touch without a gap.
             draw::Path(cr, {{0.53, 0.45}, {0.65, 0.38}, {0.65, 0.64}, {0.53, 0.57}}, true);
             cairo_fill(cr);
             Person(cr, 0.84, 0.55, 0.45);
         }},
        {"AutoFitCam",
         [](cairo_t* cr)
         {
             for (double sx : {0.0, 1.0})
                 for (double sy : {0.0, 1.0})
                 {
                     // One bracket for each corner of the box, its two arms pointing inwards. For
                     // sx = 1 and sy = 0 the corner is (0.88, 0.12), with arms to x = 0.66 and
                     // down to y = 0.34.
                     const double x = 0.12 + sx * 0.76, y = 0.12 + sy * 0.76;
                     const double dx = sx > 0 ? -0.22 : 0.22, dy = sy > 0 ? -0.22 : 0.22;
                     draw::Path(cr, {{x + dx, y}, {x, y}, {x, y + dy}}, false);
                     Stroke(cr, 0.07);
                 }
             Dot(cr, 0.42, 0.5, 0.07);
             Dot(cr, 0.58, 0.5, 0.07);
         }},
        {"Scenery",
         [](cairo_t* cr)
         {
             for (int i = 0; i < 4; ++i)
             {
                 // Each slab is 0.2 narrower than the one below and starts 0.1 further right,
                 // which keeps the stack centred. Rising by 0.18 with a height of 0.1 leaves a gap
                 // of 0.08 between them.
                 cairo_rectangle(cr, 0.12 + i * 0.1, 0.82 - i * 0.18, 0.76 - i * 0.2, 0.1);
                 cairo_fill(cr);
             }
         }},
        // Timeline.
        {"FristSet",
         [](cairo_t* cr)
         {
             cairo_rectangle(cr, 0.2, 0.22, 0.1, 0.56);
             cairo_fill(cr);
             // An angle of pi points the heads left, towards the bar; LastSet is the same picture
             // turned round, with angle 0 and the bar on the right.
             ArrowHead(cr, 0.45, 0.5, M_PI, 0.3);
             ArrowHead(cr, 0.75, 0.5, M_PI, 0.3);
         }},
        {"PrevSet",
         [](cairo_t* cr)
         {
             ArrowHead(cr, 0.38, 0.5, M_PI, 0.32);
             ArrowHead(cr, 0.7, 0.5, M_PI, 0.32);
         }},
        {"NextSet",
         [](cairo_t* cr)
         {
             ArrowHead(cr, 0.3, 0.5, 0, 0.32);
             ArrowHead(cr, 0.62, 0.5, 0, 0.32);
         }},
        {"LastSet",
         [](cairo_t* cr)
         {
             ArrowHead(cr, 0.25, 0.5, 0, 0.3);
             ArrowHead(cr, 0.55, 0.5, 0, 0.3);
             cairo_rectangle(cr, 0.7, 0.22, 0.1, 0.56);
             cairo_fill(cr);
         }},
        {"PlayOff", [](cairo_t* cr) { ArrowHead(cr, 0.45, 0.5, 0, 0.4); }},
        {"PlayOn",
         [](cairo_t* cr)
         {
             // PlayOff shows the play triangle and PlayOn these two pause bars, so each picture
             // shows what a press would do and not what is going on.
             cairo_rectangle(cr, 0.28, 0.2, 0.15, 0.6);
             cairo_rectangle(cr, 0.57, 0.2, 0.15, 0.6);
             cairo_fill(cr);
         }},
        {"Turtle",
         [](cairo_t* cr)
         {
             // From pi to 2 pi the arc goes over the top; closing it gives the shell its flat
             // underside.
             cairo_arc(cr, 0.45, 0.62, 0.3, M_PI, 2 * M_PI);
             cairo_close_path(cr);
             cairo_fill(cr);
             Dot(cr, 0.84, 0.55, 0.09);
             Line(cr, 0.25, 0.65, 0.22, 0.82, 0.08);
             Line(cr, 0.65, 0.65, 0.68, 0.82, 0.08);
         }},
        {"Bunny",
         [](cairo_t* cr)
         {
             Dot(cr, 0.45, 0.65, 0.22);
             Dot(cr, 0.72, 0.45, 0.13);
             cairo_save(cr);
             // The ear is a circle of radius 1 under an uneven scale, which makes an ellipse 0.1
             // wide and 0.34 high around (0.7, 0.22). The restore has to follow, or later shapes
             // would be squeezed too.
             cairo_translate(cr, 0.7, 0.22);
             cairo_scale(cr, 0.05, 0.17);
             Dot(cr, 0, 0, 1);
             cairo_restore(cr);
         }},
        {"Loop",
         [](cairo_t* cr)
         {
             // The arc leaves a gap on the right between -0.3 and 0.9 radians. The head is moved a
             // little right and down from the arc's end so that it fills part of that gap,
             // pointing down.
             cairo_arc(cr, 0.5, 0.5, 0.3, 0.9, 2 * M_PI - 0.3);
             Stroke(cr, 0.09);
             ArrowHead(cr, 0.5 + 0.3 * std::cos(-0.3) + 0.02, 0.5 + 0.3 * std::sin(-0.3) + 0.1, M_PI / 2,
                       0.2);
         }},
        {"AllignFollowing",
         [](cairo_t* cr)
         {
             Line(cr, 0.2, 0.2, 0.2, 0.8, 0.08);
             for (double y : {0.35, 0.65})
             {
                 Line(cr, 0.35, y, 0.75, y, 0.07);
                 ArrowHead(cr, 0.8, y, 0, 0.12);
             }
         }},
        {"LockSets",
         [](cairo_t* cr)
         {
             // Only the upper half of the shackle is drawn; its ends at y = 0.4 meet the body,
             // which is painted after it and starts at 0.42.
             cairo_arc(cr, 0.5, 0.4, 0.18, M_PI, 2 * M_PI);
             Stroke(cr, 0.09);
             draw::RoundedRect(cr, 0.25, 0.42, 0.5, 0.42, 0.05);
             cairo_fill(cr);
         }},
        {"Prepend",
         [](cairo_t* cr)
         {
             Plus(cr, 0.3, 0.5, 0.16);
             Line(cr, 0.65, 0.2, 0.65, 0.85, 0.08);
             // The flag's path is left open, which is enough here: a fill closes every subpath by
             // itself. AddSet and DeleteSet draw the same flag further left.
             draw::Path(cr, {{0.65, 0.2}, {0.9, 0.3}, {0.65, 0.42}}, false);
             cairo_fill(cr);
         }},
        {"InsertSub",
         [](cairo_t* cr)
         {
             Line(cr, 0.2, 0.2, 0.2, 0.85, 0.07);
             Line(cr, 0.8, 0.2, 0.8, 0.85, 0.07);
             Line(cr, 0.5, 0.35, 0.5, 0.85, 0.05);
             Plus(cr, 0.5, 0.25, 0.1);
         }},
        {"AddSet",
         [](cairo_t* cr)
         {
             Line(cr, 0.3, 0.2, 0.3, 0.85, 0.08);
             draw::Path(cr, {{0.3, 0.2}, {0.55, 0.3}, {0.3, 0.42}}, false);
             cairo_fill(cr);
             Plus(cr, 0.72, 0.62, 0.16);
         }},
        {"DeleteSet",
         [](cairo_t* cr)
         {
             Line(cr, 0.3, 0.2, 0.3, 0.85, 0.08);
             draw::Path(cr, {{0.3, 0.2}, {0.55, 0.3}, {0.3, 0.42}}, false);
             cairo_fill(cr);
             Line(cr, 0.58, 0.5, 0.86, 0.78, 0.08);
             Line(cr, 0.86, 0.5, 0.58, 0.78, 0.08);
         }},
        {"Zoom",
         [](cairo_t* cr)
         {
             cairo_arc(cr, 0.42, 0.42, 0.24, 0, 2 * M_PI);
             Stroke(cr, 0.08);
             Line(cr, 0.6, 0.6, 0.85, 0.85, 0.12);
         }},
        {"Primary", [](cairo_t* cr) { Text(cr, "1", 0.7); }},
        {"Secondary", [](cairo_t* cr) { Text(cr, "2", 0.7); }},
        {"EventClose", [](cairo_t* cr) { ArrowHead(cr, 0.5, 0.55, M_PI / 2, 0.3); }},
        {"EventOpen", [](cairo_t* cr) { ArrowHead(cr, 0.5, 0.45, -M_PI / 2, 0.3); }},
        {"Metro",
         [](cairo_t* cr)
         {
             // The case is an outline and the pendulum a slanted line that leans out over its
             // right edge near the top.
             draw::Path(cr, {{0.4, 0.12}, {0.6, 0.12}, {0.8, 0.88}, {0.2, 0.88}}, true);
             Stroke(cr, 0.07);
             Line(cr, 0.5, 0.75, 0.72, 0.25, 0.07);
         }},
    };
    return pictograms;
}

// The plate behind a pictogram and the ink drawn on it.
void Plate(cairo_t* cr, double w, double h, Look look, bool boxed)
{
    // Normal and Disabled share a face and are told apart by the ink. An unboxed button gets no
    // plate in the normal state, so the main toolbar's pictograms stand alone until they are
    // pressed, hovered over or disabled; a boxed one has its plate in every state.
    Colour face;
    switch (look)
    {
    case Look::Pressed:
        face = Hex(0x2f7fd0);
        break;
    case Look::Hover:
        face = Hex(0x5d6b7a);
        break;
    case Look::Normal:
    case Look::Disabled:
        face = Hex(0x3c4653);
        break;
    }
    if (boxed || look != Look::Normal)
        draw::ButtonFace(cr, 0, 0, w, h, 4, face, look == Look::Pressed);
}

Colour Ink(Look look)
{
    // Only the disabled state dims the ink; the others differ by their plate alone.
    return look == Look::Disabled ? Hex(0x7d8691) : Hex(0xf2f4f6);
}

// Draws one state of a pictogram button and saves it; the pictogram fills a square of the
// button's height less the margin, centred.
void Button(ContentWriter& out, const std::string& path, const std::string& name, int w, int h, Look look,
            bool boxed, double margin)
{
    const auto found = Pictograms().find(name);
    // A name in the tables without a pictogram stops the generator here, so a misspelling cannot
    // leave a blank button behind.
    if (found == Pictograms().end())
        throw std::runtime_error("no pictogram for " + name);
    Picture p(w, h);
    cairo_t* cr = p.Cr();
    Plate(cr, w, h, look, boxed);
    // The square takes the shorter side of the button, so a 50 x 24 toggle with margin 3 gets a
    // box of 18 at x = 16 and y = 3: the pictogram stays square and the extra width is plate. The
    // main toolbar's 39 x 39 with margin 8 gives 23.
    const double side = std::min(w, h) - 2 * margin;
    cairo_save(cr);
    // Moved first and scaled second, so the offset is in pixels; in the other order it would be
    // multiplied by the side.
    cairo_translate(cr, (w - side) / 2, (h - side) / 2);
    cairo_scale(cr, side, side);
    draw::Use(cr, Ink(look));
    found->second(cr);
    // Ends the unit box and also drops what the pictogram set on the context, such as its own
    // colour, line width or dashes.
    cairo_restore(cr);
    // A GIF pixel is either transparent or not, so the soft edges cannot be kept as partial
    // transparency; the volume knob, a PNG, is saved with Alpha instead.
    out.Save(p, path, Transparency::Mask);
}

void MainToolbar(ContentWriter& out)
{
    const char* const names[] = {"Save",     "Open",   "Undo",    "Redo",   "ShowManager", "AddPerf",
                                 "Labels",   "Groups", "Order",   "Sets",   "Revert",      "Switch",
                                 "Line",     "Curve",  "Arc",     "Block",  "Circle",      "Clone",
                                 "Rotation", "Follow", "Cascade", "Facing", "Floors",      "UniformEd",
                                 "FlagEd",   "Props",  "Camera",  "Display"};
    const struct
    {
        const char* suffix;
        Look look;
    } states[] = {{"_off.gif", Look::Normal},
                  {"_click.gif", Look::Pressed},
                  {"_onover.gif", Look::Hover},
                  {"_disabled.gif", Look::Disabled}};
    // Every name gets all four states: 28 names make 112 files. The plates are unboxed here,
    // unlike in the two other sets.
    for (const char* name : names)
        for (const auto& state : states)
            Button(out, std::string("bitmaps/Tools/") + name + state.suffix, name, 39, 39, state.look, false,
                   8);
}

void ToggleToolbar(ContentWriter& out)
{
    const char* const names[] = {
        "Print",       "3D",         "2D",        "EditPath",   "Editform", "EditPerformer", "RecSelect",
        "LassoSelect", "ProxSelect", "Snap",      "Grid",       "PathFrom", "PathTo",        "PathColour",
        "AllPaths",    "Tags",       "Groups",    "Forms",      "Props",    "CanTex",        "Performers",
        "PerfType",    "PaperMode",  "FollowCam", "AutoFitCam", "Scenery"};
    const struct
    {
        const char* suffix;
        Look look;
    } states[] = {{"_off.gif", Look::Normal},
                  {"_click.gif", Look::Pressed},
                  {"_onover.gif", Look::Hover},
                  {"_disabled.gif", Look::Disabled}};
    // Each entry is made a std::string so that the comparisons below compare the text; on the
    // plain pointers they would compare addresses.
    for (const std::string name : names)
    {
        // Only the three view toggles are 50 wide; their height, and so the size of the pictogram,
        // stays the same.
        const int width = name == "Print" || name == "3D" || name == "2D" ? 50 : 25;
        for (const auto& state : states)
            Button(out, "bitmaps/Toggles/" + name + state.suffix, name, width, 24, state.look, true, 3);
    }
}

void TimelineButtons(ContentWriter& out)
{
    // Image buttons: normal "_off", hover as given, pressed "_over".
    const struct
    {
        // The path below bitmaps/ without a suffix, and the suffix of the hover picture, which is
        // not the same for all the buttons.
        const char* base;
        const char* hover;
    } buttons[] = {{"Playback/FristSet", "_click"}, {"Playback/PrevSet", "_click"},
                   {"Playback/NextSet", "_click"},  {"Playback/LastSet", "_click"},
                   {"EventTools/Prepend", "_on"},   {"EventTools/InsertSub", "_click"},
                   {"EventTools/AddSet", "_on"},    {"EventTools/DeleteSet", "_click"},
                   {"EventTools/Zoom", "_click"}};
    for (const auto& b : buttons)
    {
        const std::string base = std::string("bitmaps/") + b.base;
        // The part after the last slash is the pictogram's name: bitmaps/Playback/FristSet gives
        // FristSet.
        const std::string name = base.substr(base.rfind('/') + 1);
        Button(out, base + "_off.gif", name, 25, 18, Look::Normal, true, 2);
        Button(out, base + b.hover + ".gif", name, 25, 18, Look::Hover, true, 2);
        Button(out, base + "_over.gif", name, 25, 18, Look::Pressed, true, 2);
    }
    // Plain toggles: "_off" normal, "_on" hover, "_over" toggled on, "_disabled".
    for (const char* name :
         {"Turtle", "Bunny", "Loop", "AllignFollowing", "Snap", "LockSets", "Primary", "Metro", "Secondary"})
    {
        const std::string base = std::string("bitmaps/EventTools/") + name;
        Button(out, base + "_off.gif", name, 25, 18, Look::Normal, true, 2);
        Button(out, base + "_on.gif", name, 25, 18, Look::Hover, true, 2);
        Button(out, base + "_over.gif", name, 25, 18, Look::Pressed, true, 2);
        Button(out, base + "_disabled.gif", name, 25, 18, Look::Disabled, true, 2);
    }
    // Two-state toggles: each set "_off" normal, "_over" hover, "_click" pressed.
    for (const auto& [base, width] :
         {std::pair{"Playback/PlayOff", 50}, std::pair{"Playback/PlayOn", 50},
          std::pair{"EventTools/EventClose", 25}, std::pair{"EventTools/EventOpen", 25}})
    {
        const std::string path = std::string("bitmaps/") + base;
        const std::string name = path.substr(path.rfind('/') + 1);
        // Here "_over" is the hover picture and "_click" the pressed one, while in the two groups
        // above "_over" is the pressed one. Each of the two states of a toggle has its own
        // pictogram and its own three files, so there is no "_on" or "_disabled" here.
        Button(out, path + "_off.gif", name, width, 18, Look::Normal, true, 2);
        Button(out, path + "_over.gif", name, width, 18, Look::Hover, true, 2);
        Button(out, path + "_click.gif", name, width, 18, Look::Pressed, true, 2);
    }

    // Volume: quiet and loud speakers either side of a wedge track, and its knob.
    for (const bool loud : {false, true})
    {
        // The volume pictures skip Button: they have no plate and no states, and their coordinates
        // are pixels of the picture, not shares of a unit box.
        Picture p(14, 18);
        cairo_t* cr = p.Cr();
        draw::Use(cr, Hex(0xdfe4ea));
        draw::Path(cr, {{2, 7}, {5, 7}, {9, 3}, {9, 15}, {5, 11}, {2, 11}}, true);
        cairo_fill(cr);
        if (loud)
        {
            // The loud speaker has the same body and a sound wave to its right: an arc of about 46
            // degrees up and down around (8, 9), which reaches x = 13 in a picture 14 wide.
            cairo_arc(cr, 8, 9, 5, -0.8, 0.8);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        out.Save(p, std::string("bitmaps/EventTools/") + (loud ? "VolRight.gif" : "VolLeft.gif"),
                 Transparency::Mask);
    }
    {
        Picture p(69, 18);
        cairo_t* cr = p.Cr();
        // The wedge has no height at x = 3 and seven pixels at x = 66, so it grows towards the
        // loud speaker.
        draw::Path(cr, {{3, 12}, {66, 5}, {66, 12}}, true);
        draw::Use(cr, Hex(0x6b7886));
        cairo_fill(cr);
        out.Save(p, "bitmaps/EventTools/VolBG.gif", Transparency::Mask);
    }
    for (const bool dragged : {false, true})
    {
        Picture p(8, 18);
        // The knob is as wide as its picture and two pixels lower, one free row above and one
        // below, so its height of 18 matches the track's.
        draw::ButtonFace(p.Cr(), 0, 1, 8, 16, 2, dragged ? Hex(0xf2b632) : Hex(0xd9dde2), false);
        out.Save(p, std::string("bitmaps/EventTools/VolSlider_") + (dragged ? "click" : "off") + ".png",
                 Transparency::Alpha);
    }
}
} // namespace

void GenerateButtonIcons(ContentWriter& out)
{
    // The three sets write to separate folders, Tools, Toggles, and Playback with EventTools, so
    // names used twice, such as Groups or Snap, do not overwrite each other and the order of the
    // calls does not matter.
    MainToolbar(out);
    ToggleToolbar(out);
    TimelineButtons(out);
}
