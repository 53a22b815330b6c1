#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "tests/resources/ThemeArchive.h"
#include "tests/resources/XmlScan.h"

namespace {

using testing_xml::Element;

const std::string kTheme = "resources/themes/default/";
const std::string kGlobal = kTheme + "global.xml";
const std::string kBasic = kTheme + "basic/basic.xml";
const std::string kSetting = kTheme + "setting/setting.xml";

struct Size {
  std::uint32_t width = 0, height = 0;
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

std::ostream& operator<<(std::ostream& out, const Size& s) { return out << s.width << "x" << s.height; }

std::uint32_t BigEndian32(const std::string& d, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(d[at + i]);
  return v;
}

// The size from a PNG's header; 0 by 0 when the data is no PNG.
Size PngSize(const std::string& d) {
  if (d.size() < 24 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || d.compare(12, 4, "IHDR") != 0) return {};
  return {BigEndian32(d, 16), BigEndian32(d, 20)};
}

// Folder and file joined, "." and ".." folded away.
std::string Resolve(const std::string& folder, const std::string& relative) {
  std::vector<std::string> parts;
  std::string path = folder + relative, part;
  for (std::size_t start = 0, end; start <= path.size(); start = end + 1) {
    end = std::min(path.find('/', start), path.size());
    part = path.substr(start, end - start);
    if (part == "..") {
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
  std::size_t at = value.find("file='");
  if (at == std::string::npos) return value;
  at += 6;
  return value.substr(at, value.find('\'', at) - at);
}

bool IsImageAttribute(const std::string& key) {
  return key.size() >= 5 && key.compare(key.size() - 5, 5, "image") == 0;
}

class Theme : public testing::Test {
 protected:
  Theme() : archive_(platform::FindResource("THEME", 105)) {}

  std::vector<Element> Elements(const std::string& entry) {
    testing_xml::ScanResult scan = testing_xml::Scan(archive_.Read(entry));
    EXPECT_EQ(scan.error, "") << entry;
    return scan.elements;
  }

  std::vector<Element> Named(const std::string& entry, const std::string& kind) {
    std::vector<Element> out;
    for (Element& e : Elements(entry))
      if (e.name == kind) out.push_back(std::move(e));
    return out;
  }

  ThemeArchive archive_;
};

TEST_F(Theme, EveryEntryIsAFileUnderResourcesInSortedOrder) {
  ASSERT_TRUE(archive_.IsOpen());
  std::vector<std::string> names = archive_.Names();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    EXPECT_EQ(name.rfind("resources/", 0), 0u) << name;
    EXPECT_EQ(name.find('\\'), std::string::npos) << name;
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST_F(Theme, StyleFileLayoutsAndStringFilesArePresentAndWellFormed) {
  const std::pair<std::string, std::string> files[] = {
      {kGlobal, "Global"}, {kBasic, "Window"}, {kSetting, "Window"}};
  for (const auto& [entry, root] : files) {
    SCOPED_TRACE(entry);
    ASSERT_TRUE(archive_.Has(entry, true));
    std::vector<Element> elements = Elements(entry);
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements.front().name, root);
  }
  for (const char* lang : {"zh_CN", "en_US"})
    EXPECT_TRUE(archive_.Has(std::string("resources/lang/") + lang + "/gdstrings.ini", true)) << lang;
}

TEST_F(Theme, WindowsHaveTheirSizeAndCaption) {
  const std::pair<std::string, std::string> windows[] = {{kBasic, "800,400"}, {kSetting, "400,300"}};
  for (const auto& [entry, size] : windows) {
    std::vector<Element> elements = Elements(entry);
    ASSERT_FALSE(elements.empty());
    const Element& root = elements.front();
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

TEST_F(Theme, LayoutsNameOnlyFontsColoursAndClassesOfTheStyleFile) {
  std::set<std::string> fonts, colours, classes;
  for (const Element& e : Elements(kGlobal)) {
    if (e.name == "Font") fonts.insert(*e.Attribute("id"));
    if (e.name == "TextColor") colours.insert(*e.Attribute("name"));
    if (e.name == "Class") classes.insert(*e.Attribute("name"));
  }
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
  const std::pair<std::string, std::string> sources[] = {
      {kBasic, kTheme + "basic/"}, {kSetting, kTheme + "setting/"}, {kGlobal, kTheme + "basic/"}};
  int images = 0;
  for (const auto& [entry, folder] : sources) {
    for (const Element& e : Elements(entry)) {
      for (const auto& [key, value] : e.attributes) {
        if (!IsImageAttribute(key)) continue;
        ++images;
        std::string path = Resolve(folder, ImageFile(value));
        EXPECT_TRUE(archive_.Has(path)) << entry << ": " << key << "=" << value << " -> " << path;
      }
    }
  }
  EXPECT_EQ(images, 8 + 3 * 4 + 4 + 3);  // main window, main-button classes, check box class, close button class
}

TEST_F(Theme, CheckBoxFolderIsFoundOnlyWithoutRegardToCase) {
  const std::string named = Resolve(kTheme + "basic/", "../public/CheckBox/check_no.png");
  EXPECT_FALSE(archive_.Has(named, true));
  EXPECT_TRUE(archive_.Has(named));
  EXPECT_TRUE(archive_.Has(kTheme + "public/checkbox/check_no.png", true));
}

TEST_F(Theme, ImagesHaveTheirSizes) {
  std::map<std::string, Size> sizes = {
      {"basic/background.png", {800, 190}},
      {"basic/Button_Normal_Option.png", {128, 109}},
      {"basic/Button_Normal_Minize.png", {128, 82}},
      {"basic/Button_Normal_Close.png", {128, 128}},
      {"basic/Button_Normal_Folder.png", {128, 104}},
      {"basic/ConnectionSignal.png", {128, 134}},
      {"basic/SpeedometerOutline.png", {128, 111}},
      {"public/checkbox/check_no.png", {16, 16}},
      {"public/checkbox/check_yes.png", {16, 16}},
  };
  for (const char* colour : {"blue", "red", "green"})
    for (const char* state : {"normal", "hovered", "pushed"})
      sizes[std::string("public/button/btn_global_") + colour + "_80x30_" + state + ".png"] = {80, 30};
  for (const auto& [entry, size] : sizes) EXPECT_EQ(PngSize(archive_.Read(kTheme + entry)), size) << entry;
}

TEST_F(Theme, TitleBarIconIsOne64By64ImageOf32Bits) {
  std::string ico = archive_.Read(kTheme + "basic/ZelvaneShareDLClient.ico");
  ASSERT_GE(ico.size(), 22u);
  auto u16 = [&](std::size_t at) { return static_cast<unsigned char>(ico[at]) | static_cast<unsigned char>(ico[at + 1]) << 8; };
  EXPECT_EQ(u16(0), 0);  // reserved
  EXPECT_EQ(u16(2), 1);  // icon, not cursor
  EXPECT_EQ(u16(4), 1);  // one image
  EXPECT_EQ(static_cast<unsigned char>(ico[6]), 64);
  EXPECT_EQ(static_cast<unsigned char>(ico[7]), 64);
  EXPECT_EQ(u16(12), 32);  // bits per pixel
}

TEST(LinkedBlobs, WindowIconIsA64By64Png) {
  EXPECT_EQ(PngSize(std::string(platform::FindResource("ICON", 101))), (Size{64, 64}));
}

TEST(LinkedBlobs, OtherTypesAndIdsGiveNothing) {
  const std::pair<const char*, int> missing[] = {{"THEME", 101}, {"ICON", 105}, {"THEME", 106}, {"BITMAP", 105}, {"", 0}};
  for (const auto& [type, id] : missing) EXPECT_TRUE(platform::FindResource(type, id).empty()) << type << " " << id;
}

}  // namespace
