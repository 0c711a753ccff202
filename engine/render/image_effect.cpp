/*
 * Lends render textures from a pool of slots and forwards blits to the backend. A released slot
 * stays in the pool, so a later request with an equal descriptor and filter can take its target
 * over instead of creating one.
 */
#include "engine/render/image_effect.h"

#include <algorithm>

#include "engine/render/material.h"

namespace engine::render {

RenderTexture* Graphics::GetTemporary(const RenderTextureDescriptor& descriptor,
                                      FilterMode filter) {
  RenderTextureDescriptor wanted = descriptor;
  wanted.width = std::max(1, wanted.width);
  wanted.height = std::max(1, wanted.height);
  for (Slot& slot : slots_) {
    if (!slot.inUse && slot.texture->Descriptor() == wanted && slot.texture->Filter() == filter) {
      slot.inUse = slot.takenThisFrame = true;
      return slot.texture.get();
    }
  }
  // Each texture sits behind a unique_ptr, so pointers already handed out stay valid when slots_
  // grows.
  slots_.push_back(
      {std::make_unique<RenderTexture>(backend_.CreateRenderTarget(wanted, filter)), true, true});
  return slots_.back().texture.get();
}

// A pointer that belongs to no slot, null included, changes nothing.
void Graphics::ReleaseTemporary(RenderTexture* texture) {
  for (Slot& slot : slots_) {
    if (slot.texture.get() == texture) slot.inUse = false;
  }
}

int Graphics::ActiveTemporaries() const {
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.inUse; }));
}

void Graphics::EndFrame() {
  // A temporary taken and released in frame 1 survives that frame's call; if nobody takes it in
  // frame 2, the next call frees it. One still in use is kept however long it is held.
  std::erase_if(slots_, [](const Slot& s) { return !s.inUse && !s.takenThisFrame; });
  for (Slot& slot : slots_) slot.takenThisFrame = false;
}

void Graphics::Blit(const RenderTexture& source, RenderTexture* destination) {
  backend_.Blit(source.Target(), destination ? &destination->Target() : nullptr, nullptr, -1);
}

void Graphics::Blit(const RenderTexture& source, RenderTexture* destination,
                    const Material& material, int pass) {
  backend_.Blit(source.Target(), destination ? &destination->Target() : nullptr, &material, pass);
}

}  // namespace engine::render
