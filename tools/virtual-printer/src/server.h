#pragma once
// Listens like a network receipt printer: one connection at a time, each
// connection one job, kept with its previews in the output folder.
#include <string>

#include "server_options.h"

namespace pantrova::escpos::server {

class Server {
 public:
  // Binds and listens; prints "listening on HOST:PORT". Throws std::runtime_error.
  Server(Options options, int stopFd);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Serves until the stop descriptor becomes readable; a job in progress is
  // then saved with what had arrived.
  void serve();

 private:
  enum class Wait { Ready, Stop, Timeout };
  Wait waitFor(int fd, int timeoutMs) const;
  void refuse(int connection) const;
  std::string receive(int connection) const;
  std::string receiveSlowly(int connection) const;
  void keepJob(const std::string& bytes);

  Options options_;
  int stopFd_;
  int listener_ = -1;
  int nextJob_ = 1;
};

}  // namespace pantrova::escpos::server
