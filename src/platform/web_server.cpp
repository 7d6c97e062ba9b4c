/*
 * Serves GET requests through httplib, handing each to the handler as a WebRequest and turning its
 * WebResponse into the HTTP answer; it also tells whether a host name is loopback only. Bind must
 * succeed before Run or RunUntilSignal, which serve on the socket it opened. RunUntilSignal adds a
 * thread that turns a signal into Stop.
 */
#include "platform/web_server.h"

#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <atomic>
#include <thread>

namespace velx {

bool IsLoopbackHost(const std::string& host) {
  addrinfo hints{};
  // Both address families are asked for, so a name with a loopback IPv4 address and an outside
  // IPv6 one gives false.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
  bool loopback = true;
  for (addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family == AF_INET) {
      uint32_t address = ntohl(reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
      loopback = loopback && (address >> 24) == 127;
    } else if (a->ai_family == AF_INET6) {
      loopback = loopback && IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr);
    } else {
      loopback = false;
    }
  }
  freeaddrinfo(found);
  return loopback;
}

struct WebServer::Impl {
  httplib::Server server;
};

WebServer::WebServer(WebHandler handler) : impl_(std::make_unique<Impl>()) {
  // A few workers are plenty for a handful of office users; the view serialises its own work.
  impl_->server.new_task_queue = [] { return new httplib::ThreadPool(4); };
  auto serve = [handler](const httplib::Request& request, httplib::Response& response) {
    WebRequest web;
    web.method = request.method;
    web.path = request.path;
    // emplace keeps the first value of a repeated parameter, so "a=1&a=2" gives 1.
    for (const auto& [name, value] : request.params) web.query.emplace(name, value);
    web.authorization = request.get_header_value("Authorization");
    WebResponse answer = handler(web);
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    response.set_content(answer.body, answer.contentType);
  };
  impl_->server.Get(".*", serve);
}

WebServer::~WebServer() = default;

int WebServer::Bind(const std::string& host, int port) {
  if (port == 0) return impl_->server.bind_to_any_port(host);
  return impl_->server.bind_to_port(host, port) ? port : -1;
}

bool WebServer::Run() { return impl_->server.listen_after_bind(); }

void WebServer::Stop() { impl_->server.stop(); }

int WebServer::RunUntilSignal() {
  sigset_t stops, kept;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGUSR1);  // how the server's own end wakes the waiter
  // Blocked before the server starts its workers, so they inherit the mask and
  // only the waiter below ever takes the signal.
  pthread_sigmask(SIG_BLOCK, &stops, &kept);
  std::atomic<int> caught = 0;
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stops, &signal);
    if (signal != SIGUSR1) {
      caught = signal;
      Stop();
    }
  });
  Run();
  // If serving ended without a signal, the waiter still sits in sigwait. SIGUSR1 releases it and
  // leaves caught at 0, so the join below can finish.
  if (caught == 0) pthread_kill(waiter.native_handle(), SIGUSR1);
  waiter.join();
  // The caller's mask comes back only after the waiter is gone.
  pthread_sigmask(SIG_SETMASK, &kept, nullptr);
  return caught;
}

}  // namespace velx
