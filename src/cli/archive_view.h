#pragma once
// What the web view answers: every page and JSON document of a backup archive,
// for a request given as plain values. Read-only; it never opens a port to an
// exchange and never writes the archive.
#include <memory>
#include <mutex>
#include <string>

#include "cli/archive_history.h"
#include "platform/web_server.h"

namespace velx {

// The report of the newest backup run, kept in the archive beside the sites.
constexpr char LastRunFileName[] = "last-run.json";

class ArchiveView {
 public:
  // password empty: no authentication (loopback only).
  ArchiveView(std::unique_ptr<ArchiveHistory> history, std::string archiveDir, std::string password);
  WebResponse Handle(const WebRequest& request);

 private:
  WebResponse Route(const WebRequest& request);
  bool Authorized(const WebRequest& request) const;

  std::unique_ptr<ArchiveHistory> history_;
  std::string archiveDir_;
  std::string password_;
  // The renderer works on the one SystemData image, and libgit2's repository
  // object is not shared between threads: one request at a time.
  std::mutex mutex_;
};

}  // namespace velx
