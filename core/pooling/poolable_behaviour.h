#pragma once

#include "core/pooling/i_poolable.h"
#include "engine/scene/component.h"

namespace tarnwell::pooling {

// The plain poolable scene component.
class PoolableBehaviour : public engine::scene::Behaviour, public IPoolable {
 public:
  PoolableBehaviour() = default;
  // A copy is a new object: it belongs to no stack until the pool gives it one.
  PoolableBehaviour(const PoolableBehaviour& other) : engine::scene::Behaviour(other) {}

  int PoolId() const override { return poolId_; }
  void SetPoolId(int poolId) override { poolId_ = poolId; }
  // Hands this object back to the pool.
  virtual void PushToPool();
  // Destroys the scene object, unless this component is already gone.
  void Destroy() override;

 protected:
  void OnDestroy() override { destroyed_ = true; }

 private:
  int poolId_ = 0;
  bool destroyed_ = false;
};

}  // namespace tarnwell::pooling
