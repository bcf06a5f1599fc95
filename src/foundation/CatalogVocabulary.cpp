/*
 * Lists fixed texts inside the wxWidgets translation macro so that extraction tools can pick them
 * up as literals. Each function covers one kind of name and stands alone: no state, no order of
 * calls. A call would only look the texts up, and the casts to void drop the results.
 */
#include "foundation/CatalogVocabulary.h"

#include <wx/translation.h>

// Singular and plural are separate keys: a translation of "Flags" does not serve "Flag", so both
// are listed.
void MarkEnsembleTexts()
{
    (void)_("Percussion");
    (void)_("Marching");
    (void)_("Winds");
    (void)_("Brass");
    (void)_("Woodwinds");
    (void)_("Guard");
    (void)_("Weapons");
    (void)_("Flags");
    (void)_("Dance");
    (void)_("snare");
    (void)_("tenorDrums");
    (void)_("cymbal");
    (void)_("bass18");
    (void)_("bass20");
    (void)_("bass22");
    (void)_("bass24");
    (void)_("bass26");
    (void)_("bass28");
    (void)_("bass30");
    (void)_("bass32");
    (void)_("trumpet");
    (void)_("mellophone");
    (void)_("baritone");
    (void)_("tenorTrombone");
    (void)_("tuba");
    (void)_("sousaphone");
    (void)_("flugel");
    (void)_("clarinet");
    (void)_("bassClarinet");
    (void)_("flute");
    (void)_("altoSax");
    (void)_("tenorSax");
    (void)_("baritoneSax");
    (void)_("piccolo");
    (void)_("Saber");
    (void)_("Rifle");
    (void)_("Flag");
}

// Correcting a spelling such as "SlghtCurve" here would change the key, and data that still has
// the old spelling would find no translation.
void MarkFlagShapeTexts()
{
    (void)_("Curve_1");
    (void)_("Curve_2");
    (void)_("Curve_Flare");
    (void)_("Funky_1");
    (void)_("Funky_2");
    (void)_("Funky_3");
    (void)_("Funky_4");
    (void)_("Sicle");
    (void)_("SlghtCurve");
    (void)_("Standard");
}

// Spaces count as part of the key: "Sash Right" has one, "ArmRight" has none.
void MarkUniformPartTexts()
{
    (void)_("Head");
    (void)_("Shako");
    (void)_("Busby");
    (void)_("Helmet");
    (void)_("Aussie01");
    (void)_("Aussie02");
    (void)_("Collar");
    (void)_("Sash Right");
    (void)_("Sash Left");
    (void)_("ShirtFront");
    (void)_("ShirtBack");
    (void)_("Shoulder Wings");
    (void)_("ArmLeft");
    (void)_("ArmRight");
    (void)_("Gauntlets Winds");
    (void)_("Gauntlets Drums");
    (void)_("Hands");
    (void)_("LegLeft");
    (void)_("LegRight");
    (void)_("Shoes");
}

// The number belongs to the name, so each timpani size needs its own line.
void MarkPitPropTexts()
{
    (void)_("ConcertBass");
    (void)_("DrumKit");
    (void)_("Gong");
    (void)_("Marimba");
    (void)_("Synth");
    (void)_("Timpani20");
    (void)_("Timpani23");
    (void)_("Timpani26");
    (void)_("Timpani29");
    (void)_("Timpani33");
    (void)_("TubeBells");
    (void)_("Vibraphone");
    (void)_("Xylophone");
}

// No context is given, so a short word such as "Set" or "Play" shares one catalog entry with any
// other use of the same text that has no context.
void MarkActionTexts()
{
    (void)_("Set");
    (void)_("Spin");
    (void)_("Toss");
    (void)_("Attention");
    (void)_("Play");
    (void)_("Pop");
}

void MarkFunctionKeyTexts()
{
    (void)_("F5");
    (void)_("F6");
    (void)_("F7");
    (void)_("F8");
    (void)_("F9");
    (void)_("F10");
    (void)_("F11");
    (void)_("F12");
}

// The long and the short form are independent keys: "Front Sideline" and "FS" are translated
// separately.
void MarkReferenceLineTexts()
{
    (void)_("Front Sideline");
    (void)_("Back Sideline");
    (void)_("FS");
    (void)_("BS");
    (void)_("Stage Right");
    (void)_("Stage Left");
    (void)_("St.R");
    (void)_("St.L");
    (void)_("Inside");
    (void)_("Outside");
    (void)_("In");
    (void)_("Out");
    (void)_("Back Hash");
    (void)_("Front Hash");
    (void)_("BH");
    (void)_("FH");
}
