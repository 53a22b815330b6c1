#pragma once

// Hosts of the four addresses in the text table. They are deployment settings, defined by the
// deployment library that the program links.
namespace deployment {
extern const char16_t kTorrentHostFirst[];
extern const char16_t kTorrentHostSecond[];
extern const char16_t kForumHost[];
extern const char16_t kWebHost[];
}  // namespace deployment
