#pragma once
// A reuse pool of scene objects keyed by template name. Every copy the pool makes
// carries its template's name; returned objects are filed under their own name.

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Template.h"

class ObjectPool : public engine::Component {
public:
    static ObjectPool* me();  // the last created, until it is destroyed

    // The oldest idle copy, activated and placed; else a new copy. `parent` nullptr: top level.
    engine::Node* GetObject(const std::shared_ptr<const engine::Template>& prefab, engine::Vec3 position,
                            float rotation, engine::Node* parent = nullptr);
    // Back to the pool after `delay` seconds (deactivated), or destroyed then if the
    // queue already held MaxCount objects when this was called.
    void PutObject(engine::Node* object, float delay);
    void Preload(const std::shared_ptr<const engine::Template>& prefab, int count, engine::Node* parent = nullptr);

    int MaxCount() const { return maxCount_; }
    void SetMaxCount(int count) { maxCount_ = count < 0 ? 0 : count; }
    int IdleCount(const std::string& name) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine PutLater(engine::NodeRef object, float delay, bool keep);
    void File(engine::Node* object, bool keep);

    std::map<std::string, std::deque<engine::NodeRef>> pools;
    int maxCount_ = 2147483647;
};
