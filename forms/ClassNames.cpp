#include "forms/ClassNames.h"

// One file, so that the main window's name is built before the settings window's.
namespace main_window {
const std::u16string kClassName = u"ZelvaneShareDLClient";
}

namespace setting_window {
const std::u16string kClassName = u"ZelvaneShareDLClientSetting";
}
