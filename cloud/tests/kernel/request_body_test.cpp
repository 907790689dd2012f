/*
 * Checks how a request's JSON body is read, with no service running. The first two tests walk a
 * table of bodies, wrap each in a RequestBody and name the row through SCOPED_TRACE; the third
 * asks one body for several members. Between them they separate the readers that fall back, the
 * version check that lets an unnamed version pass, and the readers that throw http::ApiError.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "http/api_error.h"
#include "kernel/request_body.h"

namespace pantrova::cloud::kernel {
namespace {

using nlohmann::json;

// The lenient readers every handler shares: null counts as missing, and a
// member of the wrong kind falls back instead of failing the call.
TEST(RequestBody, LenientReadersTreatNullAndOtherKindsAsMissing) {
  struct Case {
    const char* name;
    json body;
    std::string trimmed;
    std::string textOr;
    bool flagDefaultTrue;
    json rawOr;
  };
  // Of the three text cases, trimmedText alone strips blanks; textOr and rawOr hand the padded
  // text back whole. For 7, textOr falls back because the kind is wrong, while rawOr returns 7 as
  // it is.
  const Case cases[] = {
      {"missing", json::object(), "", "fallback", true, "fallback"},
      {"null", {{"m", nullptr}}, "", "fallback", true, "fallback"},
      {"padded text", {{"m", "  Masala chai \t"}}, "Masala chai", "  Masala chai \t", true, "  Masala chai \t"},
      {"a number", {{"m", 7}}, "", "fallback", true, 7},
      {"false", {{"m", false}}, "", "fallback", false, false},
      {"no object at all", json::array({1, 2}), "", "fallback", true, "fallback"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RequestBody body(c.body);
    EXPECT_EQ(body.trimmedText("m"), c.trimmed);
    EXPECT_EQ(body.textOr("m", "fallback"), c.textOr);
    EXPECT_EQ(body.flag("m", true), c.flagDefaultTrue);
    EXPECT_EQ(body.rawOr("m", "fallback"), c.rawOr);
  }
}

TEST(RequestBody, VersionOfAChangeMustBeTheStoredOneWhenNamed) {
  const json stored = {{"id", "inv-1"}, {"version", 4}};
  struct Case {
    const char* name;
    json body;
    bool stale;
  };
  // Text "4" counts as stale though its digits match the stored 4: the kind must agree too.
  const Case cases[] = {
      {"no version", json::object(), false},
      {"null version", {{"version", nullptr}}, false},
      {"the stored version", {{"version", 4}}, false},
      {"an older version", {{"version", 3}}, true},
      {"a version as text", {{"version", "4"}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RequestBody body(c.body);
    if (!c.stale) {
      EXPECT_NO_THROW(body.checkVersionOf(stored));
      continue;
    }
    try {
      body.checkVersionOf(stored);
      ADD_FAILURE() << "a stale version went through";
    } catch (const http::ApiError& e) {
      EXPECT_EQ(e.code(), "STALE_VERSION");
    }
  }
}

TEST(RequestBody, CheckedReadersRefuseInTheStaffsWords) {
  const json sent = {{"note", std::string(20, 'a')}, {"pax", 2.5}, {"tags", {"a", 1}}};
  const RequestBody body(sent);
  // The limit is inclusive: 20 characters pass a limit of 20 and fail one of 19.
  EXPECT_EQ(body.text("note", 20, "The note"), std::string(20, 'a'));
  try {
    (void)body.text("note", 19, "The note");
    ADD_FAILURE() << "a note past its limit went through";
  } catch (const http::ApiError& e) {
    EXPECT_EQ(e.code(), "VALIDATION_FAILED");
    EXPECT_STREQ(e.what(), "The note is too long (at most 19 characters).");
  }
  // 2.5 lies within 1 to 200, so it is refused for not being whole.
  EXPECT_THROW((void)body.integer("pax", 1, 200, "Guests"), http::ApiError);
  // One entry that is not text refuses the whole list.
  EXPECT_THROW((void)body.textList("tags", "Tags"), http::ApiError);
  EXPECT_EQ(body.textField("missing"), std::nullopt);
}

}  // namespace
}  // namespace pantrova::cloud::kernel
