/*
 * Points SceneService's present hook at PresentSceneChange; install it before scene changes.
 */
#include "frame/frame_hooks.h"

#include "core/services/scene_service.h"
#include "frame/scene/scene_presenter.h"

void InstallFrameHooks() { SceneService::PresentHook = PresentSceneChange; }
