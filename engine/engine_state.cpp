/*
 * Resets the engine's shared instances and static facilities one after another. The world is
 * cleared first, so routines, tweens or input state that its clearing may still touch are wiped by
 * the later steps.
 */
#include "engine/engine_state.h"

#include "engine/asset_catalogue.h"
#include "engine/audio/audio_mixer.h"
#include "engine/clock.h"
#include "engine/event_system.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/paths.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/world.h"

namespace engine {

void ResetEngineState() {
    World::Instance().Clear();
    RoutineScheduler::Instance().StopAll();
    Tweens::KillAll();
    SceneManager::Instance().Reset();
    EventSystem::Instance().Reset();
    Input::Reset();
    Time::Reset();
    Clock::Reset();
    // Points the catalogue back at the content directory, whatever root a session had set.
    AssetCatalogue::Instance().SetRoot(ContentDir());
    Localization::Instance().Reset();
    AudioMixer::Instance().Reset();
    RenderWorld::Instance().Clear();
    SpriteLibrary::Instance().Clear();
}

}  // namespace engine
