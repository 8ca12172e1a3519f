// A tiny HTTP server on 127.0.0.1 for the tests, on a port of its own,
// running on its own thread until the object goes away.
#pragma once

#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class HttpTestServer {
 public:
  // Answers a GET of `path` with 200 and `body`, every other path with 404.
  HttpTestServer(std::string path, std::string body);
  // Accepts connections and never answers.
  static HttpTestServer Silent();

  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" + path.
  std::string Url(const std::string& path) const;

 private:
  HttpTestServer(bool silent, std::string path, std::string body);
  void Run();
  void Answer(int connection);
  bool SendAll(int connection, const char* data, size_t size);

  bool silent_;
  std::string path_;
  std::string body_;
  int listener_ = -1;
  int stopPipe_[2] = {-1, -1};
  int port_ = 0;
  std::vector<int> heldConnections_;
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (bound once, then released).
int UnusedLoopbackPort();

}  // namespace testsupport
