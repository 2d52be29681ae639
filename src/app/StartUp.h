#pragma once

class QApplication;

namespace qhyf {

// The start-up procedure: refuses a second copy, provisions the data folder
// and file, shows the main window and chooses the first-use or normal path.
// Returns false when the program must end at once.
bool startUp();

// startUp() followed by the event loop; returns the exit code.
int runProgram(QApplication &app);

} // namespace qhyf
