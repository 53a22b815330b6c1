#include "platform/Autostart.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

constexpr char kEntryName[] = "ZelvaneShareDLClient.desktop";

std::filesystem::path AutostartFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return std::filesystem::path(config) / "autostart";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : "") / ".config" / "autostart";
}

// One argument of Exec: quoted, with the characters that stay special inside quotes escaped, then
// escaped once more because the value itself is a string whose backslashes are escapes.
std::string ExecArgument(const std::string& path) {
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';  // field codes begin with a percent sign
    quoted += c;
  }
  quoted += '"';
  std::string value;
  for (char c : quoted) {
    if (c == '\\') value += '\\';
    value += c;
  }
  return value;
}

}  // namespace

std::string ExecutablePath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string AutostartEntryText(const std::string& executablePath) {
  std::string name = std::filesystem::path(executablePath).stem().string();
  for (char& c : name)
    if (c == '\n' || c == '\r') c = ' ';
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         name +
         "\n"
         "Exec=" +
         ExecArgument(executablePath) +
         "\n"
         "X-GNOME-Autostart-enabled=true\n";
}

void WriteAutostartEntry(const std::string& executablePath) {
  // A path with a line break cannot be one Exec line; leave the setting alone rather than write a
  // broken entry.
  if (executablePath.empty() || executablePath.find_first_of("\n\r") != std::string::npos) return;
  std::error_code error;
  const std::filesystem::path folder = AutostartFolder();
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path entry = folder / kEntryName;
  const std::filesystem::path partial = folder / (std::string(kEntryName) + ".part");
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!(out << AutostartEntryText(executablePath))) return;
  }
  // Renamed into place, so that a session starting meanwhile never reads half an entry.
  std::filesystem::rename(partial, entry, error);
  if (error) std::filesystem::remove(partial, error);
}

void DeleteAutostartEntry() {
  std::error_code error;
  std::filesystem::remove(AutostartFolder() / kEntryName, error);
}

}  // namespace platform
