/*
 * Serves one fixed body at one path over HTTP on the loopback address, or, in silent mode, accepts
 * connections and never answers. A thread started by the constructor accepts clients and handles
 * them one at a time. Its waits go through WaitFor, which also watches a pipe; the destructor
 * writes to that pipe, so the thread ends even when a client stalls.
 */
#include "testsupport/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

namespace {

constexpr int kPollMilliseconds = 100;
constexpr size_t kMaxRequestBytes = 64 * 1024;

int OpenLoopbackListener(int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reads back.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  *port = ntohs(address.sin_port);
  return fd;
}

// Waits until `fd` is ready for `events` or the stop pipe is readable;
// false when stopping.
bool WaitFor(int fd, short events, int stopFd) {
  for (;;) {
    pollfd fds[2] = {{fd, events, 0}, {stopFd, POLLIN, 0}};
    const int ready = poll(fds, 2, kPollMilliseconds);
    if (ready < 0) return false;
    // Checked before the socket, so stopping wins when both are ready. The stop byte is never
    // read, which keeps the pipe readable and makes each later wait return false too.
    if (fds[1].revents != 0) return false;
    if (fds[0].revents != 0) return true;
  }
}

}  // namespace

HttpTestServer::HttpTestServer(std::string path, std::string body)
    : HttpTestServer(false, std::move(path), std::move(body)) {}

// The object is built directly in the caller's variable, without a move, so the pointer to it that
// the thread holds stays valid.
HttpTestServer HttpTestServer::Silent() { return HttpTestServer(true, "", ""); }

HttpTestServer::HttpTestServer(bool silent, std::string path, std::string body)
    : silent_(silent), path_(std::move(path)), body_(std::move(body)) {
  listener_ = OpenLoopbackListener(&port_);
  if (pipe(stopPipe_) != 0) {
    // The destructor does not run when this constructor throws, so the listener has to be closed
    // here.
    close(listener_);
    throw std::runtime_error("pipe failed");
  }
  // Started last, because Run uses the listener and the pipe at once.
  thread_ = std::thread([this] { Run(); });
}

HttpTestServer::~HttpTestServer() {
  const char stop = 's';
  [[maybe_unused]] const ssize_t written = write(stopPipe_[1], &stop, 1);
  // The thread must have ended before the descriptors are closed, as it still uses them and adds
  // to heldConnections_.
  thread_.join();
  for (int connection : heldConnections_) close(connection);
  close(listener_);
  close(stopPipe_[0]);
  close(stopPipe_[1]);
}

std::string HttpTestServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpTestServer::Run() {
  while (WaitFor(listener_, POLLIN, stopPipe_[0])) {
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    if (silent_) {
      heldConnections_.push_back(connection);
      continue;
    }
    Answer(connection);
    close(connection);
  }
}

void HttpTestServer::Answer(int connection) {
  std::string request;
  // A request may arrive in pieces, so reading goes on until the blank line that ends its headers,
  // or until the size limit is reached.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
    if (!WaitFor(connection, POLLIN, stopPipe_[0])) return;
    char buffer[4096];
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<size_t>(got));
  }
  // "GET <path> HTTP/1.x"
  const size_t start = request.find(' ') + 1;
  // For "GET /a HTTP/1.0" start is 4 and end is 6, so "/a" is compared. The match is exact:
  // "/a?x=1" gets the 404.
  const size_t end = request.find(' ', start);
  const bool found = request.compare(0, 4, "GET ") == 0 && end != std::string::npos &&
                     request.compare(start, end - start, path_) == 0;

  const std::string header = found ? "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                                         std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n"
                                   : "HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\n"
                                     "Not Found";
  if (SendAll(connection, header.data(), header.size()) && found) SendAll(connection, body_.data(), body_.size());
}

bool HttpTestServer::SendAll(int connection, const char* data, size_t size) {
  while (size > 0) {
    if (!WaitFor(connection, POLLOUT, stopPipe_[0])) return false;
    // The client may hang up early; that must not raise SIGPIPE.
    const ssize_t sent = send(connection, data, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    // send may take only part of the data, so the rest is sent in the next round.
    data += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

int UnusedLoopbackPort() {
  int port = 0;
  // Closing the listener leaves nobody listening on the port, so a connection to it is refused
  // unless another program takes it.
  close(OpenLoopbackListener(&port));
  return port;
}

}  // namespace testsupport
