// The people's and the monster's clips and controllers.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/voxelgen/humanoid.h"

namespace tarnwell::tools::voxelgen {

namespace {

using Json = nlohmann::ordered_json;

// Curves find a bone by its path of object names, so these strings must follow the skeleton's
// hierarchy exactly. A child bone moves with its parent: turning the hips carries the torso, arms
// and legs along.
constexpr const char* kHips = "Hips_bone";
constexpr const char* kTorso = "Hips_bone/Torso_bone";
constexpr const char* kLeftArm = "Hips_bone/Torso_bone/LeftArm_bone";
constexpr const char* kRightArm = "Hips_bone/Torso_bone/RightArm_bone";
constexpr const char* kLeftLeg = "Hips_bone/LeftLeg_bone";
constexpr const char* kRightLeg = "Hips_bone/RightLeg_bone";
constexpr float kHipsHeight = 14 * kHumanVoxel;

float Round(float v) {
  // Keeps four decimals. It also clears the tiny remainder that sine leaves at half and whole
  // cycles, where a swing of 42 degrees would otherwise end a few millionths off zero.
  return std::round(v * 10000.0f) / 10000.0f;
}

Json Curve(const std::string& path, const std::string& property, Json keys) {
  return {{"path", path}, {"property", property}, {"keys", std::move(keys)}};
}

// offset + amplitude x sin(2 pi (cycles t / length + phase)), keyed 8 times a cycle.
Json Wave(float length, int cycles, float offset, float amplitude, float phase) {
  Json keys = Json::array();
  // The loop includes i = n, so there is one key more than 8 per cycle: two cycles give 17. With a
  // whole number of cycles the last key repeats the first value, and a looping clip closes without
  // a jump.
  const int n = 8 * cycles;
  for (int i = 0; i <= n; ++i) {
    const float t = length * static_cast<float>(i) / static_cast<float>(n);
    const float a = 2.0f * std::numbers::pi_v<float> * (cycles * t / length + phase);
    keys.push_back({Round(t), Round(offset + amplitude * std::sin(a))});
  }
  return keys;
}

Json Hold(float length, float value) {
  // The end time is rounded as in Wave and Clip, so the last key falls on the clip's stated
  // length.
  return Json::array({Json::array({0.0f, value}), Json::array({Round(length), value})});
}

// A bone's rotation is keyed on every axis, so no axis is left to what the object had.
void Turn(Json& curves, const std::string& path, Json x, Json y, Json z) {
  curves.push_back(Curve(path, "Transform.localEulerAngles.x", std::move(x)));
  curves.push_back(Curve(path, "Transform.localEulerAngles.y", std::move(y)));
  curves.push_back(Curve(path, "Transform.localEulerAngles.z", std::move(z)));
}

// The differences between the two body styles. ArmSwing is a factor applied to the legs' swing;
// the others are degrees.
struct Style {
  bool female = false;
  float ArmOut() const { return female ? 3.0f : 6.0f; }
  float ArmSwing() const { return female ? 0.6f : 0.8f; }
  float Twist() const { return female ? 2.0f : 4.0f; }
  float Sway() const { return female ? 3.0f : 0.0f; }
};

Json Clip(const std::string& name, float length, bool loop, Json curves, float rootSpeed) {
  Json clip = {{"name", name}, {"length", Round(length)}, {"loop", loop}};
  // A clip that does not travel has no "rootSpeed" entry at all. Otherwise the movement is along
  // +z, the way the figure faces.
  if (rootSpeed != 0.0f) clip["rootSpeed"] = Json::array({0.0f, 0.0f, Round(rootSpeed)});
  clip["curves"] = std::move(curves);
  return clip;
}

// Legs swing by `legs` degrees, arms against them; the hips bob twice a cycle.
Json Stride(const std::string& name, float length, float speed, float legs, float lean, float bob,
            const Style& s) {
  Json c = Json::array();
  // The phase of 0.25 starts the hips at their highest, when the legs pass each other. A quarter
  // of the way through the clip the legs are furthest apart and the hips are at their lowest,
  // kHipsHeight - bob.
  c.push_back(Curve(kHips, "Transform.localPosition.y", Wave(length, 2, kHipsHeight, bob, 0.25f)));
  Turn(c, kHips, Hold(length, 0.0f), Wave(length, 1, 0.0f, s.Twist() * 0.5f, 0.0f),
       Wave(length, 1, 0.0f, s.Sway(), 0.0f));
  // The torso hangs from the hips and has to undo their twist before showing its own. In the male
  // style the hips turn by +2 degrees and the torso by -4, so the shoulders end up about 2 degrees
  // the other way.
  Turn(c, kTorso, Hold(length, lean), Wave(length, 1, 0.0f, -s.Twist(), 0.0f), Hold(length, 0.0f));
  Turn(c, kLeftLeg, Wave(length, 1, 0.0f, legs, 0.0f), Hold(length, 0.0f), Hold(length, 0.0f));
  Turn(c, kRightLeg, Wave(length, 1, 0.0f, -legs, 0.0f), Hold(length, 0.0f), Hold(length, 0.0f));
  // For a male run, legs of 42 degrees give arms of 42 * 0.8 = 33.6. The left arm takes the
  // negative sign and so moves with the right leg.
  const float arms = legs * s.ArmSwing();
  Turn(c, kLeftArm, Wave(length, 1, 0.0f, -arms, 0.0f), Hold(length, 0.0f),
       Hold(length, -s.ArmOut()));
  Turn(c, kRightArm, Wave(length, 1, 0.0f, arms, 0.0f), Hold(length, 0.0f),
       Hold(length, s.ArmOut()));
  return Clip(name, length, true, std::move(c), speed);
}

// A loop of 3 s in which the torso rocks by 1.5 degrees and the arms by 2, half a cycle apart. The
// hips and legs are still keyed, at rest, so that nothing of an earlier pose remains on them.
Json Idle(const std::string& name, const Style& s) {
  const float length = 3.0f;
  Json c = Json::array();
  c.push_back(Curve(kHips, "Transform.localPosition.y", Hold(length, kHipsHeight)));
  Turn(c, kHips, Hold(length, 0.0f), Hold(length, 0.0f), Hold(length, 0.0f));
  Turn(c, kTorso, Wave(length, 1, 0.0f, 1.5f, 0.0f), Hold(length, 0.0f), Hold(length, 0.0f));
  Turn(c, kLeftLeg, Hold(length, 0.0f), Hold(length, 0.0f), Hold(length, 0.0f));
  Turn(c, kRightLeg, Hold(length, 0.0f), Hold(length, 0.0f), Hold(length, 0.0f));
  Turn(c, kLeftArm, Wave(length, 1, 0.0f, 2.0f, 0.0f), Hold(length, 0.0f),
       Hold(length, -s.ArmOut()));
  Turn(c, kRightArm, Wave(length, 1, 0.0f, 2.0f, 0.5f), Hold(length, 0.0f),
       Hold(length, s.ArmOut()));
  return Clip(name, length, true, std::move(c), 0.0f);
}

// Times and values are written as given, with no sorting or rounding, so callers list the keys in
// rising time. The last key may lie before the end of the clip.
Json Keys(std::initializer_list<std::pair<float, float>> keys) {
  Json out = Json::array();
  for (const auto& [t, v] : keys) out.push_back({t, v});
  return out;
}

// A startled jump with the arms thrown up, stumbling forward.
Json PanicStart() {
  // The clip starts from the rest pose and ends mid-stride, leaning 8 degrees with the legs 10
  // degrees either way. It does not loop; PedestrianController blends from its end into locomotion
  // over 0.2 s.
  const float length = 0.6f;
  Json c = Json::array();
  c.push_back(
      Curve(kHips, "Transform.localPosition.y",
            Keys({{0.0f, kHipsHeight}, {0.15f, kHipsHeight + 0.06f}, {0.6f, kHipsHeight}})));
  Turn(c, kHips, Hold(length, 0.0f), Hold(length, 0.0f), Hold(length, 0.0f));
  Turn(c, kTorso, Keys({{0.0f, 0.0f}, {0.15f, -10.0f}, {0.6f, 8.0f}}), Hold(length, 0.0f),
       Hold(length, 0.0f));
  Turn(c, kLeftLeg, Keys({{0.0f, 0.0f}, {0.3f, -25.0f}, {0.6f, 10.0f}}), Hold(length, 0.0f),
       Hold(length, 0.0f));
  Turn(c, kRightLeg, Keys({{0.0f, 0.0f}, {0.3f, 15.0f}, {0.6f, -10.0f}}), Hold(length, 0.0f),
       Hold(length, 0.0f));
  Turn(c, kLeftArm, Keys({{0.0f, 0.0f}, {0.15f, -75.0f}, {0.6f, -30.0f}}), Hold(length, 0.0f),
       Keys({{0.0f, 0.0f}, {0.15f, -30.0f}, {0.6f, -10.0f}}));
  Turn(c, kRightArm, Keys({{0.0f, 0.0f}, {0.15f, -75.0f}, {0.6f, -30.0f}}), Hold(length, 0.0f),
       Keys({{0.0f, 0.0f}, {0.15f, 30.0f}, {0.6f, 10.0f}}));
  return Clip("PanicStart", length, false, std::move(c), 1.0f);
}

// From lying on the back (face up) or the front: the hips rise and turn upright.
Json StandUp(bool faceUp) {
  const float length = 1.5f;
  // The sign gives the side the body lies on, and the first key is this lying pose. By 1.2 s the
  // hips are upright at full height, so the last 0.3 s is plain standing.
  const float lying = faceUp ? -80.0f : 80.0f;
  Json c = Json::array();
  c.push_back(Curve(kHips, "Transform.localPosition.y",
                    Keys({{0.0f, 0.2f}, {0.6f, 0.45f}, {1.2f, kHipsHeight}, {1.5f, kHipsHeight}})));
  Turn(c, kHips, Keys({{0.0f, lying}, {0.6f, lying * 0.5f}, {1.2f, 0.0f}, {1.5f, 0.0f}}),
       Hold(length, 0.0f), Hold(length, 0.0f));
  Turn(c, kTorso, Hold(length, 0.0f), Hold(length, 0.0f), Hold(length, 0.0f));
  const float knee = faceUp ? -60.0f : 40.0f;
  Turn(c, kLeftLeg, Keys({{0.0f, 0.0f}, {0.6f, knee}, {1.2f, 0.0f}}), Hold(length, 0.0f),
       Hold(length, 0.0f));
  // The right leg bends half as far as the left, so the two do not rise in step.
  Turn(c, kRightLeg, Keys({{0.0f, 0.0f}, {0.6f, knee * 0.5f}, {1.2f, 0.0f}}), Hold(length, 0.0f),
       Hold(length, 0.0f));
  const float push = faceUp ? 30.0f : -60.0f;
  // One pair of stand-up clips serves both genders, with the arms held out by the male style's 6
  // degrees.
  Turn(c, kLeftArm, Keys({{0.0f, push}, {1.2f, 0.0f}}), Hold(length, 0.0f), Hold(length, -6.0f));
  Turn(c, kRightArm, Keys({{0.0f, push}, {1.2f, 0.0f}}), Hold(length, 0.0f), Hold(length, 6.0f));
  return Clip(faceUp ? "StandUpFaceUp" : "StandUpFaceDown", length, false, std::move(c), 0.0f);
}

Json Param(const char* name, const char* type, float value = 0.0f) {
  Json p = {{"name", name}, {"type", type}};
  // A default of zero is left out of the JSON.
  if (value != 0.0f) p["default"] = value;
  return p;
}

Json Condition(const char* parameter, const char* mode, float threshold = 0.0f) {
  Json c = {{"parameter", parameter}, {"mode", mode}};
  // "If" and "IfNot" test a flag and carry no threshold. The std::string on the right makes this
  // compare text; two plain char pointers would be compared by address.
  if (mode != std::string("If") && mode != std::string("IfNot")) c["threshold"] = threshold;
  return c;
}

Json Transition(const std::string& to, Json conditions, float duration, bool exit = false,
                float exitTime = 1.0f) {
  // Optional fields are written only when they apply: the exit time when `exit` is set, the
  // duration when it is above 0. The conditions are written even when the list is empty.
  Json t = {{"to", to}};
  if (exit) {
    t["hasExitTime"] = true;
    t["exitTime"] = exitTime;
  }
  if (duration > 0.0f) t["duration"] = duration;
  t["conditions"] = std::move(conditions);
  return t;
}

// States and the transitions leading to them both take their name from here, so the two match.
// Gait 0 is "Relaxed" and any other value "Brisk".
std::string LocomotionName(bool female, int gait) {
  return std::string("Locomotion_") + (female ? "Female" : "Male") + "_" +
         (gait == 0 ? "Relaxed" : "Brisk");
}

// Into the locomotion of the body's gender and gait, once the state has played to `exitTime`:
// the first whose conditions hold, the last taking the rest.
Json ToLocomotion(float exitTime, float duration) {
  const Json male = Condition("Gender", "Less", 0.5f);
  const Json relaxed = Condition("StandWalkRun_Type", "Less", 0.5f);
  // The order matters, since later entries leave out what earlier ones have ruled out. With Gender
  // 1 and StandWalkRun_Type 0, both male entries fail and the third matches on `relaxed` alone;
  // with both at 1, the last entry, which has no conditions, is taken.
  const std::pair<std::string, Json> choices[] = {
      {LocomotionName(false, 0), Json::array({male, relaxed})},
      {LocomotionName(false, 1), Json::array({male})},
      {LocomotionName(true, 0), Json::array({relaxed})},
      {LocomotionName(true, 1), Json::array()},
  };
  Json out = Json::array();
  for (const auto& [to, conditions] : choices)
    out.push_back(Transition(to, conditions, duration, true, exitTime));
  return out;
}

Json Locomotion(bool female, int gait) {
  const Style style{female};
  // The gait is used directly as an index into HumanGaits, so it must be an entry of that table;
  // PedestrianController passes 0 and 1.
  const Gait g = HumanGaits()[static_cast<std::size_t>(gait)];
  // Gender and gait are part of the clip names, which keeps the twelve locomotion clips distinct.
  const std::string suffix =
      std::string(female ? "_Female" : "_Male") + (gait ? "_Brisk" : "_Relaxed");
  const float walkCycle = gait ? 0.95f : 1.1f;
  const float runCycle = gait ? 0.65f : 0.7f;
  const float walkLegs = gait ? 30.0f : 26.0f;
  Json children = Json::array({
      {{"threshold", 0.0f}, {"clip", Idle("Idle" + suffix, style)}},
      {{"threshold", g.WalkSpeed},
       {"clip", Stride("Walk" + suffix, walkCycle, g.WalkSpeed, walkLegs, 2.0f, 0.015f, style)}},
      {{"threshold", g.RunSpeed},
       {"clip", Stride("Run" + suffix, runCycle, g.RunSpeed, 42.0f, 12.0f, 0.035f, style)}},
  });
  // These are the ways out of locomotion. A change of Gender or StandWalkRun_Type alone does not
  // switch state; it takes effect after the next panic start or stand-up, both of which end in
  // ToLocomotion.
  Json transitions = Json::array({
      Transition("PanicStart", Json::array({Condition("Panic", "If")}), 0.1f),
      Transition("StandUpFaceUp",
                 Json::array({Condition("StandUp", "If"), Condition("FaceUp", "If")}), 0.0f),
      Transition("StandUpFaceDown",
                 Json::array({Condition("StandUp", "If"), Condition("FaceUp", "IfNot")}), 0.0f),
  });
  return {{"name", LocomotionName(female, gait)},
          {"speedParameter", "AnimatorSpeed"},
          {"blendTree", {{"parameter", "Forward&Back"}, {"children", std::move(children)}}},
          {"transitions", std::move(transitions)}};
}

}  // namespace

Json PedestrianController() {
  Json states = Json::array();
  // A state without a clip that serves as a fork: its exit time of 0 and lack of blending send the
  // body straight to its own locomotion. With parameters left at their zero defaults that is the
  // relaxed male.
  states.push_back({{"name", "Choose"}, {"transitions", ToLocomotion(0.0f, 0.0f)}});
  for (bool female : {false, true}) {
    for (int gait : {0, 1}) states.push_back(Locomotion(female, gait));
  }
  states.push_back({{"name", "PanicStart"},
                    {"speedParameter", "AnimatorSpeed"},
                    {"clip", PanicStart()},
                    {"transitions", ToLocomotion(1.0f, 0.2f)}});
  for (bool faceUp : {true, false}) {
    states.push_back({{"name", faceUp ? "StandUpFaceUp" : "StandUpFaceDown"},
                      {"clip", StandUp(faceUp)},
                      {"transitions", ToLocomotion(1.0f, 0.25f)}});
  }
  return {
      {"parameters", Json::array({Param("Forward&Back", "Float"),
                                  Param("AnimatorSpeed", "Float", 1.0f), Param("Panic", "Bool"),
                                  Param("Gender", "Float"), Param("StandWalkRun_Type", "Float"),
                                  Param("StandUp", "Trigger"), Param("FaceUp", "Bool")})},
      {"layers",
       Json::array(
           {{{"name", "Base Layer"}, {"defaultState", "Choose"}, {"states", std::move(states)}}})}};
}

// The monster's one bone stands at kMonsterRootHeight; lying, the box's 3 m depth puts it 1.5 m up.
constexpr float kMonsterRootHeight = 4.0f;
constexpr const char* kMonsterRoot = "Root_bone";

// Rolled over from lying on the back or the front back onto its feet.
Json MonsterStandUp(bool faceUp) {
  // All three position axes and all three rotations are keyed, as in the other monster clips. The
  // bone starts 1.5 m up, turned by 90 degrees, and stands at 4 m from 1.2 s on.
  const float length = 1.5f;
  const float lying = faceUp ? -90.0f : 90.0f;
  Json c = Json::array();
  c.push_back(Curve(kMonsterRoot, "Transform.localPosition.x", Hold(length, 0.0f)));
  c.push_back(Curve(
      kMonsterRoot, "Transform.localPosition.y",
      Keys(
          {{0.0f, 1.5f}, {0.7f, 2.6f}, {1.2f, kMonsterRootHeight}, {length, kMonsterRootHeight}})));
  c.push_back(Curve(kMonsterRoot, "Transform.localPosition.z", Hold(length, 0.0f)));
  Turn(c, kMonsterRoot, Keys({{0.0f, lying}, {0.7f, lying * 0.5f}, {1.2f, 0.0f}, {length, 0.0f}}),
       Hold(length, 0.0f), Hold(length, 0.0f));
  return Clip(faceUp ? "StandUpFaceUp" : "StandUpFaceDown", length, false, std::move(c), 0.0f);
}

Json MonsterController() {
  const std::string figure = std::string(kMonsterRoot) + "/Figure";
  // Every clip but the stand-ups holds the bone upright: the ragdoll's bake samples the
  // stand-ups' lying first frames onto it.
  const auto squash = [&](float length, Json keys) {
    Json curves = Json::array({Curve(figure, "Transform.localScale.y", std::move(keys))});
    curves.push_back(Curve(kMonsterRoot, "Transform.localPosition.x", Hold(length, 0.0f)));
    curves.push_back(
        Curve(kMonsterRoot, "Transform.localPosition.y", Hold(length, kMonsterRootHeight)));
    curves.push_back(Curve(kMonsterRoot, "Transform.localPosition.z", Hold(length, 0.0f)));
    Turn(curves, kMonsterRoot, Hold(length, 0.0f), Hold(length, 0.0f), Hold(length, 0.0f));
    return Json{{"length", length}, {"loop", true}, {"curves", std::move(curves)}};
  };
  Json children = Json::array({
      {{"threshold", 0},
       {"rootSpeed", Json::array({0, 0, 0})},
       {"clip", squash(2.0f, Keys({{0.0f, 0.5f}, {1.0f, 0.49f}, {2.0f, 0.5f}}))}},
      {{"threshold", 10},
       {"rootSpeed", Json::array({0, 0, 5})},
       {"clip",
        squash(0.6f,
               Keys({{0.0f, 0.5f}, {0.15f, 0.46f}, {0.3f, 0.5f}, {0.45f, 0.46f}, {0.6f, 0.5f}}))}},
  });
  Json flail = squash(0.4f, Keys({{0.0f, 0.5f}, {0.1f, 0.42f}, {0.2f, 0.55f}, {0.4f, 0.5f}}));
  // Returns a new list on each call, because both states append a transition of their own and then
  // move the list away. The stand-ups come first in both lists, ahead of the "Flailing" switch.
  const auto standUp = [] {
    return Json::array(
        {Transition("StandUpFaceUp",
                    Json::array({Condition("StandUp", "If"), Condition("FaceUp", "If")}), 0.0f),
         Transition("StandUpFaceDown",
                    Json::array({Condition("StandUp", "If"), Condition("FaceUp", "IfNot")}),
                    0.0f)});
  };
  Json locomotion = standUp();
  locomotion.push_back(Transition("Flailing", Json::array({Condition("Flailing", "If")}), 0.2f));
  Json flailing = standUp();
  flailing.push_back(Transition("Locomotion", Json::array({Condition("Flailing", "IfNot")}), 0.2f));
  Json states = Json::array({
      {{"name", "Locomotion"},
       {"speedParameter", "AnimatorSpeed"},
       {"blendTree", {{"parameter", "Forward&Back"}, {"children", std::move(children)}}},
       {"transitions", std::move(locomotion)}},
      {{"name", "Flailing"}, {"clip", std::move(flail)}, {"transitions", std::move(flailing)}},
  });
  for (bool faceUp : {true, false}) {
    states.push_back({{"name", faceUp ? "StandUpFaceUp" : "StandUpFaceDown"},
                      {"clip", MonsterStandUp(faceUp)},
                      {"transitions",
                       Json::array({Transition("Locomotion", Json::array(), 0.2f, true, 1.0f)})}});
  }
  return {
      {"parameters",
       Json::array({Param("Forward&Back", "Float"), Param("AnimatorSpeed", "Float", 1.0f),
                    Param("States", "Int"), Param("Collide", "Float"),
                    Param("AttackPositionHeight", "Float"), Param("Size", "Float"),
                    Param("IsGrounded", "Bool"), Param("Flailing", "Bool"), Param("Action", "Int"),
                    Param("StandUp", "Trigger"), Param("FaceUp", "Bool")})},
      {"layers", Json::array({{{"name", "Base Layer"},
                               {"defaultState", "Locomotion"},
                               {"states", std::move(states)}}})}};
}

}  // namespace tarnwell::tools::voxelgen
