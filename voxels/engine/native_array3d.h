#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "voxels/engine/allocator.h"

namespace quillast::voxel_engine {

// A dense 3D grid over flat storage. Flat index of (x, y, z) = x + SizeX * (y + SizeY * z).
//
// Copying the record copies the sizes and a reference to the same cells (never the cells).
// Dispose releases this copy's reference and leaves it "not created" with sizes 0; the storage
// itself lives until the last copy lets go, so a stale copy can never read freed memory.
template <typename T>
class NativeArray3d {
  static_assert(std::is_trivially_copyable_v<T>, "grid cells must be trivially copyable");

 public:
  // Largest number of cells a grid may hold; keeps every flat index inside 32 bits.
  static constexpr int64_t MaxCells = std::numeric_limits<int32_t>::max();

  NativeArray3d() = default;

  // Long-lived storage of sizeX * sizeY * sizeZ cells, all 0.
  NativeArray3d(int sizeX, int sizeY, int sizeZ, Allocator = Allocator::Persistent)
      : NativeArray3d(Fresh{}, sizeX, sizeY, sizeZ, Checked(sizeX, sizeY, sizeZ)) {
    std::memset(static_cast<void*>(data_), 0, sizeof(T) * static_cast<size_t>(length_));
  }

  // Long-lived storage holding a copy of a flat array already in index order.
  NativeArray3d(int sizeX, int sizeY, int sizeZ, std::span<const T> cells)
      : NativeArray3d(Fresh{}, sizeX, sizeY, sizeZ, Checked(sizeX, sizeY, sizeZ)) {
    if (static_cast<int64_t>(cells.size()) != length_) {
      throw std::invalid_argument("NativeArray3d: " + std::to_string(cells.size()) +
                                  " cells given for a " + SizeText(sizeX, sizeY, sizeZ) + " grid");
    }
    if (length_ > 0) std::memcpy(static_cast<void*>(data_), cells.data(), sizeof(T) * cells.size());
  }

  // Takes existing storage as it is, without copying. It must hold sizeX * sizeY * sizeZ cells.
  NativeArray3d(int sizeX, int sizeY, int sizeZ, std::shared_ptr<T[]> storage)
      : sizeX_(sizeX), sizeY_(sizeY), sizeZ_(sizeZ), storage_(std::move(storage)) {
    length_ = Checked(sizeX, sizeY, sizeZ);
    data_ = storage_.get();
    if (!data_) sizeX_ = sizeY_ = sizeZ_ = 0, length_ = 0;
  }

  int SizeX() const { return sizeX_; }
  int SizeY() const { return sizeY_; }
  int SizeZ() const { return sizeZ_; }
  // Number of cells (SizeX * SizeY * SizeZ).
  int Length() const { return static_cast<int>(length_); }

  bool IsCreated() const { return data_ != nullptr; }

  // No bounds check: callers test IsCoordsValid or loop within the sizes.
  T& operator()(int x, int y, int z) { return data_[CoordToIndex(x, y, z)]; }
  const T& operator()(int x, int y, int z) const { return data_[CoordToIndex(x, y, z)]; }
  T& operator[](int index) { return data_[index]; }
  const T& operator[](int index) const { return data_[index]; }

  bool IsCoordsValid(int x, int y, int z) const {
    return x >= 0 && y >= 0 && z >= 0 && x < sizeX_ && y < sizeY_ && z < sizeZ_;
  }
  int CoordToIndex(int x, int y, int z) const { return x + sizeX_ * (y + sizeY_ * z); }

  T* Data() { return data_; }
  const T* Data() const { return data_; }
  std::span<T> Cells() { return {data_, static_cast<size_t>(length_)}; }
  std::span<const T> Cells() const { return {data_, static_cast<size_t>(length_)}; }
  const std::shared_ptr<T[]>& Storage() const { return storage_; }

  // A plain array copy of the cells in index order.
  std::vector<T> ToArray() const { return std::vector<T>(data_, data_ + length_); }

  // New storage holding a copy of the cells.
  std::shared_ptr<T[]> AllocateNativeDataCopy(Allocator = Allocator::Persistent) const {
    if (!data_) return {};
    auto copy = std::make_shared_for_overwrite<T[]>(static_cast<size_t>(length_));
    if (length_ > 0) std::memcpy(static_cast<void*>(copy.get()), data_, sizeof(T) * length_);
    return copy;
  }

  // A new grid of the same sizes over a copy of the cells.
  NativeArray3d Copy(Allocator allocator = Allocator::Persistent) const {
    if (!data_) return {};
    return NativeArray3d(sizeX_, sizeY_, sizeZ_, AllocateNativeDataCopy(allocator));
  }

  // Releases this copy's storage and leaves it not created (sizes 0). No-op when not created.
  void Dispose() {
    storage_.reset();
    data_ = nullptr;
    sizeX_ = sizeY_ = sizeZ_ = 0;
    length_ = 0;
  }

  // Validates sizes: none negative and a product that fits MaxCells.
  static int64_t Checked(int sizeX, int sizeY, int sizeZ) {
    if (sizeX < 0 || sizeY < 0 || sizeZ < 0) {
      throw std::invalid_argument("NativeArray3d: negative size " + SizeText(sizeX, sizeY, sizeZ));
    }
    // Each factor is below 2^31, so x * y fits 64 bits; the third factor is checked by division.
    const int64_t xy = int64_t{sizeX} * sizeY;
    if (sizeZ != 0 && xy > MaxCells / sizeZ) {
      throw std::invalid_argument("NativeArray3d: " + SizeText(sizeX, sizeY, sizeZ) +
                                  " holds more than " + std::to_string(MaxCells) + " cells");
    }
    return xy * sizeZ;
  }

  static std::string SizeText(int x, int y, int z) {
    return std::to_string(x) + " x " + std::to_string(y) + " x " + std::to_string(z);
  }

 private:
  struct Fresh {};
  NativeArray3d(Fresh, int sizeX, int sizeY, int sizeZ, int64_t length)
      : sizeX_(sizeX),
        sizeY_(sizeY),
        sizeZ_(sizeZ),
        length_(length),
        storage_(std::make_shared_for_overwrite<T[]>(static_cast<size_t>(length))) {
    data_ = storage_.get();
  }

  int sizeX_ = 0;
  int sizeY_ = 0;
  int sizeZ_ = 0;
  int64_t length_ = 0;
  std::shared_ptr<T[]> storage_;
  T* data_ = nullptr;
};

using VoxelGrid = NativeArray3d<int32_t>;

}  // namespace quillast::voxel_engine
