#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QImage;

// The kit's process-wide state: the theme archive, and the fonts, colours and style classes of the
// theme's global.xml. UI thread only.
namespace ui {

class Control;

struct FontSpec {
  std::u16string face;  // "system" is the desktop's sans face
  int size = 12;        // character height in pixels
  bool bold = false;
  bool underline = false;
};

using ClassAttributes = std::vector<std::pair<std::u16string, std::u16string>>;
// Makes controls for layout elements the kit does not know; null for none.
using CreateControlCallback = std::function<Control*(const std::u16string& element)>;

class GlobalManager {
 public:
  // Opens the zip linked into the executable as `type` `id` as the source of theme files, closing
  // one opened before. Without it, theme files are read from disk relative to the working folder.
  static bool OpenResZip(int id, const std::string& type, const std::string& password);

  // `root` and `theme` (backslashes or slashes) name the theme folder, root + theme, from which
  // global.xml and the window layouts are read. The kit scales nothing for the screen itself, so
  // `adaptDpi` must be false; the language folder names the kit's own strings, which none of the
  // kit's controls show.
  static void Startup(const std::u16string& root, CreateControlCallback callback, bool adaptDpi,
                      const std::u16string& theme, const std::u16string& language);
  static void Shutdown();

  // The theme folder as an archive path ending in a slash, such as "resources/themes/default/".
  static std::string GetThemePath();
  // The contents of a theme file; `path` may use backslashes and "..".
  static std::optional<std::string> ReadFile(const std::string& path);
  // A decoded image of the theme, kept for later calls; null when it cannot be read.
  static const QImage* GetImage(const std::string& path);

  // The language of the texts that the windows show, as a locale name such as "ja_JP" or "zh_TW":
  // Chinese and Japanese characters are drawn in the glyph forms of that language, in the kit's
  // windows at once (they lay themselves out again) and in the boxes that the toolkit draws.
  static void SetTextLanguage(const std::string& locale);
  // The face that draws the characters which a font's own face lacks, for the text language; empty
  // when the desktop's own choice serves.
  static const std::u16string& GetFallbackFace();

  static const FontSpec& GetFont(const std::u16string& id);  // the default font for an unknown id
  static std::optional<std::uint32_t> GetColor(const std::u16string& name);
  static const ClassAttributes* GetClass(const std::u16string& name);
  static const CreateControlCallback& GetCreateControlCallback();
};

}  // namespace ui
