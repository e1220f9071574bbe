#pragma once
// Start-up: the fifteen forms, created once in a fixed order and kept for the whole run.
class QApplication;

// Creates the forms in their order (the data handler after the main form and the three
// selection dialogs, the simulator after the data handler).
void CreateForms();
// Destroys them in reverse order and clears the global instances.
void DestroyForms();
// The process entry: title, forms, the main window, the message loop.
int ProgramMain(int argc, char** argv);
