#include <gtest/gtest.h>

#include "tests/resources/XmlScan.h"

namespace {

TEST(XmlScan, ReadsElementsAndAttributesInOrder) {
  testing_xml::ScanResult r = testing_xml::Scan(
      "<?xml version=\"1.0\"?>\n<!-- c --><A x=\"1\" y='a&amp;b'><B/>text<C z=\"&lt;\"></C></A>\n");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.elements.size(), 3u);
  EXPECT_EQ(r.elements[0].name, "A");
  EXPECT_EQ(*r.elements[0].Attribute("y"), "a&b");
  EXPECT_EQ(r.elements[1].name, "B");
  EXPECT_EQ(*r.elements[2].Attribute("z"), "<");
  EXPECT_EQ(r.elements[0].Attribute("w"), nullptr);
}

TEST(XmlScan, RejectsMalformedText) {
  const char* malformed[] = {
      "",                     // no root
      "<A>",                  // not closed
      "<A></B>",              // wrong end tag
      "<A x=1/>",             // unquoted value
      "<A x=\"1\" x=\"2\"/>", // attribute twice
      "<A x=\"1\"y=\"2\"/>",  // no space between attributes
      "<A/><B/>",             // two roots
      "<A>&nbsp;</A>",        // unknown entity
      "<A x=\"<\"/>",         // '<' in a value
      "<A><B></A></B>",       // crossed
  };
  for (const char* text : malformed) EXPECT_NE(testing_xml::Scan(text).error, "") << text;
}

}  // namespace
