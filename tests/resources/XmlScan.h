#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small well-formedness check for the theme's XML files: one root, matched tags, quoted and
// unique attributes, known entities. It keeps the elements so that tests can read their attributes.
namespace testing_xml {

struct Element {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // in document order, entities decoded

  const std::string* Attribute(std::string_view key) const;
};

struct ScanResult {
  std::string error;  // empty when the text is well-formed
  std::vector<Element> elements;  // in document order
};

ScanResult Scan(std::string_view text);

}  // namespace testing_xml
