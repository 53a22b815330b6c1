#pragma once

#include <atomic>
#include <cstddef>
#include <string>

// Fetches `url` into memory, appending the response body to `body`. Returns -1 when the fetch
// fails on its own (no libcurl handle, or the address does not convert to UTF-8), otherwise
// libcurl's result code unchanged: 0 when the transfer completed, whatever the HTTP status.
// Only redirects to https are followed, at most five. A fetch that lasts longer than the deployment's
// time limit, or whose body would grow past its size limit, fails like any other transfer. libcurl
// must have been initialised by the caller.
int HttpGet(const std::u16string& url, std::string& body, const std::u16string* headers, int headerCount);
int HttpGet(const std::u16string& url, std::string& body);
// The same without header lines, stopped within a fraction of a second once `keepGoing` is cleared
// from another thread; a stopped fetch gives CURLE_ABORTED_BY_CALLBACK.
int HttpGet(const std::u16string& url, std::string& body, const std::atomic<bool>& keepGoing);

// libcurl's write function: appends to the std::string that `userdata` points to, and takes
// nothing (which ends the transfer) once that string would grow past the size limit.
std::size_t HttpWriteCallback(char* data, std::size_t size, std::size_t nmemb, void* userdata);
