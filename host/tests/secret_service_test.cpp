// The protector with a real Secret Service: run inside a private session bus
// with an unlocked keyring (smoke/secret_service_test.sh starts both).
#include "pantrova/platform/secret_protector.h"

#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

namespace pantrova::platform {
namespace {

constexpr const char* kCannotOpen = "The sealed text is damaged or was sealed for another user";

class KeyringFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pantrova-keyring-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    dataFolder_ = root_ / "com.pantrova.pos";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  static std::string seal(SecretProtector& protector, std::string_view text) {
    const SecretOutcome sealed = protector.protect(text);
    EXPECT_TRUE(sealed.ok()) << sealed.failure();
    return sealed.text();
  }
  static std::string open(SecretProtector& protector, const std::string& sealed) {
    const SecretOutcome opened = protector.unprotect(sealed);
    return opened.ok() ? opened.text() : "failed: " + opened.failure();
  }
  bool keyFileExists() const { return std::filesystem::exists(dataFolder_ / "secret-key"); }

  std::filesystem::path root_;
  std::filesystem::path dataFolder_;
};

TEST_F(KeyringFolder, KeyLivesInTheKeyringSoACopyOfTheFolderOpensNothing) {
  const std::string sealed = seal(*userSecretProtector(dataFolder_), "device-token");
  EXPECT_FALSE(keyFileExists());
  EXPECT_EQ(open(*userSecretProtector(dataFolder_), sealed), "device-token");
  // What a copy of the profile folder alone holds.
  EXPECT_EQ(open(*keyFileSecretProtector(dataFolder_), sealed), std::string("failed: ") + kCannotOpen);
}

TEST_F(KeyringFolder, TextSealedUnderTheKeyFileStaysReadableAfterTheMove) {
  const std::string before = seal(*keyFileSecretProtector(dataFolder_), "lan-key-0123456789");
  ASSERT_TRUE(keyFileExists());
  const auto protector = userSecretProtector(dataFolder_);
  EXPECT_EQ(open(*protector, before), "lan-key-0123456789");
  EXPECT_FALSE(keyFileExists()) << "the key stayed in the profile folder";
  const std::string after = seal(*protector, "device-token");
  const auto nextRun = userSecretProtector(dataFolder_);
  EXPECT_EQ(open(*nextRun, before), "lan-key-0123456789");
  EXPECT_EQ(open(*nextRun, after), "device-token");
}

// A key file made while the keyring was away (a session without it) beside
// the keyring's key: what either sealed opens.
TEST_F(KeyringFolder, AKeyFileBesideTheKeyringKeyStillOpensWhatItSealed) {
  const std::string underKeyring = seal(*userSecretProtector(dataFolder_), "device-token");
  const std::string underFile = seal(*keyFileSecretProtector(dataFolder_), "lan-key");
  const auto protector = userSecretProtector(dataFolder_);
  EXPECT_EQ(open(*protector, underKeyring), "device-token");
  EXPECT_EQ(open(*protector, underFile), "lan-key");
}

TEST_F(KeyringFolder, SomethingElseAtTheKeyFilePathIsStillRefused) {
  std::filesystem::create_directories(dataFolder_);
  ::mkfifo((dataFolder_ / "secret-key").c_str(), 0600);
  const SecretOutcome sealed = userSecretProtector(dataFolder_)->protect("x");
  EXPECT_EQ(sealed.failure(), "The secret key file is not a plain file");
}

}  // namespace
}  // namespace pantrova::platform
