/*
 * Checks that UsableActivationToken hands back a non-empty token of printable ASCII without
 * spaces, up to kActivationTokenLimit long, and turns others into an empty string.
 */
#include "app/core/ActivationToken.h"

#include <gtest/gtest.h>

#include <string>

namespace lexvra {
namespace {

TEST(ActivationTokenTest, OnlyPrintableTokensOfBoundedLengthPass) {
  // Exactly at the limit, so one more character must fail.
  const std::string longest(kActivationTokenLimit, 'a');
  const struct {
    // A std::string, not a char pointer, so the embedded NUL case keeps all 3 + 1 + 6 = 10 bytes.
    std::string token;
    bool passes;
  } cases[] = {
      {"kwin-3:1715:org.lexivara.lexvra_TIME1234", true},
      {"_gnome_shell_activation_token_0815", true},
      {longest, true},
      {longest + "a", false},
      {"", false},
      {"two words", false},
      {"line\nbreak", false},
      {std::string("nul\0inside", 10), false},
      {"caf\xc3\xa9", false},  // not ASCII
      {"tab\there", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(UsableActivationToken(c.token), c.passes ? c.token : std::string());
  }
}

}  // namespace
}  // namespace lexvra
