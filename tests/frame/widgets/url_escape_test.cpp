/*
 * Checks percent-encoding byte by byte: a space becomes %20 rather than a plus sign, and 日, three
 * bytes in UTF-8, becomes %E6%97%A5.
 */
#include "frame/widgets/url_escape.h"

#include <gtest/gtest.h>

TEST(SupportMailEscape, KeepsOnlyUnreservedCharactersAndEncodesUtf8Bytes) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"&=?/+#%:@", "%26%3D%3F%2F%2B%23%25%3A%40"},
      {"\n", "%0A"},
      {"日本", "%E6%97%A5%E6%9C%AC"},
      {"お問い合わせ A&B", "%E3%81%8A%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B%20A%26B"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeDataString(c.text), c.escaped) << c.text;
}
