/*
 * Hands out scene objects and takes them back, keeping the idle ones in one queue per name.
 * GetObject takes from the front and File adds to the back, so the longest idle object is reused
 * first. The node's name is the only link to its queue, so an object renamed while in use is filed
 * elsewhere or refused.
 */
#include "ui/ObjectPool.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "ui/UiState.h"

ObjectPool* ObjectPool::me() { return UiState::Current().objectPool; }

void ObjectPool::Awake() {
    UiState::Current().objectPool = this;
    pools.clear();
}

void ObjectPool::OnDestroy() {
    // A newer pool may have taken the slot in its own Awake, and then it must stay there.
    if (auto& current = UiState::Current().objectPool; current == this) current = nullptr;
}

engine::Node* ObjectPool::GetObject(const std::shared_ptr<const engine::Template>& prefab, engine::Vec3 position,
                                    float rotation, engine::Node* parent) {
    if (!prefab) {
        engine::Log::Error("ObjectPool: GetObject without a template");
        return nullptr;
    }
    // Indexing creates the queue even when nothing is idle, and PutObject relies on that: it
    // refuses names that have no queue yet.
    auto& queue = pools[prefab->Name()];
    while (!queue.empty()) {
        engine::NodeRef ref = queue.front();
        queue.pop_front();
        engine::Node* object = ref.Get();
        if (!object || object->IsDestroying()) continue;  // destroyed while idle: not reusable
        object->SetActive(true);
        object->SetPosition(position);
        object->SetRotation(rotation);
        return object;
    }
    engine::Node* object = prefab->Instantiate(parent ? parent : nullptr, position, rotation);
    // File and PutObject look the queue up by the node's name, so a new copy must carry the
    // template's name to find its way back.
    if (object) object->SetName(prefab->Name());
    return object;
}

void ObjectPool::PutObject(engine::Node* object, float delay) {
    if (!object) return;
    auto it = pools.find(object->Name());
    if (it == pools.end()) {
        engine::Log::Error("ObjectPool: PutObject \"{}\": no pool of that name", object->Name());
        return;
    }
    // Compared now, as asked: returns pending together can overfill the queue.
    bool keep = static_cast<long long>(it->second.size()) < maxCount_;
    if (!IsActiveAndEnabled()) {
        File(object, keep);  // no routines without an active pool: file it at once
        return;
    }
    StartRoutine(PutLater(object->Ref(), delay, keep));
}

// Holds a reference instead of a pointer because the object may be destroyed during the wait; Get
// then yields null and nothing is filed.
engine::Routine ObjectPool::PutLater(engine::NodeRef object, float delay, bool keep) {
    co_await engine::WaitForSeconds{delay};
    if (engine::Node* n = object.Get()) File(n, keep);
}

void ObjectPool::File(engine::Node* object, bool keep) {
    if (!keep) {
        object->Destroy();
        return;
    }
    object->SetActive(false);
    pools[object->Name()].push_back(object->Ref());
}

void ObjectPool::Preload(const std::shared_ptr<const engine::Template>& prefab, int count, engine::Node* parent) {
    if (!prefab) {
        engine::Log::Error("ObjectPool: Preload without a template");
        return;
    }
    auto& queue = pools[prefab->Name()];
    // A count of zero or less makes no copies, yet the queue now exists. The limit is not
    // consulted here, only when objects are returned.
    for (int i = 0; i < count; ++i) {
        engine::Node* object = prefab->Instantiate(parent);
        if (!object) return;
        object->SetName(prefab->Name());
        object->SetActive(false);
        queue.push_back(object->Ref());
    }
}

// Counts references, including those to objects destroyed while idle, which stay queued until
// GetObject reaches them. The lookup uses find so that asking about a name does not create its
// queue.
int ObjectPool::IdleCount(const std::string& name) const {
    auto it = pools.find(name);
    return it == pools.end() ? 0 : static_cast<int>(it->second.size());
}
