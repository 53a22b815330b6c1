/*
 * Looks up the main button's text id and style class by using its state as a table index.
 */
#include "ui/ControllerLook.h"

const ControllerLook& ControllerLookOf(std::int32_t state) {
  static const ControllerLook kLooks[] = {
      {u"TEXT_BUTTON_CONTROLLER_START", u"btn_global_normal"},
      {u"TEXT_BUTTON_CONTROLLER_PAUSE", u"btn_global_warning"},
      {u"TEXT_BUTTON_CONTROLLER_INSTALL", u"btn_global_primary"},
  };
  return kLooks[state];
}
