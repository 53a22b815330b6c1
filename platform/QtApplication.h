#pragma once

#include <memory>

class QApplication;

// The toolkit's application object, which every window, box and event loop of the toolkit needs.
namespace platform {

// Makes the application when the process has none yet; it lasts as long as the result. Null when
// one exists already. The command line is not the program's: the toolkit gets only its name.
std::unique_ptr<QApplication> MakeQtApplicationIfNone();

}  // namespace platform
