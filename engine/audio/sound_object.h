#pragma once

#include "engine/scene/component.h"

namespace engine::serial {
class TypeRegistry;
}

namespace engine::audio {

// Marks its game object as registered with the sound engine; destroying it (or the object)
// unregisters the object, which stops its sounds.
class SoundObject final : public scene::Component {
 protected:
  void OnDestroy() override;
};

// The ears of the mix: the sound engine hears from this transform while it is enabled.
class SoundListener final : public scene::Behaviour {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

void RegisterAudioTypes(serial::TypeRegistry& registry);

}  // namespace engine::audio
