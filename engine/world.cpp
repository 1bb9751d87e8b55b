#include "engine/world.h"

#include <algorithm>
#include <functional>

#include "engine/log.h"

namespace engine {

World& World::Instance() {
    static World world;
    return world;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    ++contentVersion_;
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    GameObject& g = *objects_.back();
    g.sceneId_ = activeSceneId_;
    if (parent) {
        g.transform().SetParent(parent);
        g.sceneId_ = parent->gameObject().sceneId_;
    }
    return g;
}

void World::OnComponentAdded(Component& c) {
    ++contentVersion_;
    if (buildDepth_ > 0) {
        pendingAwake_.emplace_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) ActivateComponent(c);
}

void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    buildDepth_ = 0;
    // Awake (and OnEnable) in creation order; components added during this
    // flush join the end of the list.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i].Get();
        if (c && !c->pendingDestroy_ && c->gameObject().activeInHierarchy()) ActivateComponent(*c);
    }
    pendingAwake_.clear();
}

void World::ActivateComponent(Component& c) {
    if (c.pendingDestroy_ || c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have destroyed or deactivated the object (a later copy of a
        // persistent manager does).
        if (c.pendingDestroy_ || !c.gameObject().activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
    if (c.enabled_ && !c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.emplace_back(&c);
    }
}

void World::DeactivateComponent(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    RoutineScheduler::Instance().StopOwnedBy(&c);
}

void World::OnActiveChanged(GameObject& g, bool wasActive) {
    bool now = g.activeInHierarchy();
    if (now == wasActive) return;
    // The change reaches g and every descendant whose own flag is on.
    std::function<void(GameObject&, bool)> walk = [&](GameObject& o, bool isRoot) {
        if (!isRoot && !o.activeSelf_) return;
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.pendingDestroy_) continue;
            if (now) {
                if (buildDepth_ > 0 && !c.awoken_) continue;  // the build flush will do it
                ActivateComponent(c);
            } else if (c.awoken_) {
                DeactivateComponent(c);
            }
        }
        auto children = o.transform().children();
        for (Transform* t : children) walk(t->gameObject(), false);
    };
    walk(g, true);
}

void World::OnEnabledChanged(Component& c, bool wasActiveAndEnabled) {
    ++contentVersion_;
    bool now = c.isActiveAndEnabled();
    if (now == wasActiveAndEnabled) return;
    if (now) {
        if (buildDepth_ > 0 && !c.awoken_) return;
        ActivateComponent(c);
    } else if (c.awoken_) {
        DeactivateComponent(c);
    }
}

void World::RunStarts() {
    // Starts queued while running Starts (objects created in a Start) run too.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            int oa = a ? a->ExecutionOrder() : 0, ob = b ? b->ExecutionOrder() : 0;
            return oa < ob;
        });
        for (auto& r : batch) {
            Component* c = r.Get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;  // re-queued on enable
            c->started_ = true;
            ++contentVersion_;
            c->Start();
        }
    }
}

template <class Step>
void World::ForEachRunning(Step step) {
    // The running components in object and component order, found again only
    // after a change to the objects, their components, flags or tree. Objects
    // created during the walk wait for the next frame; nothing is freed
    // before the frame ends.
    if (runningVersion_ != contentVersion_ || runningTree_ != Transform::treeVersion()) {
        running_.clear();
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            if (o.pendingDestroy_ || !o.activeInHierarchy()) continue;
            for (size_t k = 0; k < o.components_.size(); ++k) {
                Component& c = *o.components_[k];
                if (c.started_ && c.enabled_ && !c.pendingDestroy_)
                    running_.push_back(
                        {&c, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(k)});
            }
        }
        runningVersion_ = contentVersion_;
        runningTree_ = Transform::treeVersion();
    }
    const size_t objectCount = objects_.size();
    const std::uint64_t compactions = compactions_;
    // Where the walk goes on from once a step changed the world: just after
    // the last place listed. Nothing is left when the whole list is walked.
    size_t fromObject = objectCount, fromIndex = 0;
    size_t afterObject = 0, afterIndex = 0;
    for (const Running& listed : running_) {
        // Objects are freed only between frames; should a step ever free some,
        // the rest of the list is not to be trusted.
        if (compactions_ != compactions) return;
        if (runningVersion_ != contentVersion_ || runningTree_ != Transform::treeVersion()) {
            fromObject = afterObject;
            fromIndex = afterIndex;
            break;
        }
        // A step may switch others off: every flag is asked again
        // (isActiveAndEnabled, inlined).
        Component& c = *listed.component;
        if (c.enabled_ && !c.pendingDestroy_ && !c.gameObject_->pendingDestroy_ &&
            c.gameObject_->activeInHierarchy())
            step(c);
        afterObject = listed.object;
        afterIndex = listed.index + 1;
    }
    // A step switched something on or changed the tree: the rest of the walk
    // asks each object as it comes, so what was switched on further on still
    // runs this frame.
    for (size_t i = fromObject; i < objectCount && i < objects_.size(); ++i, fromIndex = 0) {
        if (compactions_ != compactions) return;
        GameObject& g = *objects_[i];
        if (g.pendingDestroy_ || !g.activeInHierarchy()) continue;
        for (size_t k = fromIndex; k < g.components_.size(); ++k) {
            Component& c = *g.components_[k];
            if (c.started_ && c.isActiveAndEnabled()) step(c);
        }
    }
}

