#pragma once

namespace tarnwell::pooling {

// What the pool needs of an object it keeps: the key of the stack it belongs to and a way to end
// it for good. Every implementor is a scene component; the pool reaches its scene object through
// it.
class IPoolable {
 public:
  virtual ~IPoolable() = default;

  // The key of the template this object was made from; 0 for objects the pool did not make.
  virtual int PoolId() const = 0;
  virtual void SetPoolId(int poolId) = 0;
  // Destroys the object together with its scene object.
  virtual void Destroy() = 0;
};

}  // namespace tarnwell::pooling
