/*
 * Checks the linked default theme through the kit's ResourceArchive. It checks entry names, that
 * the style file and both window layouts are well-formed XML with the expected roots, fonts,
 * colours and classes, and that every image they name resolves to an entry. It also checks image
 * sizes and the title-bar icon's header. The Theme fixture opens the THEME resource in SetUp, and
 * each test reads through Has, HasExactly, Read and the XML helpers Elements and Named. The free
 * helpers above it parse PNG headers, join relative paths and pick the file out of image attribute
 * values. The last two tests query platform::FindResource directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/ResourceArchive.h"
#include "platform/Resources.h"
#include "tests/resources/XmlElements.h"

namespace {

using testing_xml::Element;

// Ends in '/' so that layout names and Resolve folders can be appended straight to it.
const std::string kTheme = "resources/themes/default/";
const std::string kGlobal = kTheme + "global.xml";
const std::string kBasic = kTheme + "basic/basic.xml";
const std::string kSetting = kTheme + "setting/setting.xml";

struct Size {
  std::uint32_t width = 0, height = 0;
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

std::ostream& operator<<(std::ostream& out, const Size& s) { return out << s.width << "x" << s.height; }

// Four bytes from `at`, most significant first: bytes 00 00 03 20 give 800. The caller keeps at +
// 4 within the data; PngSize checks for 24 bytes first.
std::uint32_t BigEndian32(const std::string& d, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(d[at + i]);
  return v;
}

// The size from a PNG's header; 0 by 0 when the data is no PNG.
Size PngSize(const std::string& d) {
  // After the 8-byte signature the first chunk's length fills bytes 8 to 11 and its type 12 to 15;
  // IHDR then holds width at 16 and height at 20.
  if (d.size() < 24 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || d.compare(12, 4, "IHDR") != 0) return {};
  return {BigEndian32(d, 16), BigEndian32(d, 20)};
}

// Folder and file joined, "." and ".." folded away.
std::string Resolve(const std::string& folder, const std::string& relative) {
  std::vector<std::string> parts;
  std::string path = folder + relative, part;
  // Runs while start <= size, so the part after the last '/' is taken; end falls back to size when
  // no '/' is left. Empty parts from doubled or leading slashes are skipped. Example: "a/basic/" +
  // "../public/x.png" gives a, basic, then ".." drops basic, then public and x.png, so
  // "a/public/x.png".
  for (std::size_t start = 0, end; start <= path.size(); start = end + 1) {
    end = std::min(path.find('/', start), path.size());
    part = path.substr(start, end - start);
    if (part == "..") {
      // A ".." with nothing left to drop is ignored rather than climbing above the root.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
  }
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

// The file of an image attribute: either a bare path or "file='...' dest='...'".
std::string ImageFile(const std::string& value) {
  // "file='a.png' dest='0,0,1,1'" gives "a.png". Without a closing quote, find gives npos and
  // substr takes the rest of the value.
  std::size_t at = value.find("file='");
  if (at == std::string::npos) return value;
  at += 6;
  return value.substr(at, value.find('\'', at) - at);
}

bool IsImageAttribute(const std::string& key) {
  // Case-sensitive suffix test, so "normalimage", "bkimage" and a plain "image" all count.
  return key.size() >= 5 && key.compare(key.size() - 5, 5, "image") == 0;
}

// The linked theme, opened with the kit's own archive reader.
class Theme : public testing::Test {
 protected:
  // ASSERT in SetUp stops each test before its body when the THEME blob with id 105 does not open.
  void SetUp() override { ASSERT_TRUE(archive_.Open(platform::FindResource("THEME", 105), "")); }

  // Found as the kit finds entries, without regard to ASCII case.
  bool Has(const std::string& name) const { return archive_.Read(name).has_value(); }
  // Named exactly so in the archive.
  bool HasExactly(const std::string& name) const {
    // Exact string comparison over all names, unlike Has, so a difference only in case counts as
    // absent.
    const std::vector<std::string> names = archive_.EntryNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  // A missing entry reads as "", which Elements then reports as an XML error.
  std::string Read(const std::string& name) const { return archive_.Read(name).value_or(""); }

  std::vector<Element> Elements(const std::string& entry) {
    testing_xml::XmlElements read = testing_xml::ReadElements(Read(entry));
    // EXPECT rather than ASSERT: a bad file is reported and the caller gets an empty list, which
    // callers guard with ASSERT_FALSE where they index it.
    EXPECT_EQ(read.error, "") << entry;
    return read.elements;
  }

  std::vector<Element> Named(const std::string& entry, const std::string& kind) {
    std::vector<Element> out;
    // The vector from Elements lives until the loop ends, so its elements can be moved out.
    for (Element& e : Elements(entry))
      if (e.name == kind) out.push_back(std::move(e));
    return out;
  }

  ui::ResourceArchive archive_;
};

TEST_F(Theme, EveryEntryIsAFileUnderResourcesInSortedOrder) {
  std::vector<std::string> names = archive_.EntryNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    // rfind with position 0 only matches at the start, so this is a prefix test.
    EXPECT_EQ(name.rfind("resources/", 0), 0u) << name;
    EXPECT_EQ(name.find('\\'), std::string::npos) << name;
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // The set drops duplicates, so equal sizes mean no name occurs twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST_F(Theme, StyleFileLayoutsAndStringFilesArePresentAndWellFormed) {
  // Elements come in document order, so the first is the root.
  const std::pair<std::string, std::string> files[] = {{kGlobal, "Global"}, {kBasic, "Window"}, {kSetting, "Window"}};
  for (const auto& [entry, root] : files) {
    SCOPED_TRACE(entry);
    ASSERT_TRUE(HasExactly(entry));
    std::vector<Element> elements = Elements(entry);
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements.front().name, root);
  }
  for (const char* lang : {"zh_CN", "en_US"})
    EXPECT_TRUE(HasExactly(std::string("resources/lang/") + lang + "/gdstrings.ini")) << lang;
}

TEST_F(Theme, WindowsHaveTheirSizeAndCaption) {
  const std::pair<std::string, std::string> windows[] = {{kBasic, "800,400"}, {kSetting, "400,300"}};
  for (const auto& [entry, size] : windows) {
    std::vector<Element> elements = Elements(entry);
    ASSERT_FALSE(elements.empty());
    const Element& root = elements.front();
    // Checked before both pointers are dereferenced below.
    ASSERT_TRUE(root.Attribute("size") && root.Attribute("caption")) << entry;
    EXPECT_EQ(*root.Attribute("size"), size) << entry;
    EXPECT_EQ(*root.Attribute("caption"), "0,0,0,35") << entry;
  }
}

TEST_F(Theme, StyleFileHoldsTheFontsColoursAndClasses) {
  std::vector<Element> fonts = Named(kGlobal, "Font");
  ASSERT_EQ(fonts.size(), 30u);
  std::vector<std::string> defaults;
  for (const Element& f : fonts)
    if (f.Attribute("default") && *f.Attribute("default") == "true") defaults.push_back(*f.Attribute("id"));
  EXPECT_EQ(defaults, std::vector<std::string>{"system_12"});

  std::vector<Element> colours = Named(kGlobal, "TextColor");
  ASSERT_EQ(colours.size(), 43u);
  for (const Element& c : colours) {
    const std::string* value = c.Attribute("value");
    ASSERT_TRUE(value && c.Attribute("name"));
    // Nine characters: '#' then eight hex digits, such as "#FF2E3946"; the digit scan starts after
    // the '#'.
    EXPECT_TRUE(value->size() == 9 && (*value)[0] == '#' &&
                value->find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
        << *c.Attribute("name") << " " << *value;
  }

  std::set<std::string> classes;
  for (const Element& c : Named(kGlobal, "Class")) classes.insert(*c.Attribute("name"));
  for (const char* used : {"checkbox_font12", "btn_global_normal", "btn_global_warning", "btn_global_primary",
                           "btn_wnd_close", "progress_blue", "splitline_hor_level1"})
    EXPECT_TRUE(classes.count(used)) << used;
}

// The fonts and colours that the windows use, with the values that they are drawn with.
TEST_F(Theme, UsedFontsAndColoursHaveTheirValues) {
  std::map<std::string, const Element*> fonts, colours;
  // Kept in a named vector because the maps below hold pointers into it; pointers into a temporary
  // would dangle.
  const std::vector<Element> elements = Elements(kGlobal);
  for (const Element& e : elements) {
    // With a repeated id or name, the later element wins.
    if (e.name == "Font" && e.Attribute("id")) fonts[*e.Attribute("id")] = &e;
    if (e.name == "TextColor" && e.Attribute("name")) colours[*e.Attribute("name")] = &e;
  }
  // Attributes that a font does not carry read as "".
  const struct {
    const char* id;
    const char* face;
    const char* size;
    const char* bold;
    const char* underline;
    const char* isDefault;
  } usedFonts[] = {
      {"system_12", "system", "12", "", "", "true"},
      {"system_14", "system", "14", "", "", ""},
      {"system_underline_12", "system", "12", "", "true", ""},
      {"arial_12", "arial", "12", "", "", ""},
      {"arial_14", "arial", "14", "", "", ""},
      {"arial_18", "arial", "18", "", "", ""},
  };
  // An absent attribute gives "", matching the "" cells of the tables.
  auto value = [](const Element& e, const char* key) { return e.Attribute(key) ? *e.Attribute(key) : std::string(); };
  for (const auto& f : usedFonts) {
    SCOPED_TRACE(f.id);
    ASSERT_TRUE(fonts.count(f.id));
    const Element& font = *fonts[f.id];
    EXPECT_EQ(value(font, "name"), f.face);
    EXPECT_EQ(value(font, "size"), f.size);
    EXPECT_EQ(value(font, "bold"), f.bold);
    EXPECT_EQ(value(font, "underline"), f.underline);
    EXPECT_EQ(value(font, "default"), f.isDefault);
  }
  const std::pair<const char*, const char*> usedColours[] = {
      {"textdefaultcolor", "#ffffffff"},
      {"textdefaultdisablecolor", "#ffffffff"},
      {"white", "#ffffffff"},
      {"darkcolor", "#ff333333"},
      {"bk_wnd_darkcolor", "#FF2E3946"},
      {"bk_wnd_lightcolor", "#FF232C37"},
      {"bk_hot1", "#FF838990"},
      {"bk_progress_bk", "#FFEEEEEE"},
      {"bk_progress_progress", "#FF2F4056"},
      {"splitline_level1", "#FF14191E"},
      {"color_footer_background", "#FF213746"},
  };
  for (const auto& [name, expected] : usedColours) {
    ASSERT_TRUE(colours.count(name)) << name;
    // Compared as strings, so the case of the hex digits must match too.
    EXPECT_EQ(value(*colours[name], "value"), expected) << name;
  }
}

TEST_F(Theme, LayoutsNameOnlyFontsColoursAndClassesOfTheStyleFile) {
  std::set<std::string> fonts, colours, classes;
  for (const Element& e : Elements(kGlobal)) {
    if (e.name == "Font") fonts.insert(*e.Attribute("id"));
    if (e.name == "TextColor") colours.insert(*e.Attribute("name"));
    if (e.name == "Class") classes.insert(*e.Attribute("name"));
  }
  // These keys take either a literal "#..." colour or the name of a TextColor.
  const std::set<std::string> colour_keys = {"bkcolor", "hotcolor", "normaltextcolor", "progresscolor"};
  for (const std::string& entry : {kGlobal, kBasic, kSetting}) {
    for (const Element& e : Elements(entry)) {
      for (const auto& [key, value] : e.attributes) {
        SCOPED_TRACE(entry + ": " + e.name + " " + key + "=" + value);
        if (key == "font") {
          EXPECT_TRUE(fonts.count(value));
        } else if (key == "class" && e.name != "Class") {
          EXPECT_TRUE(classes.count(value));
        } else if (colour_keys.count(key)) {
          EXPECT_TRUE(value[0] == '#' || colours.count(value));
        }
      }
    }
  }
}

// Layout images are relative to the layout's folder, class images to the folder of the layout
// that uses them, which is one level below the theme, as for the main window.
TEST_F(Theme, EveryImageNamedIsInTheArchive) {
  // The style file's class images resolve from basic/, the folder of the main window that uses
  // them.
  const std::pair<std::string, std::string> sources[] = {
      {kBasic, kTheme + "basic/"}, {kSetting, kTheme + "setting/"}, {kGlobal, kTheme + "basic/"}};
  int images = 0;
  for (const auto& [entry, folder] : sources) {
    for (const Element& e : Elements(entry)) {
      for (const auto& [key, value] : e.attributes) {
        if (!IsImageAttribute(key)) continue;
        ++images;
        // For example "file='../public/checkbox/check_no.png'" in a basic layout resolves to
        // kTheme + "public/checkbox/check_no.png".
        std::string path = Resolve(folder, ImageFile(value));
        EXPECT_TRUE(Has(path)) << entry << ": " << key << "=" << value << " -> " << path;
      }
    }
  }
  // Any other total means images were added or removed, or stopped matching IsImageAttribute.
  EXPECT_EQ(images, 8 + 3 * 4 + 4 + 3);  // main window, main-button classes, check box class, close button class
}

TEST_F(Theme, CheckBoxFolderIsFoundOnlyWithoutRegardToCase) {
  // Resolves to kTheme + "public/CheckBox/check_no.png", while the archive stores the folder as
  // "checkbox".
  const std::string named = Resolve(kTheme + "basic/", "../public/CheckBox/check_no.png");
  EXPECT_FALSE(HasExactly(named));
  EXPECT_TRUE(Has(named));
  EXPECT_TRUE(HasExactly(kTheme + "public/checkbox/check_no.png"));
}

TEST_F(Theme, ImagesHaveTheirSizes) {
  // Keys are relative to kTheme.
  std::map<std::string, Size> sizes = {
      {"basic/background.png", {800, 190}},           {"basic/Button_Normal_Option.png", {128, 109}},
      {"basic/Button_Normal_Minize.png", {128, 82}},  {"basic/Button_Normal_Close.png", {128, 128}},
      {"basic/Button_Normal_Folder.png", {128, 104}}, {"basic/ConnectionSignal.png", {128, 134}},
      {"basic/SpeedometerOutline.png", {128, 111}},   {"public/checkbox/check_no.png", {16, 16}},
      {"public/checkbox/check_yes.png", {16, 16}},
  };
  // Three colours times three states give nine 80 by 30 button images.
  for (const char* colour : {"blue", "red", "green"})
    for (const char* state : {"normal", "hovered", "pushed"})
      sizes[std::string("public/button/btn_global_") + colour + "_80x30_" + state + ".png"] = {80, 30};
  // A missing entry reads as "" and so gives 0x0, which fails with the entry named.
  for (const auto& [entry, size] : sizes) EXPECT_EQ(PngSize(Read(kTheme + entry)), size) << entry;
}

TEST_F(Theme, TitleBarIconIsOne64By64ImageOf32Bits) {
  std::string ico = Read(kTheme + "basic/ZelvaneShareDLClient.ico");
  // The 6-byte ICO header plus one 16-byte directory entry make 22 bytes.
  ASSERT_GE(ico.size(), 22u);
  // ICO fields are little-endian: bytes 20 00 give 32.
  auto u16 = [&](std::size_t at) {
    return static_cast<unsigned char>(ico[at]) | static_cast<unsigned char>(ico[at + 1]) << 8;
  };
  EXPECT_EQ(u16(0), 0);  // reserved
  EXPECT_EQ(u16(2), 1);  // icon, not cursor
  EXPECT_EQ(u16(4), 1);  // one image
  // Width and height of the first directory entry, one byte each.
  EXPECT_EQ(static_cast<unsigned char>(ico[6]), 64);
  EXPECT_EQ(static_cast<unsigned char>(ico[7]), 64);
  // Offset 12 is the bit count field of the first directory entry, which starts at 6.
  EXPECT_EQ(u16(12), 32);  // bits per pixel
}

TEST(LinkedBlobs, WindowIconIsA64By64Png) {
  EXPECT_EQ(PngSize(std::string(platform::FindResource("ICON", 101))), (Size{64, 64}));
}

TEST(LinkedBlobs, OtherTypesAndIdsGiveNothing) {
  // The valid types paired with the other type's id, an unused id and an unknown type, plus an
  // empty type, must all give empty data.
  const std::pair<const char*, int> missing[] = {
      {"THEME", 101}, {"ICON", 105}, {"THEME", 106}, {"BITMAP", 105}, {"", 0}};
  for (const auto& [type, id] : missing) EXPECT_TRUE(platform::FindResource(type, id).empty()) << type << " " << id;
}

}  // namespace
