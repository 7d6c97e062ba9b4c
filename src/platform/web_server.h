#pragma once
// A small HTTP server for the read-only web view: requests reach one handler as
// plain values, so what the pages answer is decided (and tested) above the
// platform, and only this file knows the HTTP library and its sockets.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velx {

struct WebRequest {
  std::string method;                        // "GET", "HEAD"
  std::string path;                          // decoded, without the query
  std::map<std::string, std::string> query;  // decoded parameters
  std::string authorization;                 // the Authorization header, or empty
};

struct WebResponse {
  int status = 200;
  std::string contentType = "text/html; charset=utf-8";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

using WebHandler = std::function<WebResponse(const WebRequest&)>;

// True when every address host names is a loopback address (127.0.0.0/8, ::1).
bool IsLoopbackHost(const std::string& host);

class WebServer {
 public:
  explicit WebServer(WebHandler handler);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Binds host:port (port 0: any free port). The port bound, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); false when it could not.
  bool Run();
  // Safe from another thread.
  void Stop();
  // Serves until SIGINT or SIGTERM arrives (held back from every other thread
  // of the process meanwhile); the signal's number, or 0 when serving failed.
  int RunUntilSignal();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velx
