#include "download/HttpGet.h"

#include <curl/curl.h>

#include <cstdint>
#include <vector>

#include "download/NetworkSettings.h"
#include "download/TextConversion.h"
#include "platform/UrlCanonicalize.h"

namespace {

constexpr char kUserAgent[] = "ZelvaneUpdater";
// libcurl of this age follows redirects without end unless told otherwise.
constexpr long kRedirectLimit = 5;
// How often a fetch that may be stopped looks at its flag. libcurl's own progress calls come only
// once a second while nothing arrives, which is too late for a client that is closing.
constexpr int kStopCheckMilliseconds = 100;

// A failed canonicalisation leaves the address as it was; it never ends the fetch.
std::u16string Canonicalized(const std::u16string& url) {
  std::uint32_t length = static_cast<std::uint32_t>(url.size() + 1);
  std::vector<char16_t> buffer(length, u'\0');
  if (platform::CanonicalizeUrl(url.c_str(), buffer.data(), &length)) return buffer.data();
  buffer.assign(length, u'\0');
  if (platform::CanonicalizeUrl(url.c_str(), buffer.data(), &length)) return buffer.data();
  return url;
}

// Runs the transfer, ending it early with CURLE_ABORTED_BY_CALLBACK once `keepGoing` (when given)
// is cleared. -1 when libcurl cannot run it at all.
int Perform(CURL* curl, const std::atomic<bool>* keepGoing) {
  CURLM* multi = curl_multi_init();
  if (!multi) return -1;
  int result = -1;
  if (curl_multi_add_handle(multi, curl) == CURLM_OK) {
    for (int running = 1; running;) {
      if (keepGoing && !*keepGoing) {
        // A stopped fetch belongs to a client that is closing: it must not wait for a name
        // lookup that hangs, whose thread libcurl would otherwise join as the handle leaves.
        curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
        result = CURLE_ABORTED_BY_CALLBACK;
        break;
      }
      if (curl_multi_perform(multi, &running) != CURLM_OK) break;
      if (running && curl_multi_poll(multi, nullptr, 0, kStopCheckMilliseconds, nullptr) != CURLM_OK) break;
    }
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg == CURLMSG_DONE) result = message->data.result;
    }
    curl_multi_remove_handle(multi, curl);
  }
  curl_multi_cleanup(multi);
  return result;
}

int Fetch(const std::u16string& url, std::string& body, const std::u16string* headers, int headerCount,
          const std::atomic<bool>* keepGoing) {
  CURL* curl = curl_easy_init();
  if (!curl) return -1;

  std::string utf8Url;
  if (!WideToUtf8(Canonicalized(url), utf8Url)) {
    curl_easy_cleanup(curl);
    return -1;
  }

  curl_easy_setopt(curl, CURLOPT_URL, utf8Url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
  curl_slist* headerList = nullptr;
  for (int i = 0; i < headerCount; ++i) {
    std::string line;
    WideToUtf8(headers[i], line);
    headerList = curl_slist_append(headerList, line.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, HttpWriteCallback);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  if (headerList) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);

  // The torrent file decides what the client later runs, so it must come over verified TLS all
  // the way: a redirect to plain http is refused.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // A stalled server must not hold the caller (the UI thread at Start) for ever.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, deployment::kConnectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, deployment::kLowSpeedTimeSeconds);
  // A drip just above the low-speed limit, or a slow chain of redirects, would still last for ever.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, deployment::kFetchTimeLimitSeconds);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kRedirectLimit);
  // A torrent file is small; a body without end must not eat the client's memory. A larger
  // announced length is refused before the body comes; the write callback stops any other.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(deployment::kFetchSizeLimitBytes));
  if (deployment::kCaBundle[0] != '\0') curl_easy_setopt(curl, CURLOPT_CAINFO, deployment::kCaBundle);

  const int result = Perform(curl, keepGoing);
  curl_easy_cleanup(curl);
  if (headerList) curl_slist_free_all(headerList);
  return result;
}

}  // namespace

std::size_t HttpWriteCallback(char* data, std::size_t size, std::size_t nmemb, void* userdata) {
  // Nothing may be thrown through libcurl's C code: a short count ends the transfer instead.
  try {
    std::string& body = *static_cast<std::string*>(userdata);
    const std::size_t limit = static_cast<std::size_t>(deployment::kFetchSizeLimitBytes);
    const std::size_t count = size * nmemb;
    if (body.size() > limit || count > limit - body.size()) return 0;
    body.append(data, count);
    return count;
  } catch (...) {
    return 0;
  }
}

int HttpGet(const std::u16string& url, std::string& body, const std::u16string* headers, int headerCount) {
  return Fetch(url, body, headers, headerCount, nullptr);
}

int HttpGet(const std::u16string& url, std::string& body) { return HttpGet(url, body, nullptr, 0); }

int HttpGet(const std::u16string& url, std::string& body, const std::atomic<bool>& keepGoing) {
  return Fetch(url, body, nullptr, 0, &keepGoing);
}
