/*
 * Provides the templates from which battle combatants and their status and intent icons are made.
 * Player and enemy come from one shared builder, which creates the figure, health bar, floating
 * numbers, emitters and icon rows and stores them in the component's fields. The two public
 * combatant templates differ in the component, size, facing, intent height and tag they supply.
 * The icon templates are stored in each combatant, and both icon rows start empty.
 */
#include "scenes/combatant_templates.h"

#include <string>

#include "battle/enemy.h"
#include "battle/floating_text.h"
#include "battle/health_bar.h"
#include "battle/horizontal_layout_manager.h"
#include "battle/player.h"
#include "battle/skill.h"
#include "core/style.h"
#include "engine/animator.h"
#include "engine/collider2d.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "overlays/block_tooltip.h"
#include "overlays/long_click_detector.h"
#include "overlays/object_tooltip.h"
#include "scenes/world_builder.h"

namespace combatant_templates {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::TextRenderer;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

// Only the figure and its shadow are drawn on this layer. Bars, icons and numbers go to
// kForeground, so a neighbour's body can't cover them.
constexpr const char* kCharacters = "Characters";
constexpr const char* kForeground = "Foreground";

SpriteRenderer& Sprite(Transform& parent, const std::string& name, const std::string& sprite,
                       Vec2 size, Vec3 position, const char* layer, int order) {
    return world_builder::MakeSprite(parent, name, sprite, size, position, layer, order);
}

// Numbers and labels of combatants stand in front of everything else.
TextRenderer& Label(Transform& parent, const std::string& name, float fontSize, Vec3 position,
                    engine::Color color, int order, bool bold = true) {
    return world_builder::MakeLabel(parent, name, fontSize, position, color, kForeground, order,
                                    bold);
}

// The lambda keeps the name as a bare pointer, so the text must outlive the template. Both callers
// pass string literals, which last for the whole program.
engine::Template Icon(const char* name, float size) {
    return [name, size](Transform* parent) -> GameObject& {
        auto& root = GameObject::Create(name, parent);
        auto& skill = root.AddComponent<Skill>();
        // The orders 2, 3 and 4 stack picture, backdrop and count. The offsets are fractions of
        // the size, so the count stays in the lower right corner: for size 0.8 it sits at (0.304,
        // -0.24).
        skill.icon = &Sprite(root.transform(), "Icon", "", {size, size}, {0, 0, 0}, kForeground, 2);
        auto& shadow =
            Sprite(root.transform(), "CountBackdrop", "particle", {size * 0.7f, size * 0.7f},
                   {size * 0.38f, -size * 0.3f, 0}, kForeground, 3);
        shadow.color = style::kShadow;
        skill.shadow = &shadow.gameObject();
        skill.countTxt = &Label(root.transform(), "Count", size * 0.48f,
                                {size * 0.38f, -size * 0.3f, 0}, style::kText, 4);
        // The collider has the same size as the picture, so the whole icon responds and not only
        // the count.
        root.AddComponent<engine::Collider2D>().size = {size, size};
        root.AddComponent<ObjectTooltip>();
        return root;
    };
}

// Sets what the two effects share, namely the sprite and a lifetime of 0.7. Particle sizes keep
// the emitter's defaults unless the caller changes them afterwards.
engine::ParticleEmitter& Emitter(Transform& parent, const std::string& name, Vec3 position,
                                 int burst, engine::Color start, engine::Color end, float speed,
                                 float gravity) {
    auto& g = GameObject::Create(name, &parent);
    g.transform().SetLocalPosition(position);
    auto& e = g.AddComponent<engine::ParticleEmitter>();
    e.burstCount = burst;
    e.startColor = start;
    e.endColor = end;
    e.speed = speed;
    e.gravity = gravity;
    e.lifetime = 0.7f;
    e.spriteName = "particle";
    return e;
}

// Parts every combatant shares; `bodySize` is the drawn size of the figure.
template <class Kind>
GameObject& Combatant(Transform* parent, const char* name, Vec2 bodySize, float facing,
                      float intentRowY) {
    // Kind must offer every field filled in here, such as shadowObj, avatar, healthBar and the two
    // layout managers. A combatant type lacking one fails to compile.
    auto& root = GameObject::Create(name, parent);
    auto& c = root.AddComponent<Kind>();
    // Held by a finger, the combatant's statuses and intents in the info panel.
    root.AddComponent<LongClickDetector>();
    Transform& t = root.transform();

    auto& shadow = Sprite(t, "Shadow", "particle", {2.4f, 0.6f}, {0, 0.05f, 0}, kCharacters, 0);
    shadow.color = style::kShadow;
    c.shadowObj = &shadow.gameObject();

    // The figure stands on the object's origin, so scaling keeps its feet there.
    auto& avatar = Sprite(t, "Avatar", "", bodySize, {0, 0, 0}, kCharacters, 1);
    // The pivot is the bottom centre of the picture. With a centred pivot, scaling the avatar
    // would push its feet below the ground.
    avatar.pivot = Vec2{0.5f, 0};
    c.avatar = &avatar;
    // Animator and collider are on the avatar and not on the root, so scaling the figure also
    // scales the area that can be hit, while the health bar keeps its size.
    auto& animator = avatar.gameObject().AddComponent<engine::Animator>();
    animator.facing = facing;
    c.animator = &animator;
    auto& body = avatar.gameObject().AddComponent<engine::Collider2D>();
    body.size = bodySize;
    // The collider is centred on its offset, so half the height lifts it to cover the figure: a
    // body 2.6 high gets a centre at 1.3 and reaches from 0 to 2.6.
    body.offset = {0, bodySize.y / 2};

    // Health bar under the feet: back, fill scaled from its left end, numbers.
    auto& barObj = GameObject::Create("HealthBar", &t);
    barObj.transform().SetLocalPosition({0, -0.45f, 0});
    auto& bar = barObj.AddComponent<HealthBar>();
    c.healthBar = &bar;
    constexpr float kBarW = 2.4f, kBarH = 0.36f;
    // The back is 0.08 larger in each direction and shows as a rim of 0.04 around the fill. Within
    // the layer the orders rise from back 0 and fill 1 through health text 5, block badge 6 and
    // its number 7 to the floating numbers at 9.
    Sprite(barObj.transform(), "Back", "bar_back", {kBarW + 0.08f, kBarH + 0.08f}, {0, 0, 0},
           kForeground, 0);
    // This empty object sits at the bar's left end, and the sprite is shifted right by half the
    // bar's width. Scaling its x to 0.5 makes the fill span -1.2 to 0, so it shrinks towards the
    // left and not to the middle.
    auto& scaler = GameObject::Create("Fill", &barObj.transform());
    scaler.transform().SetLocalPosition({-kBarW / 2, 0, 0});
    auto& fill = Sprite(scaler.transform(), "FillSprite", "bar_fill_life", {kBarW, kBarH},
                        {kBarW / 2, 0, 0}, kForeground, 1);
    // The bar gets both objects for different jobs: the scaler to change the length, the sprite's
    // renderer to swap the picture among the three fills.
    bar.healthBar = &scaler;
    bar.fillRenderer = &fill;
    bar.greenFill = "bar_fill_life";
    bar.redFill = "bar_fill_health";
    bar.blueFill = "bar_fill_block";
    bar.healthText = &Label(barObj.transform(), "HealthText", 0.36f, {0, 0, 0}, style::kText, 5);
    // On the bar's own left end, so it reads as this member's and not the
    // neighbour's; a dark number, as the shield is pale.
    auto& badge = Sprite(barObj.transform(), "Block", "skill_block", {0.85f, 0.85f},
                         {-kBarW / 2, 0, 0}, kForeground, 6);
    bar.blockObj = &badge.gameObject();
    bar.blockText = &Label(badge.transform(), "BlockText", 0.42f, {0, 0, 0}, style::kTextDark, 7);
    badge.gameObject().AddComponent<engine::Collider2D>().size = {0.85f, 0.85f};
    // The tooltip sits on the badge while the block value belongs to the bar one level up, so it
    // is handed a pointer to that bar.
    badge.gameObject().AddComponent<BlockTooltip>().healthBar = &bar;
    // Starts hidden, as a new combatant has no block to show.
    badge.gameObject().SetActive(false);
    bar.fxBloodSplash = &Emitter(t, "BloodSplash", {0, bodySize.y * 0.55f, 0}, 18, style::kHealth,
                                 {0.5f, 0, 0, 0}, 3.5f, 6);

    // Numbers start 0.4 above the head, at 3.0 for a body 2.6 high and 4.4 for one of 4.0. The two
    // sideways offsets set damage and block 0.8 apart, so they can appear together.
    auto number = [&](const char* n, float dx) -> FloatingText& {
        auto& label = Label(t, n, 0.7f, {dx, bodySize.y + 0.4f, 0}, style::kDamageText, 9);
        return label.gameObject().AddComponent<FloatingText>();
    };
    bar.floatingText = &number("DamageNumber", 0.3f);
    bar.floatingTextBlock = &number("BlockNumber", -0.5f);

    c.fxApplySkill = &Emitter(t, "ApplySkillFx", {0, bodySize.y * 0.5f, 0}, 12, {1, 1, 1, 1},
                              {1, 1, 1, 0}, 1.5f, -1);
    // These particles shrink as they fade, from 0.45 to 0.2.
    c.fxApplySkill->startSize = 0.45f;
    c.fxApplySkill->endSize = 0.2f;

    auto& intents = GameObject::Create("Intents", &t);
    intents.transform().SetLocalPosition({0, intentRowY, 0});
    c.intentLayoutManager = &intents.AddComponent<HorizontalLayoutManager>();
    // Spacing is 0.1 more than the intent icon's size of 0.95; the status row below keeps the same
    // margin with 0.9 for icons of 0.8. Change size and spacing together.
    c.intentLayoutManager->spacing = 1.05f;
    auto& statuses = GameObject::Create("Statuses", &t);
    statuses.transform().SetLocalPosition({0, -1.15f, 0});
    c.statusEffectLayoutManager = &statuses.AddComponent<HorizontalLayoutManager>();
    c.statusEffectLayoutManager->spacing = 0.9f;
    // Only the templates are stored here; no icon is created until one is instantiated from them.
    c.skillObj = StatusIcon();
    c.intentObj = IntentIcon();
    return root;
}

}  // namespace

engine::Template StatusIcon() {
    return Icon("StatusIcon", 0.8f);
}
engine::Template IntentIcon() {
    return Icon("IntentIcon", 0.95f);
}

engine::Template PlayerTemplate() {
    return [](Transform* parent) -> GameObject& {
        // The player's figure faces with 1 and has its intent row at 3.3, above the head at 2.6.
        auto& g = Combatant<Player>(parent, "Player", {2.6f, 2.6f}, 1, 3.3f);
        g.SetTag("Player");  // the swap drag picks members by it
        return g;
    };
}

engine::Template EnemyTemplate() {
    // Enemy.Init scales the body by level (0.5 to 0.7) and sets the intent row.
    return [](Transform* parent) -> GameObject& {
        auto& g = Combatant<Enemy>(parent, "Enemy", {4.0f, 4.0f}, -1, 2.5f);
        // The picture itself is mirrored in addition to the animator's facing of -1. GetComponent
        // finds the Enemy because Combatant has just added it to this object.
        g.GetComponent<Enemy>()->avatar->flipX = true;
        g.SetTag("Enemy");
        return g;
    };
}

}  // namespace combatant_templates
