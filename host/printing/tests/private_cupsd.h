#pragma once
// A CUPS scheduler of the test's own: configuration, spool and logs in a
// temporary folder, listening on a free loopback port, apart from any system
// CUPS. It runs as root here, so jobs run as lp like on a real system.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace pantrova::printing::testing {

class PrivateCupsd {
 public:
  PrivateCupsd();
  ~PrivateCupsd();
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

  // None once the scheduler answers; otherwise why not, with its log.
  std::optional<std::string> start();
  // A raw queue whose device is a socket printer on 127.0.0.1:devicePort.
  std::optional<std::string> addRawQueue(const std::string& name, std::uint16_t devicePort);
  std::optional<std::string> setDefault(const std::string& name);
  std::optional<std::string> rejectJobs(const std::string& name);

  // Points this process's CUPS client calls at this scheduler only (no system
  // client.conf, lpoptions or LPDEST/PRINTER choosing another default).
  void useForClients() const;

  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string errorLog() const;

 private:
  std::optional<std::string> administer(const std::string& program, const std::string& arguments);
  void writeConfiguration() const;

  std::string folder_;
  std::uint16_t port_ = 0;
  pid_t pid_ = -1;
};

// Points the CUPS client at an address where no scheduler runs.
void useUnreachableCupsServer();

}  // namespace pantrova::printing::testing
