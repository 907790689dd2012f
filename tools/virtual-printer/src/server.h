#pragma once
// Listens like a network receipt printer: one connection at a time, each
// connection one job, kept with its previews in the output folder.
#include <string>

#include "pantrova/platform/socket_stop.h"
#include "pantrova/platform/tcp_socket.h"
#include "server_options.h"

namespace pantrova::escpos::server {

class Server {
 public:
  // Binds and listens; prints "listening on HOST:PORT". Throws std::runtime_error.
  Server(Options options, const platform::SocketStop& stop);
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Serves until `stop` is requested; a job in progress is then saved with
  // what had arrived.
  void serve();

 private:
  std::string takeJob(platform::TcpConnection connection) const;
  std::string receive(platform::TcpConnection& connection) const;
  std::string receiveSlowly(platform::TcpConnection& connection) const;
  void keepJob(const std::string& bytes);

  Options options_;
  const platform::SocketStop& stop_;
  int nextJob_;
  platform::TcpListener listener_;
};

}  // namespace pantrova::escpos::server
