#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The elements of a theme XML file, read with Qt's XML reader, so that tests can look at their
// attributes.
namespace testing_xml {

struct Element {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // in document order, entities decoded

  const std::string* Attribute(std::string_view key) const;
};

struct XmlElements {
  std::string error;              // the reader's complaint; empty when the text is well-formed
  std::vector<Element> elements;  // in document order; none when the text is not well-formed
};

XmlElements ReadElements(std::string_view text);

}  // namespace testing_xml
