/*
 * Gives world components their sort key and ties their registration with RenderWorld to being
 * enabled, with destruction unregistering them as well.
 */
#include "engine/render/world_drawable.h"

namespace engine {

SortKey WorldDrawable::GetSortKey() const {
    return {SortKey::World, SortingLayers::IndexOf(sortingLayerName), sortingOrder};
}

void WorldDrawable::OnEnable() { RenderWorld::Instance().Register(this); }
void WorldDrawable::OnDisable() { RenderWorld::Instance().Unregister(this); }
void WorldDrawable::OnDestroy() { RenderWorld::Instance().Unregister(this); }

}  // namespace engine
