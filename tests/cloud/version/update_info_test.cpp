/*
 * Pins how a version text becomes a float and how a backend row becomes an UpdateInfo, which
 * exists only when its build number reads as one decimal number.
 */
#include "cloud/version/update_info.h"

#include <gtest/gtest.h>

using platform::mobile_backend::Row;
using platform::mobile_backend::Value;

TEST(UpdateInfoVersion, ReadsOneDecimalNumberWithAPointWhateverTheLocale) {
  EXPECT_EQ(UpdateInfo::ParseVersion("1.3"), 1.3f);
  EXPECT_EQ(UpdateInfo::ParseVersion("2"), 2.0f);
  // "1.10" reads as 1.1, which is below 1.9, whereas a part-by-part comparison would put 10 above
  // 9.
  EXPECT_LT(*UpdateInfo::ParseVersion("1.10"), *UpdateInfo::ParseVersion("1.9")) << "one number, not part by part";
  for (const char* text : {"1.2.3", "1,2", "", "v1.2", "1.2b"}) EXPECT_FALSE(UpdateInfo::ParseVersion(text)) << text;
}

TEST(UpdateInfoRow, ReadsEveryFieldAsTextAndRefusesABuildNumberThatIsNoNumber) {
  Row row("UPDATEINFO");
  row.Set("01_DEVICETYPE", Value{std::string("Android")});
  row.Set("02_BUILDNUMBER", Value{1.3});
  row.Set("03_STORELINK", Value{std::int64_t{7}});
  const auto info = UpdateInfo::FromRow(row);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->DeviceType, "Android");
  EXPECT_EQ(info->Version, 1.3f);
  EXPECT_EQ(info->StoreLink, "7");
  EXPECT_EQ(info->StoreURL, "") << "a missing field reads as empty";

  // Each pass overwrites the build number of a row that was accepted above, so the refusal can
  // only come from that one value.
  for (const Value& bad : {Value{std::string("1.2.3")}, Value{true}, Value{std::string()}}) {
    row.Set("02_BUILDNUMBER", bad);
    EXPECT_FALSE(UpdateInfo::FromRow(row)) << platform::mobile_backend::TextForm(bad);
  }
  row.fields.erase("02_BUILDNUMBER");
  EXPECT_FALSE(UpdateInfo::FromRow(row)) << "no build number";
}
