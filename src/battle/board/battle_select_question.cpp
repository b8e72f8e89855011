/*
 * Runs the word-ordering board for one question after another. Init clears the previous question,
 * then SetWard queues the shuffled words and a chain of coroutines makes their tiles one at a
 * time, while SetFlame adds answer frames one by one as the drag manager reports them filled. Once
 * there is a filled frame for every word the answer button opens, and CheckWard compares the
 * frames with the sentence and reports through `verdict`. Tiles and frames are shared with the
 * drag manager through its AllObjects, AllPanels and IdManager lists.
 */
#include "battle/board/battle_select_question.h"

#include <algorithm>
#include <utility>

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "engine/random.h"
#include "engine/ui/rect_transform.h"

namespace {

// `main` is static and would outlast the scene, so the global reset empties it.
const base::GlobalReset kReset{base::ResetPhase::State, [] { BattleSelectQuestion::main = {}; }};

}  // namespace

void BattleSelectQuestion::Awake() { main = engine::RefTo(this); }

// Hooks are assigned, not added, so calling this for each question leaves one set in place. Those
// that need the board hold a Ref and test it; setSize works only on the panel it is given.
void BattleSelectQuestion::HookBoard() {
  if (!_ddManager) return;
  auto self = engine::RefTo(this);
  _ddManager->hooks.allFilled = [self] {
    if (self) self->SetFlame();
  };
  _ddManager->hooks.origin = [self] { return self ? self->_nextFlamePosition : ui::Vec2{}; };
  _ddManager->hooks.setSize = [](PanelSettings& panel, float width) {
    if (auto frame = panel.GetComponent<BattleSelectFlame>()) frame->SetSize(width);
  };
}

void BattleSelectQuestion::SetAnswerInteractable(bool interactable) {
  if (_answerBtn) _answerBtn->interactable = interactable;
}

// Starts a new question. SetWard must run before SetFlame, which compares the number of frames
// with the word count set there. Tile numbers are not restarted, so ids keep rising across
// questions, while frame numbers begin at 1 again.
void BattleSelectQuestion::Init(std::vector<std::string> _wList) {
  SetAnswerInteractable(false);
  _nextPanelIdNumber = 1;
  // The previous question's tiles still to be made are dropped with it.
  StopCoroutine(creation_);
  creation_ = 0;
  // A stopped routine never reaches its own reset of this flag, and with the flag left set
  // CreateWard would refuse to make any tile.
  _IsCreate = false;
  _createWardList.clear();
  for (const auto& tile : _wardList)
    if (tile) engine::Destroy(tile->Owner());
  for (const auto& frame : _flameList)
    if (frame) engine::Destroy(frame->Owner());
  _trueWardList.clear();
  _wardList.clear();
  _flameList.clear();
  if (_ddManager) _ddManager->ClearBoard();
  HookBoard();
  _nextCreateFlameSize = kNewFrameWidth;
  _nextCreatePosition = _createFirstNodePosition;
  _nextFlamePosition = _createFirstFlamePosition;
  SetWard(std::move(_wList));
  SetFlame();
}

void BattleSelectQuestion::SetWard(std::vector<std::string> words) {
  _trueWardList = std::move(words);
  _targetWardCount = static_cast<int>(_trueWardList.size());
  // Only the creation queue is shuffled; _trueWardList keeps the sentence order that CheckWard
  // compares against.
  for (auto& word : engine::Guid::ShuffleByNewGuids(_trueWardList)) _createWardList.push_back(std::move(word));
  CreateWard();
}

// Makes the tile for the front word unless one is in the making. CreateRoutine calls this again
// when it finishes, which walks through the queue until it is empty.
void BattleSelectQuestion::CreateWard() {
  if (_IsCreate || _createWardList.empty()) return;
  _IsCreate = true;
  creation_ = StartCoroutine(CreateRoutine(_createWardList.front()));
}

