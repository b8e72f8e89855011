#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/entities/bot_entity.h"
#include "core/entities/exam_entity.h"
#include "core/entities/gacha_detail_entity.h"
#include "core/entities/gacha_entity.h"
#include "core/entities/item_entitiy.h"
#include "core/entities/question_entity.h"
#include "core/entities/rank_exp_entity.h"

// The master-data asset: the game's read-only content tables, each in id order.
struct GameMaster {
  std::vector<RankExpEntity> RankExpList;
  std::vector<QuestionEntity> QuestionList;
  std::vector<ExamEntity> ExamList;
  std::vector<GachaEntity> GachaList;
  std::vector<GachaDetailEntity> GachaDetailList;
  std::vector<ItemEntitiy> ItemList;
  std::vector<BotEntity> BotList;

  // Reads the asset from a JSON object whose keys are the list names and whose rows are
  // objects keyed by field name. A missing list is empty, a missing field keeps its default.
  // On malformed text or a field of the wrong type, returns nullopt and, when `error` is
  // given, stores a message naming the list, the row index and the field.
  static std::optional<GameMaster> FromJson(std::string_view text, std::string* error);
};
