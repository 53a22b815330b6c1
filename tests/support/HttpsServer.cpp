/*
 * Starts the Python HTTPS fixture as a child process and talks with it through files in its own
 * temporary root: the served content, an "answers" file of rules, and the "requests.log" that the
 * fixture writes. The constructor blocks until the child reports its port.
 */
#include "tests/support/HttpsServer.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/Wide.h"

namespace testing_support {

std::filesystem::path TestCaDir() { return ZELVANE_TEST_CA_DIR; }

HttpsServer::HttpsServer(const Options& options) : root_("https-root"), bind_(options.bind) {
  const std::filesystem::path ca = TestCaDir();
  // The server pair is signed by the test CA, and the rogue pair is not.
  const std::string stem = options.trustedCertificate ? "server" : "rogue";
  process_ = std::make_unique<ChildProcess>(std::vector<std::string>{
      "/usr/bin/python3", std::string(ZELVANE_FIXTURES_DIR) + "/https_server.py", "--bind", options.bind, "--port",
      std::to_string(options.port), "--cert", (ca / (stem + ".pem")).string(), "--key",
      (ca / (stem + "-key.pem")).string(), "--root", root_.string()});
  const std::string line = process_->ReadLine();
  // The first line must read like "PORT 40123"; the number after the five-character prefix becomes
  // port_. Anything else throws, so a half-started server is never used.
  if (line.rfind("PORT ", 0) != 0) throw std::runtime_error("https server did not start");
  port_ = std::stoi(line.substr(5));
}

void HttpsServer::Serve(const std::string& name, const std::string& content) const {
  const std::filesystem::path path = root_ / name;
  // Makes nested names such as "dir/file.bin" work.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

void HttpsServer::AnswerAs(const std::string& path, int nth, const std::string& target) const {
  // Appends, so several rules build up across calls.
  std::ofstream(root_ / "answers", std::ios::app) << path << ' ' << nth << ' ' << target << '\n';
}

std::u16string HttpsServer::Url(const std::string& path) const {
  const std::string url = "https://" + bind_ + ":" + std::to_string(port_) + path;
  return Wide(url);
}

std::string HttpsServer::RequestLog() const {
  std::ifstream in(root_ / "requests.log");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int HttpsServer::RequestCount(const std::string& path) const {
  // The query is dropped and a space is added, so "/f?x=1" matches log lines starting "/f " but
  // not "/file ".
  const std::string wanted = path.substr(0, path.find('?')) + " ";
  std::istringstream log(RequestLog());
  int count = 0;
  for (std::string line; std::getline(log, line);) count += line.rfind(wanted, 0) == 0;
  return count;
}

}  // namespace testing_support
