/*
 * Runs the service as a real process with a small UI folder and checks over HTTP what it answers
 * before any business logic matters: liveness, static files, cross-origin headers, error envelopes
 * and size limits. One process and its folder are shared by the whole suite, while each test gets
 * its own client on that process's port. The API failure cases also sign in a terminal, so that
 * requests carry credentials.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/cloud_process.h"
#include "support/http_client.h"
#include "support/signed_in_terminal.h"
#include "support/temp_folder.h"

namespace pantrova::cloud::testing {
namespace {

// A built UI of two files, served with --ui.
std::string makeUi(const TempFolder& folder) {
  // The UI root lies one level below the temp folder, with secret.txt beside it. A path that
  // climbs out of the root would therefore reach a real file, and its text would show up in the
  // answer. Each stream is a temporary that closes at the end of its statement, so the files are
  // complete before the process starts.
  auto root = folder.path() / "ui";
  std::filesystem::create_directories(root / "assets");
  std::ofstream(root / "index.html") << "<!doctype html><title>counter</title>";
  std::ofstream(root / "assets" / "app.js") << "console.log('counter')";
  std::ofstream(folder.path() / "secret.txt") << "outside the UI";
  return root.string();
}

// The pointers are static because gtest builds a new fixture object for each test, while the
// process must outlive them all.
class FrontDoor : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The folder comes first, since makeUi writes into it and its result is an argument of the
    // process.
    ui_ = new TempFolder();
    cloud_ = new CloudProcess({"--ui", makeUi(*ui_)});
  }
  static void TearDownTestSuite() {
    // Reverse order of creation: the process goes before the folder it serves from.
    delete cloud_;
    delete ui_;
  }
  static TempFolder* ui_;
  static CloudProcess* cloud_;
  // Reads cloud_ while the fixture is being built, which works because SetUpTestSuite runs before
  // the first fixture object.
  HttpClient http_{cloud_->port()};
};
TempFolder* FrontDoor::ui_ = nullptr;
CloudProcess* FrontDoor::cloud_ = nullptr;

TEST_F(FrontDoor, HealthNeedsNoCredentials) {
  auto answer = http_.request("GET", "/q/health/live");
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body["status"], "UP");
}

// Paths such as /floor name no file and get the entry page with 200, yet a missing file under
// /assets stays a 404 instead of returning HTML in place of a script.
TEST_F(FrontDoor, ServesTheUiWithEntryPageForInWindowRoutes) {
  struct Case {
    const char* path;
    int status;
    const char* bodyHas;
    const char* contentType;
  } cases[] = {
      {"/", 200, "<title>counter</title>", "text/html"},
      {"/floor", 200, "<title>counter</title>", "text/html"},
      {"/cds", 200, "<title>counter</title>", "text/html"},
      {"/assets/app.js", 200, "console.log", "text/javascript"},
      {"/assets/missing.js", 404, "", ""},
      {"/assets/../../secret.txt", 404, "", ""},
      {"/%2e%2e/secret.txt", 404, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto answer = http_.request("GET", c.path);
    EXPECT_EQ(answer.status, c.status);
    // An empty bodyHas is found at position 0, so the 404 rows pass here whatever their body; the
    // same holds for their empty contentType below.
    EXPECT_NE(answer.text.find(c.bodyHas), std::string::npos);
    EXPECT_EQ(answer.text.find("outside the UI"), std::string::npos);
    // rfind from position 0 can match only at the start, so this is a prefix test and a charset
    // after the type is accepted.
    EXPECT_EQ(answer.header("content-type").rfind(c.contentType, 0), 0u) << answer.header("content-type");
    EXPECT_NE(answer.header("content-security-policy").find("'wasm-unsafe-eval'"), std::string::npos);
  }
}

TEST_F(FrontDoor, CorsAnswersOnlyTheCountersOrigins) {
  struct Case {
    const char* origin;
    bool allowed;
  } cases[] = {
      {"pantrova://localhost", true},
      {"http://localhost:5173", true},
      {"http://127.0.0.1:4173", true},
      {"http://localhost", true},
      {"https://evil.example", false},
      {"http://localhost.evil.example", false},
      {"http://127.0.0.1:80x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.origin);
    // The preflight carries no credentials, as browsers send none with it, and must still be
    // answered.
    auto preflight = http_.request("OPTIONS", "/api/v1/orders",
                                   nullptr, {{"Origin", c.origin}, {"Access-Control-Request-Method", "POST"},
                                             {"Access-Control-Request-Headers", "authorization,x-device-token"}});
    auto simple = http_.request("GET", "/q/health/live", nullptr, {{"Origin", c.origin}});
    if (c.allowed) {
      EXPECT_EQ(preflight.status, 204);
      EXPECT_EQ(preflight.header("access-control-allow-origin"), c.origin);
      auto headers = preflight.header("access-control-allow-headers");
      for (const char* name : {"Authorization", "X-Device-Token", "X-Outlet-Id", "If-None-Match", "Content-Type"}) {
        EXPECT_NE(headers.find(name), std::string::npos) << name;
      }
      EXPECT_NE(preflight.header("access-control-allow-methods").find("PATCH"), std::string::npos);
      EXPECT_EQ(simple.header("access-control-allow-origin"), c.origin);
    } else {
      // A refusal shows only as the absent allow-origin header; the status is left unchecked.
      EXPECT_EQ(preflight.header("access-control-allow-origin"), "");
      EXPECT_EQ(simple.header("access-control-allow-origin"), "");
    }
  }
  auto own = http_.request("GET", "/q/health/live", nullptr, {{"Origin", cloud_->baseUrl()}});
  EXPECT_EQ(own.header("access-control-allow-origin"), cloud_->baseUrl()) << "the service's own origin";
}

TEST_F(FrontDoor, FailuresComeInTheEnvelopeWithAFreshRequestId) {
  SignedInTerminal terminal(*cloud_);
  // The size bound is inclusive: 1,048,576 spaces get through and fail as JSON with 400, while one
  // byte more gives 413.
  struct Case {
    const char* name;
    const char* method;
    const char* path;
    std::string body;
    int status;
    const char* code;
  } cases[] = {
      {"unknown path", "GET", "/api/v1/no-such-thing", "", 404, "NOT_FOUND"},
      {"wrong method", "DELETE", "/api/v1/bootstrap", "", 405, "METHOD_NOT_ALLOWED"},
      {"body not JSON", "POST", "/api/v1/auth/devices/pair", "{not json", 400, "VALIDATION_FAILED"},
      {"body too large", "POST", "/api/v1/auth/devices/pair", std::string(1024 * 1024 + 1, ' '), 413,
       "PAYLOAD_TOO_LARGE"},
      // Refused from its headers while the client still writes it: the answer must still arrive.
      {"body far too large", "POST", "/api/v1/auth/devices/pair", std::string(8 * 1024 * 1024, ' '), 413,
       "PAYLOAD_TOO_LARGE"},
      {"body just small enough", "POST", "/api/v1/auth/devices/pair", std::string(1024 * 1024, ' '), 400,
       "VALIDATION_FAILED"},
  };
  std::set<std::string> requestIds;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // requestRaw takes the body as text, which the "{not json" row needs.
    auto answer = terminal.http().requestRaw(c.method, c.path, c.body, {{"X-Device-Token", terminal.deviceToken},
                                                                        {"Authorization", "Bearer " + terminal.accessToken}});
    EXPECT_EQ(answer.status, c.status) << answer.text;
    EXPECT_EQ(answer.errorCode(), c.code);
    ASSERT_TRUE(answer.body["error"]["message"].is_string());
    EXPECT_TRUE(answer.body["error"].contains("details"));
    requestIds.insert(answer.body["error"]["requestId"].get<std::string>());
  }
  // The set drops duplicates, so its size equals the number of cases only if no request id came
  // twice.
  EXPECT_EQ(requestIds.size(), std::size(cases));
}

TEST_F(FrontDoor, TooLargeHeadersAreRefused) {
  // The two fillers bracket the header limit: 15,360 bytes pass and 17,408 are refused with 431.
  auto almost = http_.request("GET", "/q/health/live", nullptr, {{"X-Filler", std::string(15 * 1024, 'a')}});
  EXPECT_EQ(almost.status, 200);
  auto tooLarge = http_.request("GET", "/q/health/live", nullptr, {{"X-Filler", std::string(17 * 1024, 'a')}});
  EXPECT_EQ(tooLarge.status, 431);
}

}  // namespace
}  // namespace pantrova::cloud::testing
