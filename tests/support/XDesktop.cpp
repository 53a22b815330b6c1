/*
 * Reads and drives the X display by running xdotool, xprop, xwininfo and ImageMagick through
 * RunProgram, then parsing their printed text. Ids pulls every hex or decimal number out of the
 * output. ValueOf cuts out the part after xprop's separator, and Field reads a labelled integer
 * from xwininfo. An absent property therefore gives an empty value, which yields no ids, or 0
 * where a single id is returned.
 */
#include "tests/support/XDesktop.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>

#include "tests/support/ChildProcess.h"

namespace testing_support {
namespace {

// Every window id that `text` names, in order ("0x600006" or decimal as xdotool prints them).
std::vector<XWindowId> Ids(const std::string& text) {
  std::vector<XWindowId> ids;
  static const std::regex number(R"(\b(0x[0-9a-fA-F]+|[0-9]+)\b)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
    // Base 0 lets stoul read both forms, "0x600006" as hex and "42" as decimal.
    ids.push_back(std::stoul(it->str(), nullptr, 0));
  }
  return ids;
}

std::string Hex(XWindowId window) {
  std::ostringstream out;
  out << "0x" << std::hex << window;
  return out.str();
}

// The part after the property name's separator, as xprop prints a single property.
std::string ValueOf(const std::string& line) {
  const size_t at = line.find_first_of("=:");
  // A line with neither "=" nor ":", or one containing "not found", gives an empty value.
  if (at == std::string::npos || line.find("not found") != std::string::npos) return {};
  std::string value = line.substr(at + 1);
  value.erase(0, value.find_first_not_of(' '));
  while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
  return value;
}

int Field(const std::string& info, const std::string& label) {
  const size_t at = info.find(label);
  // A missing label gives -1. stoi skips the spaces that follow the label.
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + label.size()));
}

}  // namespace

std::vector<XWindowId> ShownWindowsOfClass(const std::string& wmClass) {
  return Ids(RunProgram({"xdotool", "search", "--onlyvisible", "--class", wmClass}));
}

std::vector<XWindowId> StackingOrder() {
  return Ids(ValueOf(RunProgram({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"})));
}

XWindowId ActiveWindow() {
  const std::vector<XWindowId> ids = Ids(ValueOf(RunProgram({"xprop", "-root", "_NET_ACTIVE_WINDOW"})));
  // Returns 0 when xprop printed no id.
  return ids.empty() ? 0 : ids.front();
}

std::string WindowProperty(XWindowId window, const std::string& name) {
  return ValueOf(RunProgram({"xprop", "-id", Hex(window), name}));
}

std::vector<std::string> NetWmState(XWindowId window) {
  std::vector<std::string> atoms;
  std::istringstream in(WindowProperty(window, "_NET_WM_STATE"));
  for (std::string atom; std::getline(in, atom, ',');) {
    atom.erase(0, atom.find_first_not_of(' '));
    if (!atom.empty()) atoms.push_back(atom);
  }
  return atoms;
}

XWindowId TransientFor(XWindowId window) {
  const std::vector<XWindowId> ids = Ids(WindowProperty(window, "WM_TRANSIENT_FOR"));
  // Takes the last number found in the printed value.
  return ids.empty() ? 0 : ids.back();
}

XGeometry Geometry(XWindowId window) {
  const std::string info = RunProgram({"xwininfo", "-id", Hex(window)});
  return {Field(info, "Absolute upper-left X:"), Field(info, "Absolute upper-left Y:"), Field(info, "Width:"),
          Field(info, "Height:")};
}

unsigned ScreenPixel(int x, int y) {
  const std::string text = RunProgram({"import", "-window", "root", "-crop",
                                       "1x1+" + std::to_string(x) + "+" + std::to_string(y), "-depth", "8", "txt:-"});
  // "0,0: (46,57,70)  #2E3946  srgb(46,57,70)"
  std::smatch hex;
  static const std::regex colour(R"(#([0-9A-Fa-f]{6})\b)");
  // 0xFFFFFFFF lies outside every 0xRRGGBB value, so it marks that no colour was found in the
  // output.
  if (!std::regex_search(text, hex, colour)) return 0xFFFFFFFFu;
  return static_cast<unsigned>(std::stoul(hex[1], nullptr, 16));
}

void PaintDesktop(unsigned rgb) {
  char colour[16];
  // Masking to 24 bits keeps the text to six hex digits; for example, 0x2E3946 becomes
  // "xc:#2E3946".
  std::snprintf(colour, sizeof colour, "xc:#%06X", rgb & 0xFFFFFFu);
  RunProgram({"display", "-window", "root", "-size", "1280x800", colour});
}

void ClickAt(int x, int y) { RunProgram({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}); }

}  // namespace testing_support