void World::RunUpdates() {
    ForEachRunning([](Component& c) { c.Update(); });
}

void World::RunLateUpdates() {
    ForEachRunning([](Component& c) { c.LateUpdate(); });
}

void World::RequestDestroy(GameObject& g) {
    if (g.pendingDestroy_) return;
    ++contentVersion_;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.pendingDestroy_ = true;
        for (Transform* t : o.transform().children()) mark(t->gameObject());
    };
    mark(g);
    destroyQueue_.emplace_back(&g);
}

void World::RequestDestroy(Component& c) {
    if (c.pendingDestroy_) return;
    ++contentVersion_;
    componentDestroyQueue_.emplace_back(&c);
    // Leaves lookups at once; OnDisable/OnDestroy run at the end of the frame.
    c.pendingDestroy_ = true;
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    RoutineScheduler::Instance().StopOwnedBy(&c);
    c.destroyed_ = true;
    if (c.awoken_) c.OnDestroy();
    c.MarkDead();
}

void World::DestroyNow(GameObject& g) {
    // Children first, as they go down with the parent.
    auto children = g.transform().children();
    for (Transform* t : children) DestroyNow(t->gameObject());
    g.pendingDestroy_ = true;
    ++contentVersion_;
    for (size_t k = 0; k < g.components_.size(); ++k) DestroyComponentNow(*g.components_[k]);
    g.MarkDead();
    needsCompact_ = true;
}

void World::FlushDestroyed() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c) continue;
            GameObject& owner = c->gameObject();
            DestroyComponentNow(*c);
            auto& list = owner.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs)
            if (GameObject* g = r.Get()) DestroyNow(*g);
        Compact();
    }
}

void World::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    ++contentVersion_;
    ++compactions_;
    // Unlink the dead from the living first, then free them.
    for (auto& o : objects_) {
        if (o->IsAlive()) continue;
        o->transform().SetParent(nullptr);
    }
    std::vector<std::unique_ptr<GameObject>> dead;
    auto it = std::stable_partition(objects_.begin(), objects_.end(), [](auto& o) { return o->IsAlive(); });
    std::move(it, objects_.end(), std::back_inserter(dead));
    objects_.erase(it, objects_.end());
    dead.clear();
}

void World::UnloadSceneObjects() {
    for (auto& o : objects_) {
        if (!o->IsAlive() || o->IsPersistent()) continue;
        if (o->transform().parent() == nullptr) DestroyNow(*o);
    }
    // Non-persistent children of persistent parents go too.
    for (auto& o : objects_)
        if (o->IsAlive() && !o->IsPersistent()) DestroyNow(*o);
    Compact();
}

void World::Clear() {
    for (auto& o : objects_)
        if (o->IsAlive() && o->transform().parent() == nullptr) DestroyNow(*o);
    for (auto& o : objects_)
        if (o->IsAlive()) DestroyNow(*o);
    needsCompact_ = true;
    Compact();
    pendingAwake_.clear();
    pendingStart_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    buildDepth_ = 0;
}

void World::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& g = *objects_[i];
        if (g.pendingDestroy_ || !g.activeInHierarchy()) continue;
        for (size_t k = 0; k < g.components_.size(); ++k)
            if (g.components_[k]->isActiveAndEnabled()) g.components_[k]->OnApplicationPause(paused);
    }
}

void World::SendApplicationQuit() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& g = *objects_[i];
        for (size_t k = 0; k < g.components_.size(); ++k)
            if (g.components_[k]->awoken_ && !g.components_[k]->destroyed_)
                g.components_[k]->OnApplicationQuit();
    }
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (!o->pendingDestroy_ && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->pendingDestroy_ && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

GameObject* World::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->pendingDestroy_ && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

}  // namespace engine
