// The modal dialogs now running, in the order their modal runs began. Each modal run is an event
// loop nested in the one before, and the toolkit ends a dialog's loop only when that loop is the
// innermost: a dialog ended while another modal run is open above it is hidden, but its loop goes
// on after the upper run has ended, and nothing is left to end it. Code that ends a dialog from
// outside (a script pressing its button, a timer cancelling it) waits until the dialog is the
// innermost modal run, as a user can only reach the dialog on top.
#pragma once

class wxDialog;

namespace zeq::modal
{
// Starts following the modal runs (once; later calls do nothing). Runs begun before it are not known.
void Follow();
// The dialog whose modal run is the innermost; null when none runs or Follow was not called.
wxDialog* Innermost();
// Whether the dialog's modal run is the innermost one.
bool IsInnermost(const wxDialog* dialog);
// How many modal runs are open now.
int Depth();
} // namespace zeq::modal
