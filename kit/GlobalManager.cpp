/*
 * Keeps one static Theme record for the process. Startup fills it with the theme folder, the
 * control factory and what global.xml declares. Later lookups of fonts, colours, classes and
 * images read from the record, and Shutdown empties it. Theme files come from the open resource
 * archive when there is one, otherwise from disk. Decoded images are cached by normalised path,
 * and failed reads are cached too. SetTextLanguage rebuilds the application font and tells each
 * kit window.
 */
#include "kit/GlobalManager.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QWidget>
#include <QXmlStreamReader>
#include <map>
#include <memory>

#include "kit/Attributes.h"
#include "kit/ResourceArchive.h"
#include "kit/Window.h"
#include "platform/Resources.h"
#include "platform/Utf.h"

namespace ui {
namespace {

struct Theme {
  ResourceArchive archive;
  std::string themePath;
  CreateControlCallback createControl;
  std::map<std::u16string, FontSpec> fonts;
  std::u16string defaultFont;
  std::map<std::u16string, std::uint32_t> colors;
  std::map<std::u16string, ClassAttributes> classes;
  std::map<std::string, std::unique_ptr<QImage>> images;
  std::string textLanguage;
  std::u16string fallbackFace;
  std::optional<QFont> desktopFont;  // the toolkit's own, before a text language changed it
};

Theme& TheTheme() {
  // A function-local static is built on first use and lives until the program exits; Shutdown
  // clears its contents but keeps the object.
  static Theme theme;
  return theme;
}

std::u16string Attribute(const QXmlStreamReader& reader, const char* name) {
  return reader.attributes().value(QLatin1String(name)).toString().toStdU16String();
}

void ReadGlobalStyle(Theme& theme, const std::string& xml) {
  // fromRawData does not copy, so the reader depends on `xml`, which outlives it within this
  // function.
  QXmlStreamReader reader(QByteArray::fromRawData(xml.data(), static_cast<qsizetype>(xml.size())));
  // readNextStartElement returns only start elements. Continuing on Global without skipping
  // descends into its children. Every other element is skipped whole at the end of the loop, so
  // nested elements are ignored.
  while (reader.readNextStartElement()) {
    if (reader.name() == u"Global") continue;  // descend into the root
    if (reader.name() == u"Font") {
      FontSpec font;
      font.face = Attribute(reader, "name");
      // A missing or non-numeric size becomes 0.
      font.size = QString::fromStdU16String(Attribute(reader, "size")).toInt();
      font.bold = ParseBool(Attribute(reader, "bold"));
      font.underline = ParseBool(Attribute(reader, "underline"));
      const std::u16string id = Attribute(reader, "id");
      // A repeated id replaces the earlier font. When several fonts are marked default, the last
      // one wins.
      theme.fonts[id] = font;
      if (ParseBool(Attribute(reader, "default"))) theme.defaultFont = id;
    } else if (reader.name() == u"TextColor") {
      // Later colours may not refer to earlier ones by name, so parse the value directly.
      const std::u16string value = Attribute(reader, "value");
      // Only values starting with '#' are kept, and a value ParseColor rejects adds no entry.
      if (!value.empty() && value[0] == u'#') {
        if (auto argb = ParseColor(value)) theme.colors[Attribute(reader, "name")] = *argb;
      }
    } else if (reader.name() == u"Class") {
      ClassAttributes attributes;
      for (const QXmlStreamAttribute& a : reader.attributes()) {
        // The name attribute names the class. Every other attribute is kept in document order, so
        // SetClass applies them in that order.
        if (a.name() == u"name") continue;
        attributes.emplace_back(a.name().toString().toStdU16String(), a.value().toString().toStdU16String());
      }
      // A repeated class name replaces the earlier attribute list.
      theme.classes[Attribute(reader, "name")] = std::move(attributes);
    }
    reader.skipCurrentElement();
  }
}

// The face of the CJK family that has the glyph forms of the locale's language; Debian's
// fonts-noto-cjk holds them all in one file.
std::u16string FallbackFaceFor(const std::string& locale) {
  const QLocale language(QString::fromStdString(locale));
  // Only Japanese and Chinese get a face. Traditional Han script, as QLocale resolves "zh_TW",
  // gets the TC face; other Chinese gets SC. Other languages return empty, leaving the choice to
  // the desktop.
  if (language.language() == QLocale::Japanese) return u"Noto Sans CJK JP";
  if (language.language() != QLocale::Chinese) return {};
  return language.script() == QLocale::TraditionalHanScript ? u"Noto Sans CJK TC" : u"Noto Sans CJK SC";
}

}  // namespace

bool GlobalManager::OpenResZip(int id, const std::string& type, const std::string& password) {
  return TheTheme().archive.Open(platform::FindResource(type, id), password);
}

void GlobalManager::Startup(const std::u16string& root, CreateControlCallback callback, bool /*adaptDpi*/,
                            const std::u16string& theme, const std::u16string& /*language*/) {
  Theme& state = TheTheme();
  // For example, root "resources/themes" and theme "default" give "resources/themes/default/".
  state.themePath = NormalisePath(platform::Utf16ToUtf8(root) + "/" + platform::Utf16ToUtf8(theme)) + "/";
  state.createControl = std::move(callback);
  // Without global.xml, the fonts, colours and classes stay empty, and the lookups fall back.
  if (auto xml = ReadFile(state.themePath + "global.xml")) ReadGlobalStyle(state, *xml);
}

void GlobalManager::Shutdown() {
  Theme& theme = TheTheme();
  // With the archive closed, ReadFile reads from disk again.
  theme.archive.Close();
  theme.createControl = nullptr;
  theme.fonts.clear();
  theme.defaultFont.clear();
  theme.colors.clear();
  theme.classes.clear();
  theme.images.clear();
  theme.textLanguage.clear();
  theme.fallbackFace.clear();
  // After this reset, the next SetTextLanguage takes QApplication's font as it then stands for its
  // base.
  theme.desktopFont.reset();
}

std::string GlobalManager::GetThemePath() { return TheTheme().themePath; }

std::optional<std::string> GlobalManager::ReadFile(const std::string& path) {
  const std::string normalised = NormalisePath(path);
  const Theme& theme = TheTheme();
  // While the archive is open, disk is never consulted, even for a file the archive lacks.
  if (theme.archive.IsOpen()) return theme.archive.Read(normalised);
  QFile file(QString::fromStdString(normalised));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

const QImage* GlobalManager::GetImage(const std::string& path) {
  const std::string normalised = NormalisePath(path);
  Theme& theme = TheTheme();
  auto found = theme.images.find(normalised);
  if (found == theme.images.end()) {
    std::unique_ptr<QImage> image;
    if (auto bytes = ReadFile(normalised)) {
      image = std::make_unique<QImage>();
      if (!image->loadFromData(QByteArrayView(*bytes))) {
        image.reset();
      }
    }
    // A failed read or decode is stored as null, so a missing image is not read again on every
    // paint. Map entries stay until Shutdown, so returned pointers remain valid until then.
    found = theme.images.emplace(normalised, std::move(image)).first;
  }
  return found->second.get();
}

void GlobalManager::SetTextLanguage(const std::string& locale) {
  Theme& theme = TheTheme();
  // A repeated locale changes nothing and tells no window.
  if (locale == theme.textLanguage) return;
  theme.textLanguage = locale;
  theme.fallbackFace = FallbackFaceFor(locale);
  // The boxes and the chooser that the toolkit draws take the application's font.
  if (!theme.desktopFont) theme.desktopFont = QApplication::font();
  QFont font = *theme.desktopFont;
  // With an empty fallback face, the plain desktop font is restored.
  if (!theme.fallbackFace.empty()) font.setFamilies({font.family(), QString::fromStdU16String(theme.fallbackFace)});
  QApplication::setFont(font);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // Only top-level widgets that are kit windows are told.
    if (Window* window = Window::FromHandle(widget)) window->FontsChanged();
  }
}

const std::u16string& GlobalManager::GetFallbackFace() { return TheTheme().fallbackFace; }

const FontSpec& GlobalManager::GetFont(const std::u16string& id) {
  static const FontSpec fallback;
  const Theme& theme = TheTheme();
  auto found = theme.fonts.find(id);
  // An unknown id falls back to the default font. With no default, or no fonts at all, the
  // built-in spec is returned (size 12, not bold, not underlined).
  if (found == theme.fonts.end()) found = theme.fonts.find(theme.defaultFont);
  return found == theme.fonts.end() ? fallback : found->second;
}

std::optional<std::uint32_t> GlobalManager::GetColor(const std::u16string& name) {
  const Theme& theme = TheTheme();
  auto found = theme.colors.find(name);
  if (found == theme.colors.end()) return std::nullopt;
  return found->second;
}

const ClassAttributes* GlobalManager::GetClass(const std::u16string& name) {
  const Theme& theme = TheTheme();
  auto found = theme.classes.find(name);
  // The pointer refers into the map and stays valid until that class is replaced or Shutdown
  // clears the map.
  return found == theme.classes.end() ? nullptr : &found->second;
}

const CreateControlCallback& GlobalManager::GetCreateControlCallback() { return TheTheme().createControl; }

}  // namespace ui
