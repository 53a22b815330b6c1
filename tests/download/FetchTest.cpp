/*
 * Exercises HttpGet and CheckTorrentUrl against a local HTTPS server: bodies are appended to the
 * caller's string, header lines go out in their given order, redirects are followed only to https,
 * and an untrusted certificate or unknown host gives a positive curl code with an empty body.
 * CheckTorrentUrl passes any body that decodes as bencode within depth and token limits, judged by
 * what arrived even when the transfer broke off. Misbehaving servers are stopped by size, time and
 * redirect limits, with the process's peak memory read from /proc, and a cleared flag aborts a
 * fetch before or during its transfer.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "download/HttpGet.h"
#include "download/NetworkSettings.h"
#include "download/TorrentCheck.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TorrentFixture.h"

namespace {

using testing_support::HttpsServer;

// Each test gets a fresh server, so request counts and the request log start empty.
class Fetch : public testing::Test {
 protected:
  HttpsServer server;
};

TEST_F(Fetch, GoodTorrentIsFetchedWithTheClientsUserAgent) {
  const testing_support::TempDir dir("fetch");
  const std::string torrent = testing_support::MakeTorrent(dir, "game", {{"setup.exe", 40000}});
  server.Serve("en.torrent", torrent);

  std::string body = "kept:";
  EXPECT_EQ(HttpGet(server.Url("/en.torrent"), body), CURLE_OK);
  EXPECT_EQ(body, "kept:" + torrent);  // appended, never cleared
  EXPECT_TRUE(CheckTorrentUrl(server.Url("/en.torrent")));
  // The server's log pairs each path with its User-Agent, so this finds the client's agent on the
  // torrent request.
  EXPECT_NE(server.RequestLog().find("/en.torrent ZelvaneUpdater"), std::string::npos);
}

TEST_F(Fetch, AnyBencodedValueWithinTheLimitsPasses) {
  server.Serve("int.torrent", "i42e");
  server.Serve("deep-ok.torrent", std::string(500, 'l') + std::string(500, 'e'));  // two tokens a level
  std::string tokens;
  // One list of 1000 integers passes while 1100 at the failing test do not, so the token limit
  // lies between the two.
  for (int i = 0; i < 1000; ++i) tokens += "i1e";
  server.Serve("tokens-ok.torrent", "l" + tokens + "e");
  for (const char* path : {"/int.torrent", "/deep-ok.torrent", "/tokens-ok.torrent"})
    EXPECT_TRUE(CheckTorrentUrl(server.Url(path))) << path;
}

TEST_F(Fetch, BodiesThatDoNotDecodeFail) {
  server.Serve("empty.torrent", "");
  // 1025 nested lists fail where 500 passed, which puts the depth limit between them.
  server.Serve("deep.torrent", std::string(1025, 'l') + std::string(1025, 'e'));
  std::string tokens;
  for (int i = 0; i < 1100; ++i) tokens += "i1e";
  server.Serve("tokens.torrent", "l" + tokens + "e");
  for (const char* path : {"/empty.torrent", "/deep.torrent", "/tokens.torrent"})
    EXPECT_FALSE(CheckTorrentUrl(server.Url(path))) << path;
}

TEST_F(Fetch, NotFoundPageIsACompletedTransferThatDoesNotDecode) {
  std::string body;
  EXPECT_EQ(HttpGet(server.Url("/missing.torrent"), body), CURLE_OK);
  EXPECT_NE(body.find("<html>"), std::string::npos);
  EXPECT_FALSE(CheckTorrentUrl(server.Url("/missing.torrent")));
}

TEST_F(Fetch, HeaderLinesReachTheServerInTheirOrder) {
  const std::u16string lines[] = {u"X-Zelvane-First: one", u"X-Zelvane-Second: two"};
  std::string body;
  // The server echoes the request's headers in the body, so their order can be read from it.
  EXPECT_EQ(HttpGet(server.Url("/headers"), body, lines, 2), CURLE_OK);
  const std::size_t first = body.find("X-Zelvane-First: one\n");
  EXPECT_NE(first, std::string::npos) << body;
  EXPECT_GT(body.find("X-Zelvane-Second: two\n"), first) << body;
  EXPECT_NE(body.find("User-Agent: ZelvaneUpdater\n"), std::string::npos) << body;

  // A count of 0 or less sends none of them.
  for (int count : {0, -1}) {
    std::string plain;
    EXPECT_EQ(HttpGet(server.Url("/headers"), plain, lines, count), CURLE_OK);
    EXPECT_EQ(plain.find("X-Zelvane"), std::string::npos) << count << ": " << plain;
  }
}

// Only a fetch that fails on its own fails the check: a transfer that broke off is judged by what
// arrived.
TEST_F(Fetch, FailedTransferWhosePartialBodyDecodesStillPasses) {
  std::string body;
  // The server sends "i42e" and then breaks the connection, so the fetch fails with a curl error
  // while the partial body still decodes.
  EXPECT_GT(HttpGet(server.Url("/cut"), body), 0);
  EXPECT_EQ(body, "i42e");
  EXPECT_TRUE(CheckTorrentUrl(server.Url("/cut")));
}

TEST(FetchFailure, UntrustedCertificateIsRefused) {
  HttpsServer rogue(HttpsServer::Options{"127.0.0.1", 0, false});
  rogue.Serve("en.torrent", "i42e");
  std::string body;
  EXPECT_EQ(HttpGet(rogue.Url("/en.torrent"), body), CURLE_PEER_FAILED_VERIFICATION);
  EXPECT_EQ(body, "");
  EXPECT_FALSE(CheckTorrentUrl(rogue.Url("/en.torrent")));
}

TEST(FetchFailure, UnresolvableHostGivesAPositiveCode) {
  std::string body;
  EXPECT_GT(HttpGet(u"https://no-such-host.invalid/en.torrent", body), 0);
  EXPECT_EQ(body, "");
  EXPECT_FALSE(CheckTorrentUrl(u"https://no-such-host.invalid/en.torrent"));
}

TEST_F(Fetch, RedirectsAreFollowedToHttpsOnly) {
  server.Serve("en.torrent", "i42e");
  const std::u16string toHttps =
      server.Url("/redirect?to=https://127.0.0.1:" + std::to_string(server.port()) + "/en.torrent");
  EXPECT_TRUE(CheckTorrentUrl(toHttps));

  const std::u16string toHttp =
      server.Url("/redirect?to=http://127.0.0.1:" + std::to_string(server.port()) + "/en.torrent");
  std::string body;
  // Following a redirect to plain http is refused, so the body is never fetched over it.
  EXPECT_EQ(HttpGet(toHttp, body), CURLE_UNSUPPORTED_PROTOCOL);
  EXPECT_FALSE(CheckTorrentUrl(toHttp));
}

TEST_F(Fetch, StalledServerIsAbandoned) {
  std::string body;
  EXPECT_EQ(HttpGet(server.Url("/stall"), body), CURLE_OPERATION_TIMEDOUT);
  EXPECT_EQ(body, "d4:");  // what arrived before the stall
}

// A field of /proc/self/status ("VmRSS", "VmHWM") in bytes.
std::size_t MemoryStatus(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The kernel gives the value in kB, for example "VmRSS:    2048 kB"; stoul skips the spaces
    // and stops at " kB", giving 2048 * 1024 = 2097152 bytes. A missing field gives 0.
    if (line.rfind(field + ":", 0) == 0) return std::stoul(line.substr(field.size() + 1)) * 1024;
  }
  return 0;
}

// How much the peak resident memory of this process rises above what it holds now while `work`
// runs. The kernel's peak is first lowered to the present, so that the sanitizers' own memory and
// earlier tests do not count; memory that the sanitizer keeps after a free does.
std::size_t PeakGrowthDuring(const std::function<void()>& work) {
  // Writing 5 to clear_refs resets the kernel's peak resident size (VmHWM) to the present resident
  // size.
  std::ofstream("/proc/self/clear_refs") << "5";
  const std::size_t before = MemoryStatus("VmRSS");
  work();
  const std::size_t peak = MemoryStatus("VmHWM");
  // A peak below the starting size yields 0 instead of wrapping the unsigned subtraction.
  return peak > before ? peak - before : 0;
}

const std::size_t kSizeLimit = static_cast<std::size_t>(deployment::kFetchSizeLimitBytes);

struct BoundCase {
  const char* what;
  std::string path;
  int code;      // of HttpGet
  bool decodes;  // what CheckTorrentUrl says
  int requests;  // made by one fetch
};

void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.what; }

class FetchBound : public Fetch, public testing::WithParamInterface<BoundCase> {
 protected:
  // One bencoded string that fills the body up to the size limit exactly.
  void SetUp() override {
    // The body is "<length>:" plus length bytes, so length = limit − digits − 1; for a limit of
    // 1048576 that is 1048576 − 7 − 1 = 1048568, still 7 digits, making 8 + 1048568 = 1048576
    // bytes.
    const std::size_t digits = std::to_string(kSizeLimit).size();
    const std::size_t length = kSizeLimit - digits - 1;
    // For a limit such as 10000000 the length 9999991 has one digit fewer and the body would fall
    // short of the limit, so the test stops here.
    ASSERT_EQ(std::to_string(length).size(), digits);
    server.Serve("at-the-limit.torrent", std::to_string(length) + ":" + std::string(length, 'x'));
  }
};

TEST_P(FetchBound, EndsWithinTheLimitsOfSizeTimeAndRedirects) {
  const BoundCase& c = GetParam();
  std::string body;
  int code = -1;
  const std::size_t growth = PeakGrowthDuring([&] { code = HttpGet(server.Url(c.path), body); });
  EXPECT_EQ(code, c.code);
  EXPECT_LE(body.size(), kSizeLimit);
  // The body's buffer is freed before CheckTorrentUrl fetches the same path a second time.
  body = std::string();
  EXPECT_LT(growth, std::size_t{64} << 20);
  // The redirect loop makes six requests before curl gives up with too many redirects; every other
  // case makes one.
  EXPECT_EQ(server.RequestCount(c.path), c.requests);
  EXPECT_EQ(CheckTorrentUrl(server.Url(c.path)), c.decodes);
}

INSTANTIATE_TEST_SUITE_P(
    Misbehaving, FetchBound,
    testing::Values(BoundCase{"EndlessBody", "/endless", CURLE_WRITE_ERROR, false, 1},
                    BoundCase{"LengthOverTheLimit", "/sized?length=" + std::to_string(kSizeLimit + 1),
                              CURLE_FILESIZE_EXCEEDED, false, 1},
                    BoundCase{"TwoBytesASecond", "/drip", CURLE_OPERATION_TIMEDOUT, false, 1},
                    BoundCase{"RedirectLoop", "/loop", CURLE_TOO_MANY_REDIRECTS, false, 6},
                    BoundCase{"BodyOfExactlyTheLimit", "/at-the-limit.torrent", CURLE_OK, true, 1}),
    [](const testing::TestParamInfo<BoundCase>& tested) { return std::string(tested.param.what); });

TEST_F(Fetch, AClearedFlagStopsTheFetch) {
  std::string body;
  std::atomic<bool> keepGoing{false};
  // With the flag clear from the start, the fetch is aborted before any request reaches the
  // server.
  EXPECT_EQ(HttpGet(server.Url("/drip"), body, keepGoing), CURLE_ABORTED_BY_CALLBACK);
  EXPECT_EQ(server.RequestCount("/drip"), 0);  // not even begun

  // Cleared while the server drips: the fetch ends then, not at its time limit.
  keepGoing = true;
  // Clears the flag only once the server has seen the drip request, so the abort lands
  // mid-transfer.
  std::thread closing([&] {
    testing_support::WaitUntil([&] { return server.RequestCount("/drip") == 1; });
    keepGoing = false;
  });
  EXPECT_EQ(HttpGet(server.Url("/drip"), body, keepGoing), CURLE_ABORTED_BY_CALLBACK);
  closing.join();
}

TEST_F(Fetch, AddressLongerOnceCanonicalIsFetched) {
  server.Serve("a b.torrent", "i1e");
  EXPECT_TRUE(CheckTorrentUrl(server.Url("/a b.torrent")));
  // The space in the path reaches the server percent-encoded as %20.
  EXPECT_NE(server.RequestLog().find("/a%20b.torrent"), std::string::npos);
}

}  // namespace
