/*
 * Appends one "tag:hook" entry per engine hook to a journal that the creator passes in, so several
 * recorders on one journal show the order of hooks across components.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"

// A component that writes each hook it receives into a shared journal.
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

 private:
  // With the tag "a", Awake leaves "a:Awake".
  void Note(const std::string& hook) { journal_->push_back(tag_ + ":" + hook); }
  // Not owned: the vector must outlive this component, as OnDestroy still writes to it.
  std::vector<std::string>* journal_;
  std::string tag_;
};
