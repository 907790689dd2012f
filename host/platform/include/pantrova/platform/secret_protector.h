#pragma once
// Per-user protection of secrets kept at rest (the device token, the LAN key):
// a sealed text opens only for the same user on the same computer. Linux seals
// with AES-256-GCM under a per-user key kept in the desktop's Secret Service,
// or in a checked key file where there is none; Windows uses DPAPI.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pantrova::platform {

class [[nodiscard]] SecretOutcome {
 public:
  static SecretOutcome done(std::string text) { return {true, std::move(text)}; }
  static SecretOutcome failed(std::string sentence) { return {false, std::move(sentence)}; }

  bool ok() const { return ok_; }
  const std::string& text() const { return ok_ ? value_ : empty(); }     // the sealed or opened text
  const std::string& failure() const { return ok_ ? empty() : value_; }  // one sentence

 private:
  SecretOutcome(bool ok, std::string value) : ok_(ok), value_(std::move(value)) {}
  static const std::string& empty() {
    static const std::string none;
    return none;
  }
  bool ok_;
  std::string value_;
};

// Thread-safe: worker threads may seal and open at the same time.
class SecretProtector {
 public:
  virtual ~SecretProtector() = default;
  virtual SecretOutcome protect(std::string_view text) = 0;
  virtual SecretOutcome unprotect(std::string_view sealed) = 0;
};

// The platform's protector. On Linux its key lives in the Secret Service when
// a session bus offers one (one item per `dataFolder`; a key file found there
// moves in), else in the key file in `dataFolder`, made on first use.
std::unique_ptr<SecretProtector> userSecretProtector(const std::filesystem::path& dataFolder);

// Linux only: the key file in `dataFolder` alone, whatever the desktop offers.
std::unique_ptr<SecretProtector> keyFileSecretProtector(const std::filesystem::path& dataFolder);

}  // namespace pantrova::platform
