#pragma once

namespace qhyf {

// For the documentation: when QHYF_SCREENSHOT_DIR is set, the program saves a
// picture of each of its main windows (the main window, the splash, login and
// the first-use windows) into that folder shortly after it appears. Without
// the variable nothing is installed.
class ScreenshotHook {
public:
    static void installFromEnvironment();
};

} // namespace qhyf
