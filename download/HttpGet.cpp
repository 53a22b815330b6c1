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

// A failed canonicalisation leaves the address as it was; it never ends the fetch.
std::u16string Canonicalized(const std::u16string& url) {
  std::uint32_t length = static_cast<std::uint32_t>(url.size() + 1);
  std::vector<char16_t> buffer(length, u'\0');
  if (platform::CanonicalizeUrl(url.c_str(), buffer.data(), &length)) return buffer.data();
  buffer.assign(length, u'\0');
  if (platform::CanonicalizeUrl(url.c_str(), buffer.data(), &length)) return buffer.data();
  return url;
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

  const CURLcode result = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  if (headerList) curl_slist_free_all(headerList);
  return result;
}

int HttpGet(const std::u16string& url, std::string& body) { return HttpGet(url, body, nullptr, 0); }
