#include "engine/fx/particle_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/player_loop.h"
#include "engine/scene/random.h"
#include "engine/scene/random_steps.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::fx {

namespace {

// Looping cycles shorter than this are stretched to it, so a zero duration cannot spin.
constexpr float kShortestCycle = 0.01f;
constexpr float kGravity = 9.81f;

// Points in the unit disc by rejection, each try from one 30-bit draw split into 15 bits per
// axis: no trigonometry and a third of the draws per particle.
constexpr float kDiscStep = 2.0f / 32767.0f;

// Points in the unit ball without rejection, from one 32-bit draw: a direction uniform on the
// sphere (a uniform height and a uniform angle, the sphere's area being even in height) and a
// radius of equal-volume shells (the cube root of a uniform draw). 11 bits of height, 11 of
// angle and 10 of shell, each read at the middle of its step: the coarsest step, the innermost
// shell's, is a tenth of the radius, and the others far finer.
constexpr int kHeightBits = 11, kAngleBits = 11, kShellBits = 10;

struct BallTables {
  std::array<glm::vec2, 1u << kAngleBits> circle;  // cos and sin of each angle step
  std::array<float, 1u << kHeightBits> ring;       // the sphere's ring radius at each height
  std::array<float, 1u << kShellBits> shell;       // the radius of each equal-volume shell

  BallTables() {
    constexpr double kTau = 6.283185307179586;
    for (std::size_t a = 0; a < circle.size(); ++a) {
      const double angle =
          (static_cast<double>(a) + 0.5) * kTau / static_cast<double>(circle.size());
      circle[a] =
          glm::vec2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
    }
    for (std::size_t h = 0; h < ring.size(); ++h) {
      const double y = Height(static_cast<std::uint32_t>(h));
      ring[h] = static_cast<float>(std::sqrt(std::max(0.0, 1.0 - y * y)));
    }
    for (std::size_t r = 0; r < shell.size(); ++r) {
      shell[r] = static_cast<float>(
          std::cbrt((static_cast<double>(r) + 0.5) / static_cast<double>(shell.size())));
    }
  }

  static float Height(std::uint32_t bits) {
    return (static_cast<float>(bits) + 0.5f) * (2.0f / (1u << kHeightBits)) - 1.0f;
  }

  // A direction on the unit sphere and a radius in [0, 1], uniform in the ball together.
  glm::vec3 Direction(std::uint32_t raw, float& radius) const {
    const std::uint32_t h = raw & ((1u << kHeightBits) - 1u);
    const std::uint32_t a = (raw >> kHeightBits) & ((1u << kAngleBits) - 1u);
    radius = shell[raw >> (kHeightBits + kAngleBits)];
    const glm::vec2 c = circle[a] * ring[h];
    return {c.x, Height(h), c.y};
  }
};

const BallTables& Ball() {
  static const BallTables tables;
  return tables;
}

// The world's draws for one Emit, its state held here so the step inlines: the same numbers as
// drawing from the Random itself, which moves on when the run ends.
class EmitDraws {
 public:
  explicit EmitDraws(scene::Random& random) : random_(random), state_(random.GetState()) {}
  ~EmitDraws() { random_.SetState(state_); }
  EmitDraws(const EmitDraws&) = delete;
  EmitDraws& operator=(const EmitDraws&) = delete;

  std::uint32_t Next() { return scene::random_steps::Next(state_); }
  float Range(float min, float max) { return scene::random_steps::RangeOf(Next(), min, max); }
  float Value() { return scene::random_steps::ValueOf(Next()); }
  // Range(0, 2^30).
  std::uint32_t Bits30() { return Next() & ((1u << 30) - 1u); }