// Takes the word by value because the routine goes on over several frames, beyond the call that
// started it.
engine::Routine BattleSelectQuestion::CreateRoutine(std::string word) {
  auto object = _createNode ? _createNode(_targetCreateFlame) : engine::Ref<engine::GameObject>();
  auto tile = object ? object->GetComponent<BattleSelectWardContent>() : engine::Ref<BattleSelectWardContent>();
  auto settings = object ? object->GetComponent<ObjectSettings>() : engine::Ref<ObjectSettings>();
  if (!tile || !settings) {
    base::log::Error("The word tile template lacks its components");
    co_return;
  }
  const int number = _nextObjIdNumber;
  object->SetName(_objectUniqueId + std::to_string(number));
  _wardList.push_back(tile);
  tile->UpdateText(word);
  // Until it is placed it waits beside the last tile, so it covers none the player may take.
  auto rect = ui::RectOf(object);
  rect->anchoredPosition = {_nextCreatePosition.x + rect->Size().x / 2, _nextCreatePosition.y};
  // TileWidthFit sets the width in its Update, so the routine has to let frames pass before it
  // measures.
  co_await engine::NextFrame();
  co_await engine::NextFrame();  // the width follows the new text

  const float w2 = rect->Size().x / 2;
  // Between tiles _nextCreatePosition.x is the right edge of the last one. With tiles 100 wide the
  // first is centred at -138 and ends at -88; the next three end at 12, 112 and 212. A fifth would
  // end at 312, past 215, so it keeps this row-start x and moves down 60.
  ui::Vec2 at{w2 + kTileRowLeft, _nextCreatePosition.y};
  if (number == 1) {
    _nextCreatePosition.x = at.x;
  } else {
    if (_nextCreatePosition.x + 2 * w2 > kTileRowRight)
      at.y -= kTileRowStep;
    else
      at.x = _nextCreatePosition.x + w2;
    _nextCreatePosition = at;
  }
  rect->anchoredPosition = at;
  co_await engine::NextFrame();

  // Turns the centre back into the right edge, where the next tile begins.
  _nextCreatePosition.x += w2;
  settings->Id = _objectUniqueId + std::to_string(number);
  if (_ddManager) {
    // The tile joins the manager's list only now, when its width and place are settled.
    _ddManager->AllObjects.push_back(settings);
    _ddManager->Init();
  }
  tile->ddmanager = _ddManager;
  tile->objset = settings;
  _nextObjIdNumber += 1;
  _createWardList.erase(_createWardList.begin());
  // Has to be cleared before CreateWard, which otherwise returns at once and ends the chain.
  _IsCreate = false;
  CreateWard();
}

// Adds the next empty frame, or opens the answer button if there are already as many frames as
// words. With three words, Init makes the first frame, the next two reports of a filled board add
// one each, and the third opens the button.
void BattleSelectQuestion::SetFlame() {
  if (!_ddManager) return;
  if (static_cast<int>(_ddManager->AllPanels.size()) >= _targetWardCount) {
    SetAnswerInteractable(true);
    return;
  }
  SetAnswerInteractable(false);
  auto object = _createFlame ? _createFlame(_targetCreateFlame) : engine::Ref<engine::GameObject>();
  auto frame = object ? object->GetComponent<BattleSelectFlame>() : engine::Ref<BattleSelectFlame>();
  auto panel = object ? object->GetComponent<PanelSettings>() : engine::Ref<PanelSettings>();
  if (!frame || !panel) {
    base::log::Error("The answer frame template lacks its components");
    return;
  }
  _flameList.push_back(frame);
  _nextCreateFlameSize = std::max(_nextCreateFlameSize, kSmallestFrameWidth);
  frame->SetSize(_nextCreateFlameSize);
  if (_nextPanelIdNumber == 1) ui::RectOf(object)->anchoredPosition = kFirstFramePosition;
  panel->Id = _panelUniqueId + std::to_string(_nextPanelIdNumber);
  object->SetName(panel->Id);
  _nextPanelIdNumber += 1;
  _ddManager->AllPanels.push_back(panel);
  // One empty entry per frame keeps IdManager[n] in step with AllPanels[n]; an empty id means no
  // tile lies there.
  _ddManager->IdManager.emplace_back();
}

// Compares by text, not by tile id, so two tiles with the same word may change places. Every
// mismatch is logged with its position counted from 1, and the verdict is given once at the end.
void BattleSelectQuestion::CheckWard() {
  base::log::Info("truewardList:" + std::to_string(_trueWardList.size()));
  const size_t panels = _ddManager ? _ddManager->AllPanels.size() : 0;
  base::log::Info("allpanels:" + std::to_string(panels));
  bool right = true;
  auto wrong = [&](size_t n, const std::string& found) {
    base::log::Info(std::to_string(n + 1) + "節目が間違っています:" + _trueWardList[n] + ":" + found);
    right = false;
  };
  for (size_t n = 0; n < _trueWardList.size(); ++n) {
    // A word without a frame counts as an empty slot, and so as wrong.
    const std::string slot = _ddManager && n < _ddManager->IdManager.size() ? _ddManager->IdManager[n] : "";
    const auto tiles = slot.empty() ? std::vector<engine::Ref<ObjectSettings>>() : _ddManager->ObjectsWithId(slot);
    // A frame without a tile never holds the right word.
    if (tiles.empty()) wrong(n, "");
    for (const auto& tile : tiles) {
      auto content = tile->GetComponent<BattleSelectWardContent>();
      const std::string found = content ? content->_targetStr : "";
      if (found != _trueWardList[n]) wrong(n, found);
    }
  }
  if (verdict) verdict(right);
}
