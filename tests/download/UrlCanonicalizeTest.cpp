/*
 * Checks platform::CanonicalUrl on sample URLs, and the buffer rules of platform::CanonicalizeUrl,
 * whose length argument is both the room given and the size reported.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/UrlCanonicalize.h"

namespace {

// Spaces and non-ASCII are escaped as UTF-8, existing escapes are kept, a bare percent becomes
// %25, dot segments are resolved and backslashes become slashes.
TEST(UrlCanonicalize, CanonicalForms) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"https://host.example/en.torrent", u"https://host.example/en.torrent"},
      {u"https://host.example", u"https://host.example/"},
      {u"https://host.example/a b.torrent", u"https://host.example/a%20b.torrent"},
      {u"https://host.example/a%20b.torrent", u"https://host.example/a%20b.torrent"},
      {u"https://host.example/100%.torrent", u"https://host.example/100%25.torrent"},
      {u"https://host.example/x/../y/./z.torrent", u"https://host.example/y/z.torrent"},
      {u"https://host.example/\u4E2D.torrent", u"https://host.example/%E4%B8%AD.torrent"},
      {u"https://host.example/a\\b?q=1", u"https://host.example/a/b?q=1"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(platform::CanonicalUrl(in), out);
}

TEST(UrlCanonicalize, TooSmallBufferFailsAndReportsTheLengthNeeded) {
  const std::u16string url = u"https://h/a b";  // canonical form is two characters longer
  // The buffer fits the input and its terminator but not the two extra characters, so the call
  // fails and reports the size needed, terminator included.
  std::uint32_t length = static_cast<std::uint32_t>(url.size() + 1);
  std::vector<char16_t> buffer(length);
  EXPECT_FALSE(platform::CanonicalizeUrl(url.c_str(), buffer.data(), &length));
  EXPECT_EQ(length, url.size() + 3);

  buffer.assign(length, u'\0');
  EXPECT_TRUE(platform::CanonicalizeUrl(url.c_str(), buffer.data(), &length));
  EXPECT_EQ(std::u16string(buffer.data()), u"https://h/a%20b");
  // On success the length counts the characters written without the terminator.
  EXPECT_EQ(length, url.size() + 2);
}

}  // namespace
