// Names the program shows that come from data rather than from its code (sections, instruments,
// flag shapes, uniform parts, pit props, actions, function keys, reference lines). Each function
// passes its fixed list through the translation marker so that the catalog extraction finds the
// texts and translators translate them; nothing needs to call them. The texts are also keys: data
// that supplies one of these names must spell it exactly as listed.
#pragma once

void MarkEnsembleTexts();
void MarkFlagShapeTexts();
void MarkUniformPartTexts();
void MarkPitPropTexts();
void MarkActionTexts();
void MarkFunctionKeyTexts();
void MarkReferenceLineTexts();
