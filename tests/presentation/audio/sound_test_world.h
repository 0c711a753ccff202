/*
 * Gives each sound test a world with a recording sound backend and a player-data provider that
 * works on a settings file in a temporary folder. Components call the world's sound engine, the
 * engine passes the calls to the backend, and Posted and States read them back in call order. The
 * provider is a global instance built on the fixture's store, so it is installed after the store
 * is made and removed before the store goes.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/data/player_data_provider.h"
#include "engine/audio/recording_backend.h"
#include "engine/audio/sound_engine.h"
#include "engine/physics/collision.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/world.h"

namespace tarnwell::sound::testing {

// A world whose sound engine records every call, and a player-data provider over a store of
// its own.
class SoundTestWorld : public ::testing::Test {
 protected:
  using Kind = engine::audio::RecordingBackend::Kind;

  // The folder name joins the test's name and the process id, so tests running side by side in
  // separate processes do not share a settings file.
  SoundTestWorld()
      : dir_(std::filesystem::temp_directory_path() /
             ("sound_test_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              std::to_string(::getpid()))),
        engine_(engine::audio::SoundEngine::For(world_)) {
    // Files left by an earlier run under the same name would otherwise be read as saved settings.
    std::filesystem::remove_all(dir_);
    store_ = std::make_unique<engine::scene::SettingsStore>(dir_ / "settings.json");
    core::data::PlayerDataProvider::SetInstance(std::make_unique<core::data::PlayerDataProvider>(
        *store_, "1.0.0", core::data::PlayerDataProvider::GameRecordTypes()));
    auto backend = std::make_unique<engine::audio::RecordingBackend>();
    // The plain pointer is taken before ownership moves to the engine; it is valid only while the
    // engine keeps this backend.
    recording_ = backend.get();
    engine_.SetBackend(std::move(backend));
  }
  ~SoundTestWorld() override {
    core::data::PlayerDataProvider::SetInstance(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
  }

  std::vector<engine::audio::SoundId> Posted() const {
    std::vector<engine::audio::SoundId> ids;
    for (const auto& c : recording_->CallsOf(Kind::Post)) ids.push_back(c.id);
    return ids;
  }
  std::vector<std::pair<engine::audio::SoundId, engine::audio::SoundId>> States() const {
    std::vector<std::pair<engine::audio::SoundId, engine::audio::SoundId>> states;
    // For a state call, id holds the group and value the state within it.
    for (const auto& c : recording_->CallsOf(Kind::State)) states.emplace_back(c.id, c.value);
    return states;
  }
  // A contact report naming `other` as the other side.
  static engine::physics::Collision ContactWith(engine::scene::GameObject& other) {
    engine::physics::Collision c;
    c.gameObject = engine::scene::Ref<engine::scene::GameObject>(&other);
    return c;
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::scene::SettingsStore> store_;
  // The world must be declared before engine_, whose initialiser looks up the sound engine that
  // belongs to it.
  engine::scene::World world_;
  engine::audio::SoundEngine& engine_;
  engine::audio::RecordingBackend* recording_ = nullptr;
};

}  // namespace tarnwell::sound::testing
