#pragma once

#include <functional>
#include <string>

#include "engine/game_object.h"

namespace assets {

// Builds one copy of an object template and returns its root (a root of the active scene).
using TemplateBuilder = std::function<engine::Ref<engine::GameObject>()>;

// Registers the template at `address`, replacing an earlier one. Templates are content:
// they stay registered across engine resets.
void RegisterTemplate(const std::string& address, TemplateBuilder build);
bool HasTemplate(const std::string& address);

// Makes a copy of the template at `address` now. An unknown address, or a builder that makes
// nothing, gives an empty handle and an error log.
engine::Ref<engine::GameObject> Instantiate(const std::string& address);

// Makes a copy of the template at `address` in a later frame and hands its root to
// `onComplete`. The whole tree exists before any of its Awake hooks runs. An unknown address,
// or a builder that makes nothing, completes with an empty handle and an error log.
void InstantiateAsync(const std::string& address, std::function<void(engine::Ref<engine::GameObject>)> onComplete);

}  // namespace assets
