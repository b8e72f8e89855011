/*
 * Draws a battle's questions from the exam list, writes them as comma-separated texts, and checks
 * such texts when they are read back. Draw fills one slot for each entry of kKinds from the pool
 * that fits the kind, without using an id twice. ParseIds and ParseKinds accept a text whole or
 * not at all, so callers never handle a partial set.
 */
#include "battle_net/question_set.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "base/log/log.h"
#include "engine/random.h"

namespace question_set {
namespace {

constexpr const char* kMark = "●";

std::vector<int> IdsWhere(const GameMaster& master, bool (*keep)(const ExamEntity&)) {
  std::vector<int> ids;
  for (const auto& row : master.ExamList)
    if (keep(row)) ids.push_back(row.Id);
  return ids;
}

std::vector<int> ChoiceIds(const GameMaster& master) {
  return IdsWhere(master, [](const ExamEntity& row) { return row.Id >= 1 && row.Id <= kMaxChoiceId; });
}
// A row counts only when its cell is exactly the mark. Marks are tested apart from the id, so one
// row can be in several pools.
std::vector<int> TypingIds(const GameMaster& master) {
  return IdsWhere(master, [](const ExamEntity& row) { return row.Pickup == kMark; });
}
std::vector<int> OrderingIds(const GameMaster& master) {
  return IdsWhere(master, [](const ExamEntity& row) { return row.BlockPickup == kMark; });
}

// An empty pool has no valid index to draw, hence the test before Range.
std::optional<int> PickFrom(const std::vector<int>& pool) {
  if (pool.empty()) return std::nullopt;
  return pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

std::vector<int> Unused(const std::vector<int>& pool, const std::set<int>& used) {
  std::vector<int> left;
  for (int id : pool)
    if (!used.count(id)) left.push_back(id);
  return left;
}

// The first pick stands if it is free. Otherwise the draw is repeated among the free ids up to 9,
// and only when those are gone among all free ones: with 4 and 12 used, a first pick of 12 is
// replaced by one of 1 to 9 except 4. Null means the pool has no free id.
std::optional<int> DrawChoice(const std::vector<int>& pool, const std::set<int>& used) {
  auto id = PickFrom(pool);
  if (!id || !used.count(*id)) return id;
  std::vector<int> small;
  for (int candidate : Unused(pool, used))
    if (candidate <= 9) small.push_back(candidate);
  if (!small.empty()) return PickFrom(small);
  return PickFrom(Unused(pool, used));
}

// The second draw keeps the odds even: with 5 ids and 2 used, each free one has 1/5 + 2/5 × 1/3 =
// 1/3.
std::optional<int> DrawMarked(const std::vector<int>& pool, const std::set<int>& used) {
  auto id = PickFrom(pool);
  if (!id || !used.count(*id)) return id;
  return PickFrom(Unused(pool, used));
}

std::optional<std::vector<int>> ParseList(std::string_view text) {
  std::vector<int> values;
  std::size_t start = 0;
  // Start may equal the size so that an empty last piece is still seen: "3,7," has size 4, and the
  // pass at start 4 finds nothing and rejects the text. An empty text fails the same way.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    const auto piece = text.substr(start, end - start);
    int value = 0;
    const auto [rest, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The number must fill the piece, so "12x" and "12 " are rejected, as are values too large for
    // int. A negative number passes here; the callers check ranges.
    if (piece.empty() || error != std::errc() || rest != piece.data() + piece.size()) return std::nullopt;
    values.push_back(value);
    // Stops a long text at the first value too many.
    if (values.size() > kSlots) return std::nullopt;
    start = end + 1;
  }
  if (values.size() != kSlots) return std::nullopt;
  return values;
}

std::string Join(const std::vector<int>& values) {
  std::string text;
  for (int value : values) {
    if (!text.empty()) text += ",";
    text += std::to_string(value);
  }
  return text;
}

}  // namespace

std::optional<Drawn> Draw(const GameMaster& master) {
  const auto choice = ChoiceIds(master);
  const auto typing = TypingIds(master);
  const auto ordering = OrderingIds(master);
  // Shared by all kinds, because a row in two pools could otherwise be drawn twice.
  std::set<int> used;
  std::vector<int> ids;
  std::vector<int> kinds;
  for (QuestionKind kind : kKinds) {
    kinds.push_back(static_cast<int>(kind));
    std::optional<int> id;
    if (kind == QuestionKind::Typing) {
      base::log::Info("pickup問題" + std::to_string(typing.size()));
      id = DrawMarked(typing, used);
    } else if (kind == QuestionKind::Ordering) {
      base::log::Info("並び替え問題" + std::to_string(ordering.size()));
      id = DrawMarked(ordering, used);
    } else {
      id = DrawChoice(choice, used);
    }
    // One slot that cannot be filled gives up the whole set, so the ids and kinds stay equally
    // long and entry i of both belongs to the same slot.
    if (!id) {
      base::log::Error("バトルの問題が足りません: 種類" + std::to_string(static_cast<int>(kind)) +
                       "の問題を選べません");
      return std::nullopt;
    }
    used.insert(*id);
    ids.push_back(*id);
  }
  Drawn drawn{Join(ids), Join(kinds)};
  base::log::Info("typeV:" + drawn.kinds);
  base::log::Info("setV:" + drawn.ids);
  return drawn;
}

// Looks at the two marked pools only; a shortage in the choice pool shows up in Draw.
bool CheckMarkedRows(const GameMaster& master) {
  const auto typing = TypingIds(master).size();
  const auto ordering = OrderingIds(master).size();
  if (typing >= kTypingSlots && ordering >= kOrderingSlots) return true;
  base::log::Error("バトルの問題が足りません: Pickup " + std::to_string(typing) + "件 (" +
                   std::to_string(kTypingSlots) + "件必要), BlockPickup " + std::to_string(ordering) + "件 (" +
                   std::to_string(kOrderingSlots) + "件必要)");
  return false;
}

std::optional<std::vector<int>> ParseIds(std::string_view text, const GameMaster& master) {
  auto ids = ParseList(text);
  if (!ids) return std::nullopt;
  for (int id : *ids) {
    // The id must be in this client's own exam list, or there would be no row to show for it.
    const bool known = std::any_of(master.ExamList.begin(), master.ExamList.end(),
                                   [id](const ExamEntity& row) { return row.Id == id; });
    if (!known) return std::nullopt;
  }
  return ids;
}

std::optional<std::vector<QuestionKind>> ParseKinds(std::string_view text) {
  const auto values = ParseList(text);
  if (!values) return std::nullopt;
  std::vector<QuestionKind> kinds;
  for (int value : *values) {
    // Checked before the cast, and relies on the enum running without gaps from 0 to 4: 3 becomes
    // Ordering, while a single 5 rejects the set. A kind added after Listening needs this bound
    // moved.
    if (value < static_cast<int>(QuestionKind::ChooseEnglish) || value > static_cast<int>(QuestionKind::Listening))
      return std::nullopt;
    kinds.push_back(static_cast<QuestionKind>(value));
  }
  return kinds;
}

}  // namespace question_set
