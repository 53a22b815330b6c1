#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// The test CA's folder, made by the build: ca.pem, server.pem/server-key.pem signed by it, and
// rogue.pem/rogue-key.pem that nothing trusts.
std::filesystem::path TestCaDir();

// A real HTTPS server on loopback serving the files of a folder of its own (see
// tools/fixtures/https_server.py for the paths that misbehave on purpose).
class HttpsServer {
 public:
  struct Options {
    std::string bind = "127.0.0.1";
    int port = 0;
    bool trustedCertificate = true;
  };
  HttpsServer() : HttpsServer(Options{}) {}
  explicit HttpsServer(const Options& options);

  // Puts `content` at `name` (a path under the server's root, without the leading slash).
  void Serve(const std::string& name, const std::string& content) const;
  // The `nth` request (counted from 1) for `path` is answered as a request for `target` would be,
  // so that a second fetch of one address can misbehave where the first did not.
  void AnswerAs(const std::string& path, int nth, const std::string& target) const;
  // "https://<bind>:<port><path>"
  std::u16string Url(const std::string& path) const;
  // Lines "<path> <user agent>" of the requests served so far.
  std::string RequestLog() const;
  // How many requests for `path` (its query left out) have come so far.
  int RequestCount(const std::string& path) const;
  int port() const { return port_; }

 private:
  TempDir root_;  // declared before the server, so that it outlives it
  std::string bind_;
  int port_ = 0;
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace testing_support
