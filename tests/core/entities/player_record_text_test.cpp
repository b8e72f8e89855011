/*
 * Pins the comma-separated text that player records are stored in, by writing a record with
 * ToString, building another from that text and comparing the two. Position alone tells the fields
 * apart, so the tests also cover short, long and unreadable lines and a name that holds a comma
 * itself. The smaller list records follow the same scheme with two fields.
 */
#include <gtest/gtest.h>

#include "core/entities/player_data_entity.h"
#include "core/entities/player_list_entities.h"

namespace {
// Fourteen fields; the treasure bonus time comes before the diary ad count, which is last.
constexpr const char* kDefaultRecord = "0,1,0,0,,,1,0.5,,0,False,False,0001/01/01 0:00:00,4";
}

TEST(PlayerRecordText, DefaultRecordHasItsExactLineAndParsesBack) {
  PlayerDataEntity record;
  EXPECT_FALSE(record.IsInited);
  EXPECT_EQ(record.ToString(), kDefaultRecord);
  PlayerDataEntity parsed(kDefaultRecord);
  EXPECT_TRUE(parsed.IsInited);
  EXPECT_EQ(parsed.ToString(), kDefaultRecord);
  EXPECT_FLOAT_EQ(parsed.Stamina, 1.0f);
  EXPECT_FLOAT_EQ(parsed.SEVolume, 0.5f);
  EXPECT_EQ(parsed.DiaryAdCount, 4);
  EXPECT_EQ(parsed.TreasureBonusGetTime, base::DateTime::MinValue());
}

TEST(PlayerRecordText, EveryFieldRoundTripsInItsFixedForm) {
  PlayerDataEntity record;
  record.Exp = 12;
  record.Stamina = 2.5f;
  record.Coin = 3;
  record.Diamond = 40;
  record.UserName = "たろう";
  record.LastLoginDate = "2026/12/31";
  // A value this small is written in exponent form, as 1E-05, and must be read back from it.
  record.BGMVolume = 0.00001f;
  record.SEVolume = 0.25f;
  record.ViewScenes = "Start/Home";
  record.ContinuousLoginCount = 5;
  record.IsAdBlock = true;
  record.IsAllUnlock = false;
  record.DiaryAdCount = 10;
  // The text has no place for the trailing 999, so the parsed time equals one built without it.
  record.TreasureBonusGetTime = base::DateTime(2026, 3, 5, 7, 8, 9, 999);
  const std::string text = record.ToString();
  EXPECT_EQ(text, "12,2.5,3,40,たろう,2026/12/31,1E-05,0.25,Start/Home,5,True,False,2026/03/05 7:08:09,10");
  PlayerDataEntity parsed(text);
  EXPECT_EQ(parsed.ToString(), text);
  EXPECT_EQ(parsed.TreasureBonusGetTime, base::DateTime(2026, 3, 5, 7, 8, 9));
}

TEST(PlayerRecordText, FieldsThatFailTakeTheirFailureValues) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Each text is parsed and written out again, so a failed field shows as the value it fell back
  // to. The name, date and scene texts cannot fail and come back as they were.
  const Case cases[] = {
      // 13 fields: no DiaryAdCount.
      {"3,2,1,0,a,,1,0.5,,0,True,True,0001/01/01 0:00:00", "3,2,1,0,a,,1,0.5,,0,True,True,0001/01/01 0:00:00,0"},
      // Junk everywhere: zero, false and the minimum date, but 1 for both volumes.
      {"x,y,z,w,n,d,v,s,h,c,maybe,no,never,many", "0,0,0,0,n,d,1,1,h,0,False,False,0001/01/01 0:00:00,0"},
      // Extra fields are ignored; blanks and letter case are accepted.
      {" 7 ,1.5,2,3,,,0.1,0.2,,1, true ,FALSE,2025/1/2 3:04:05,6,extra,more",
       "7,1.5,2,3,,,0.1,0.2,,1,True,False,2025/01/02 3:04:05,6"},
      // Overflow is a failure, not a wrapped value.
      {"99999999999,1,0,0,,,1,1,,0,False,False,,1", "0,1,0,0,,,1,1,,0,False,False,0001/01/01 0:00:00,1"},
      {"", "0,0,0,0,,,1,1,,0,False,False,0001/01/01 0:00:00,0"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlayerDataEntity(c.text).ToString(), c.expected) << c.text;
}

TEST(PlayerRecordText, CommaInTheNameNeverShiftsTheFields) {
  PlayerDataEntity record;
  record.UserName = "a,b";
  PlayerDataEntity parsed(record.ToString());
  // The comma comes back as a full-width comma, three bytes in UTF-8. The literal is split because
  // "b" is a hex digit and would otherwise be taken into the \x8C escape.
  EXPECT_EQ(parsed.UserName,
            "a\xEF\xBC\x8C"
            "b");
  EXPECT_FLOAT_EQ(parsed.SEVolume, 0.5f);
  EXPECT_EQ(parsed.DiaryAdCount, 4);
}

TEST(PlayerRecordText, ViewScenesListsEveryStoredName) {
  PlayerDataEntity record;
  // An empty text gives no names at all, not a list with one empty name.
  EXPECT_TRUE(record.GetTodayViewScene().empty());
  record.ViewScenes = "Home";
  EXPECT_EQ(record.GetTodayViewScene(), std::vector<std::string>{"Home"});
  record.ViewScenes = "Start/Home/Exam";
  EXPECT_EQ(record.GetTodayViewScene(), (std::vector<std::string>{"Start", "Home", "Exam"}));
}

TEST(PlayerListText, RecordsRoundTripAndMissingFieldsGiveZero) {
  PlayerUnlockItemEntity played;
  played.Id = 15;
  played.LastArrivedAt = 1767225600.1234;
  EXPECT_EQ(played.ToString(), "15,1767225600.1234");
  PlayerUnlockItemEntity back(played.ToString());
  EXPECT_EQ(back.Id, 15);
  EXPECT_DOUBLE_EQ(back.LastArrivedAt, 1767225600.1234);

  PlayerItemEntity item("3,9,ignored");
  EXPECT_EQ(item.ToString(), "3,9");
  EXPECT_EQ(PlayerItemEntity("4").ToString(), "4,0");
  // 1e400 is beyond the range of a double and counts as a failed field, hence zero.
  EXPECT_EQ(PlayerUnlockItemEntity("junk,1e400").ToString(), "0,0");
}
