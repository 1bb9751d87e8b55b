#pragma once
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

// Small helpers for building world objects of the board in code: each makes
// one child object with its renderer.
namespace world_builder {

engine::SpriteRenderer& MakeSprite(engine::Transform& parent, const std::string& name, const std::string& sprite,
                                   engine::Vec2 size, engine::Vec3 position, const char* layer, int order);
engine::TextRenderer& MakeLabel(engine::Transform& parent, const std::string& name, float fontSize,
                                engine::Vec3 position, engine::Color color, const char* layer, int order,
                                bool bold);

}  // namespace world_builder
