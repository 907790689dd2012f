// Codes staff type (pairing codes, wallet OTPs): only the alphabet's
// characters, each as likely as the others.
#include <map>

#include <gtest/gtest.h>

#include "auth/secrets.h"

namespace pantrova::cloud::auth {
namespace {

TEST(RandomCode, DrawsEveryCharacterOfTheAlphabetEvenly) {
  struct Case {
    const char* name;
    std::string alphabet;
  } cases[] = {
      {"pairing alphabet (36 does not divide 256)", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
      {"digits", "0123456789"},
      {"two characters", "01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr std::size_t kPerCharacter = 10'000;
    const auto code = randomCode(c.alphabet, kPerCharacter * c.alphabet.size());
    ASSERT_EQ(code.size(), kPerCharacter * c.alphabet.size());
    std::map<char, std::size_t> counts;
    for (char ch : code) ++counts[ch];
    ASSERT_EQ(counts.size(), c.alphabet.size()) << "only and every character of the alphabet";
    for (const auto& [ch, count] : counts) {
      EXPECT_NE(c.alphabet.find(ch), std::string::npos) << ch;
      // A plain byte % 36 gives the first four characters 12.5 % more; 5 %
      // is five standard deviations of a fair draw.
      EXPECT_NEAR(static_cast<double>(count), kPerCharacter, kPerCharacter * 0.05) << ch;
    }
  }
}

}  // namespace
}  // namespace pantrova::cloud::auth
