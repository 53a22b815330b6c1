#include <gtest/gtest.h>

#include "tests/resources/XmlElements.h"

namespace {

TEST(XmlElements, ReadsElementsAndAttributesInOrder) {
  const testing_xml::XmlElements read = testing_xml::ReadElements(
      "<?xml version=\"1.0\"?>\n<!-- c --><A x=\"1\" y='a&amp;b'><B/>text<C z=\"&lt;\"></C></A>\n");
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.elements.size(), 3u);
  EXPECT_EQ(read.elements[0].name, "A");
  EXPECT_EQ(*read.elements[0].Attribute("y"), "a&b");
  EXPECT_EQ(read.elements[1].name, "B");
  EXPECT_EQ(*read.elements[2].Attribute("z"), "<");
  EXPECT_EQ(read.elements[0].Attribute("w"), nullptr);
}

// What the theme tests rely on: a text that is not well-formed gives the reader's error and no
// elements, however far the reader got.
TEST(XmlElements, MalformedTextGivesTheReadersErrorAndNoElements) {
  const char* malformed[] = {
      "",                      // no root
      "<A>",                   // not closed
      "<A></B>",               // wrong end tag
      "<A x=1/>",              // unquoted value
      "<A x=\"1\" x=\"2\"/>",  // attribute twice
      "<A x=\"1\"y=\"2\"/>",   // no space between attributes
      "<A/><B/>",              // two roots
      "<A>&nbsp;</A>",         // unknown entity
      "<A x=\"<\"/>",          // '<' in a value
      "<A><B></A></B>",        // crossed
  };
  for (const char* text : malformed) {
    const testing_xml::XmlElements read = testing_xml::ReadElements(text);
    EXPECT_NE(read.error, "") << text;
    EXPECT_TRUE(read.elements.empty()) << text;
  }
}

}  // namespace
