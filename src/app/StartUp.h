#pragma once

class QApplication;

namespace qhyf {

// The start-up procedure: refuses a second copy, provisions the data folder
// and file, shows the main window and chooses the first-use or normal path.
// Returns false when the program must end at once (a second copy, a lost
// data file, a start-up error); Modukangxt::programEnded() is then true.
bool startUp();

// Ends a run: deletes the main window with its task windows and every other
// window still open, and releases the lock that keeps out a second copy.
// runProgram() calls it after the event loop; tests call it between runs.
void closeDown();

// startUp() followed by the event loop; returns the exit code.
int runProgram(QApplication &app);

} // namespace qhyf