 private:
  scene::Random& random_;
  scene::Random::State state_;
};

glm::vec2 InsideDisc(EmitDraws& random) {
  while (true) {
    const std::uint32_t r = random.Bits30();
    const glm::vec2 p(static_cast<float>(r & 32767u) * kDiscStep - 1.0f,
                      static_cast<float>(r >> 15) * kDiscStep - 1.0f);
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

// The start values, drawn from a Random or from a run of its draws.
template <class Draws>
float Draw(const MinMaxFloat& v, Draws& random) {
  return v.Min == v.Max ? v.Min : random.Range(v.Min, v.Max);
}

template <class Draws>
glm::vec3 Draw(const MinMaxVector3& v, Draws& random) {
  if (v.Min == v.Max) return v.Min;
  return {random.Range(v.Min.x, v.Max.x), random.Range(v.Min.y, v.Max.y),
          random.Range(v.Min.z, v.Max.z)};
}

template <class Draws>
glm::u8vec4 Draw(const MinMaxColor& v, Draws& random, float cycleFraction) {
  if (v.ColorGradient) {
    const glm::vec4 c = glm::clamp(v.ColorGradient->Evaluate(cycleFraction), 0.0f, 1.0f) * 255.0f;
    return glm::u8vec4(glm::round(c));
  }
  if (v.Min == v.Max) return v.Min;
  const glm::vec4 c = glm::mix(glm::vec4(v.Min), glm::vec4(v.Max), random.Value());
  return glm::u8vec4(glm::round(c));
}

// The enabled systems of one world, stepped in its Animation phase after the culling groups and
// the animators, so an effect paused by its culler does not move that frame.
class ParticleSystems final : public scene::Object {
 public:
  static ParticleSystems* Find(const scene::World& world) {
    for (ParticleSystems* s : Registry()) {
      if (s->world_ == &world) return s;
    }
    return nullptr;
  }
  static ParticleSystems& For(scene::World& world) {
    if (ParticleSystems* s = Find(world)) return *s;
    auto owned = std::make_unique<ParticleSystems>(world);
    ParticleSystems& s = *owned;
    world.AdoptAsset(std::move(owned));
    return s;
  }
  explicit ParticleSystems(scene::World& world) : world_(&world) {
    Registry().push_back(this);
    hook_ = world.Loop().Add(
        scene::Phase::Animation, "Particles", [this] { Tick(); }, kOrder);
  }
  ~ParticleSystems() override { std::erase(Registry(), this); }
  void Add(ParticleSystem* s) { systems_.emplace_back(s); }
  long long LiveParticles() const {
    long long n = 0;
    for (const auto& s : systems_) {
      if (s) n += s->ParticleCount();
    }
    return n;
  }
  void Remove(ParticleSystem* s) { std::erase(systems_, scene::Ref<ParticleSystem>(s)); }

 private:
  static constexpr int kOrder = 100;  // after animators and tweens
  static std::vector<ParticleSystems*>& Registry() {
    static std::vector<ParticleSystems*> all;
    return all;
  }
  void Tick() {
    const float dt = world_->GetTime().DeltaTime();
    const auto list = systems_;  // stop listeners may deactivate systems
    for (const auto& s : list) {
      if (s && s->IsActiveAndEnabled() && !s->IsPaused()) s->Step(dt);
    }
  }
  scene::World* world_;
  std::vector<scene::Ref<ParticleSystem>> systems_;
  scene::PhaseRegistration hook_;
};

}  // namespace

long long ParticleSystem::LiveParticles(const scene::World& world) {
  const ParticleSystems* systems = ParticleSystems::Find(world);
  return systems ? systems->LiveParticles() : 0;
}

float MinMaxFloat::Evaluate(scene::Random& random) const {
  return Draw(*this, random);
}

glm::vec3 MinMaxVector3::Evaluate(scene::Random& random) const {
  return Draw(*this, random);
}

glm::u8vec4 MinMaxColor::Evaluate(scene::Random& random, float cycleFraction) const {
  return Draw(*this, random, cycleFraction);
}

float SizeOverLifetimeModule::Evaluate(float age) const {
  if (Keys.empty()) return 1.0f;
  if (age <= Keys.front().x) return Keys.front().y;
  for (std::size_t i = 1; i < Keys.size(); ++i) {
    const glm::vec2& a = Keys[i - 1];
    const glm::vec2& b = Keys[i];
    if (age > b.x) continue;
    const float span = b.x - a.x;
    return span > 0.0f ? glm::mix(a.y, b.y, (age - a.x) / span) : b.y;
  }
  return Keys.back().y;
}

scene::Random& ParticleSystem::GetRandom() const {
  return GetWorld().GetRandom();
}

int ParticleSystem::Emit(int count) {
  const int room = std::max(0, main_.MaxParticles - ParticleCount());
  count = std::clamp(count, 0, room);
  if (count == 0) return 0;
  EmitDraws random(GetRandom());
  const scene::Transform& t = GetTransform();
  const glm::vec3 origin = t.Position();
  const glm::mat3 rotation = glm::mat3_cast(t.Rotation());
  // The object's scale scales the shape, the start speed and the start size, so an effect put on
  // a grown body grows with it.
  const glm::vec3 scale = glm::abs(t.LossyScale());
  const float speedScale = (scale.x + scale.y + scale.z) / 3.0f;
  const float coneSlope = std::tan(glm::radians(std::clamp(shape_.Angle, 0.0f, 89.0f)));
  const float cycleFraction =
      main_.Duration > 0.0f ? std::clamp(time_ / main_.Duration, 0.0f, 1.0f) : 0.0f;
  // Grown by doubling rather than to the exact need, so a trickle of small emits stays cheap.
  const std::size_t need = particles_.size() + static_cast<std::size_t>(count);
  if (need > particles_.capacity()) particles_.reserve(std::max(need, 2 * particles_.capacity()));
  // Copies the particle stores cannot alias, so the loop keeps them in registers.
  const ShapeModule shape = shape_;
  const MinMaxFloat speed = main_.StartSpeed, lifetime = main_.StartLifetime;
  const MinMaxVector3 size = main_.StartSize, turn = main_.StartRotation;
  const bool size3D = main_.StartSize3D, turn3D = main_.StartRotation3D;
  const bool hemisphere = shape.ShapeType == ParticleShapeType::Hemisphere;
  const BallTables& ball = Ball();
  for (int i = 0; i < count; ++i) {
    glm::vec3 offset(0.0f), direction(0.0f, 1.0f, 0.0f);
    if (shape.Enabled) {
      if (shape.ShapeType == ParticleShapeType::Cone) {
        const glm::vec2 c = InsideDisc(random);
        offset = glm::vec3(c.x, 0.0f, c.y) * shape.Radius;
        direction = glm::normalize(glm::vec3(c.x * coneSlope, 1.0f, c.y * coneSlope));
      } else {
        float radius = 0.0f;  // the hemisphere is the ball folded up
        direction = ball.Direction(random.Next(), radius);
        if (hemisphere) direction.y = std::abs(direction.y);
        offset = direction * (radius * shape.Radius);
      }
    }
    Particle p;
    p.Position = origin + rotation * (offset * scale);
    p.Velocity = rotation * direction * (Draw(speed, random) * speedScale);
    const glm::vec3 startSize = Draw(size, random);
    p.StartSize3D = (size3D ? startSize : glm::vec3(startSize.x)) * scale;
    const glm::vec3 startTurn = Draw(turn, random);
    p.Rotation3D = turn3D ? startTurn : glm::vec3(0.0f, 0.0f, startTurn.z);
    p.StartColor = Draw(main_.StartColor, random, cycleFraction);
    p.StartLifetime = p.RemainingLifetime = Draw(lifetime, random);
    particles_.push_back(p);
  }
  return count;
}

int ParticleSystem::GetParticles(std::span<Particle> out, int size, int offset) const {
  if (offset < 0 || size <= 0 || offset >= ParticleCount()) return 0;
  const int n = std::min({size, ParticleCount() - offset, static_cast<int>(out.size())});
  std::copy_n(particles_.begin() + offset, n, out.begin());
  return n;
}

int ParticleSystem::SetParticles(std::span<const Particle> in, int size, int offset) {
  if (offset < 0 || size <= 0 || offset >= ParticleCount()) return 0;
  const int n = std::min({size, ParticleCount() - offset, static_cast<int>(in.size())});
  std::copy_n(in.begin(), n, particles_.begin() + offset);
  return n;
}

std::span<Particle> ParticleSystem::ParticlesFrom(int offset) {
  if (offset < 0 || offset >= ParticleCount()) return {};
  return std::span<Particle>(particles_).subspan(static_cast<std::size_t>(offset));
}

glm::vec3 ParticleSystem::CurrentSize(const Particle& p) const {
  if (!sizeOverLifetime_.Enabled || p.StartLifetime <= 0.0f) return p.StartSize3D;
  const float age = 1.0f - p.RemainingLifetime / p.StartLifetime;
  return p.StartSize3D * sizeOverLifetime_.Evaluate(age);
}

template <class HalfHeight>
void ParticleSystem::Integrate(float dt, bool land, HalfHeight halfHeight) {
  const glm::vec3 gravity(0.0f, -kGravity * main_.GravityModifier * dt, 0.0f);
  const float plane = collision_.Height, bounce = collision_.Bounce;
  const float loss = collision_.LifetimeLoss;
  // One pass: age, fall, move, then the plane.
  for (Particle& p : particles_) {
    p.RemainingLifetime -= dt;
    p.Velocity += gravity;
    p.Position += p.Velocity * dt;
    if (!land || p.Velocity.y >= 0.0f) continue;
    const float floor = plane + halfHeight(p);
    if (p.Position.y >= floor) continue;
    p.Position.y = floor;
    p.Velocity.y = -p.Velocity.y * bounce;
    p.RemainingLifetime -= p.StartLifetime * loss;
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  collisions_.clear();
  const bool world = collision_.Enabled && collision_.World;
  std::vector<glm::vec3> from;
  if (world) {
    from.reserve(particles_.size());
    for (const Particle& p : particles_) from.push_back(p.Position);
  }
  const bool land = collision_.Enabled && !world;
  if (sizeOverLifetime_.Enabled) {
    Integrate(dt, land, [this](const Particle& p) { return 0.5f * CurrentSize(p).y; });
  } else {
    Integrate(dt, land, [](const Particle& p) { return 0.5f * p.StartSize3D.y; });
  }
  if (world) CollideWithWorld(from);
  std::erase_if(particles_, [](const Particle& p) { return p.RemainingLifetime <= 0.0f; });
  if (world && collision_.SendCollisionMessages && !collisions_.empty()) ReportCollisions();
}

void ParticleSystem::CollideWithWorld(const std::vector<glm::vec3>& from) {
  auto* physics = physics::PhysicsSystem::Find(GetWorld());
  if (!physics) return;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    const glm::vec3 step = p.Position - from[i];
    const float length = glm::length(step);
    if (length <= 1e-6f) continue;
    physics::RaycastHit hit;
    if (!physics->Raycast(from[i], step / length, &hit, length, collision_.CollidesWith)) continue;
    collisions_.push_back(
        {hit.point, hit.normal, p.Velocity, scene::Ref<scene::Component>(hit.collider.Get())});
    p.Position = hit.point + hit.normal * 1e-3f;
    p.Velocity -= (1.0f + collision_.Bounce) * glm::dot(p.Velocity, hit.normal) * hit.normal;
    p.RemainingLifetime -= p.StartLifetime * collision_.LifetimeLoss;
  }
}

void ParticleSystem::ReportCollisions() {
  // Each object hit once per step; listeners may change the world, so gather first.
  std::vector<scene::Ref<scene::GameObject>> hitObjects;
  for (const auto& c : collisions_) {
    if (!c.colliderComponent) continue;
    scene::Ref<scene::GameObject> go(&c.colliderComponent->GetGameObject());
    if (std::find(hitObjects.begin(), hitObjects.end(), go) == hitObjects.end()) {
      hitObjects.push_back(go);
    }
  }
  std::vector<scene::Ref<scene::Component>> listeners;
  for (const auto& component : GetGameObject().GetComponents<scene::Component>()) {
    if (dynamic_cast<ParticleCollisionListener*>(component.Get())) listeners.push_back(component);
  }
  for (const auto& go : hitObjects) {
    for (const auto& listener : listeners) {
      if (listener && go)
        dynamic_cast<ParticleCollisionListener*>(listener.Get())->OnParticleCollision(*go);
    }
  }
}

int ParticleSystem::GetCollisionEvents(const scene::GameObject& other,
                                       std::vector<ParticleCollisionEvent>& out) const {
  int n = 0;
  for (const auto& c : collisions_) {
    if (c.colliderComponent && &c.colliderComponent->GetGameObject() == &other) {
      out.push_back(c);
      ++n;
    }
  }
  return n;
}

void ParticleSystem::EmitForTime(float from, float to) {
  if (!emission_.Enabled) return;
  const bool ending = !main_.Looping && to >= main_.Duration;
  // Counted wide and cut to the maximum: huge rates or bursts only fill the system.
  const auto cap = static_cast<std::int64_t>(std::max(0, main_.MaxParticles));
  std::int64_t count = 0;
  for (const ParticleBurst& b : emission_.Bursts) {
    if (b.Time >= from && (b.Time < to || (ending && b.Time <= to))) count += b.Count;
  }
  rateCarry_ += std::max(0.0f, emission_.RateOverTime) * (to - from);
  const float whole = std::floor(rateCarry_);
  rateCarry_ -= whole;
  count += static_cast<std::int64_t>(std::min(whole, static_cast<float>(cap)));
  Emit(static_cast<int>(std::clamp<std::int64_t>(count, 0, cap)));
}

void ParticleSystem::Step(float dt) {
  if (dt > 0.0f) {
    Simulate(dt);
    if (emitting_) {
      float to = time_ + dt;
      if (main_.Looping) {
        const float cycle = std::max(main_.Duration, kShortestCycle);
        while (to >= cycle) {
          EmitForTime(time_, cycle);
          time_ = 0.0f;
          to -= cycle;
        }
        EmitForTime(time_, to);
        time_ = to;
      } else {
        to = std::min(to, std::max(main_.Duration, 0.0f));
        EmitForTime(time_, to);
        time_ = to;
        if (time_ >= main_.Duration) emitting_ = false;
      }
    }
  }
  EndLifeIfDone();
}

void ParticleSystem::EndLifeIfDone() {
  if (!lifeOpen_ || emitting_ || !particles_.empty()) return;
  lifeOpen_ = false;
  if (main_.StopAction == ParticleSystemStopAction::Report) ReportStopped();
}

void ParticleSystem::ReportStopped() {
  // Listeners may deactivate the object (back to a pool): take them all first.
  std::vector<scene::Ref<scene::Component>> components;
  scene::GameObject& go = GetGameObject();
  for (std::size_t i = 0; i < go.ComponentCount(); ++i) components.push_back(go.ComponentAt(i));
  for (const auto& c : components) {
    auto* listener = dynamic_cast<ParticleSystemStoppedListener*>(c.Get());
    if (listener == nullptr) continue;
    try {
      listener->OnParticleSystemStopped();
    } catch (const std::exception& e) {
      scene::LogException(e, "OnParticleSystemStopped");
    }
  }
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (const auto& system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    f(*system);
  }
}

void ParticleSystem::StartLife() {
  time_ = 0.0f;
  rateCarry_ = 0.0f;
  emitting_ = true;
  lifeOpen_ = true;
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    // A paused life goes on where it stood; a system with nothing going on starts afresh.
    const bool resumed = s.paused_ && (s.emitting_ || !s.particles_.empty());
    s.paused_ = false;
    if (!resumed && !s.emitting_) s.StartLife();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.paused_ = true; });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(withChildren, [clear](ParticleSystem& s) {
    s.emitting_ = false;
    if (clear) s.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (emitting_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (const auto& system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    if (system->emitting_ || !system->particles_.empty()) return true;
  }
  return false;
}

void ParticleSystem::OnEnable() {
  particles_.clear();
  paused_ = false;
  if (main_.PlayOnAwake) StartLife();
  ParticleSystems::For(GetWorld()).Add(this);
}

void ParticleSystem::OnDisable() {
  if (ParticleSystems* s = ParticleSystems::Find(GetWorld())) s->Remove(this);
  particles_.clear();
  emitting_ = false;
  lifeOpen_ = false;
  paused_ = false;
  time_ = 0.0f;
}

}  // namespace engine::fx
