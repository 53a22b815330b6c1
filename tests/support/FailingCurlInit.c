/* Preloaded into the client to make its one start of libcurl fail, as a broken installation would. */
#include <curl/curl.h>

CURLcode curl_global_init(long flags) {
  (void)flags;
  return CURLE_FAILED_INIT;
}
