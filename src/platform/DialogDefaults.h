// Dialogs show where the keyboard is and which button Return presses, as the desktop's own dialogs
// do. The toolkit's message boxes and dialogs with a default button otherwise draw that button as
// any other, and a dialog that opens over no window the user has typed in hides its focus until a
// key is pressed.
#pragma once

namespace zeq::platform
{
// From now on (once; later calls do nothing), every dialog window that maps with a default push
// button shows it as the suggested action and shows the keyboard focus at once.
void ShowDialogDefaults();
} // namespace zeq::platform
