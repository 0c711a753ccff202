#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/voxelgen/voxelgen.h"

namespace tarnwell::tools::voxelgen {

// A person built of rigid parts: each part is its own voxel model under a bone object (a name
// ending in "bone", the hips the root of the bones), so clips pose the bones and ragdolls can
// take them over. Voxels are kHumanVoxel metres: a person stands 1.75 m tall.
inline constexpr float kHumanVoxel = 0.0625f;
inline constexpr float kHumanHeight = 1.75f;

struct HumanColors {
  int32_t Skin = 0;
  int32_t Hair = 0;
  int32_t Eyes = 0;
  int32_t Shirt = 0;
  int32_t Trousers = 0;
  int32_t Shoes = 0;
};

// The colour schemes, one per shipped person template (Prefabs/People/Human_<k>).
std::vector<HumanColors> HumanSchemes();

enum class HumanPart { Hips, Torso, Head, Arm, Leg };
const char* HumanPartName(HumanPart part);
// A part's model, standing on its grid's floor and facing +z.
Grid HumanPartModel(HumanPart part, const HumanColors& colors);

// Walking speeds (m/s) the clips carry their body at; the pedestrian blend uses them as
// thresholds of "Forward&Back", so a body moves at the speed its parameter says.
struct Gait {
  float WalkSpeed = 0.0f;
  float RunSpeed = 0.0f;
};
// Gaits by "StandWalkRun_Type" (0: relaxed, 1: brisk).
std::vector<Gait> HumanGaits();

// What sets one person's template apart: its name, the figure whose part models its bones carry
// ("Voxels/People/<Figure>_<part>"), its gender, panic and side.
struct PersonLook {
  std::string Name;
  std::string Figure;
  float Gender = 0.0f;
  float PanicProbability = 0.0f;
  float PanicTime = 0.0f;
  std::string Fraction;
};
// A person's template: the root on layer "NPC" with capsule collider, rigid body, the animator
// with "Animation/Pedestrian", root motion, its entity, ragdoll, health and bar, side, attack
// point and the bones, then `extra` components and `extraChildren`.
nlohmann::ordered_json PersonTemplate(const PersonLook& look, const nlohmann::ordered_json& extra,
                                      const nlohmann::ordered_json& extraChildren);

// The template of person k: a root on layer "NPC" with capsule collider, rigid body, the
// animator with "Animation/Pedestrian", root motion, its entity and links, and the bones.
nlohmann::ordered_json HumanPrefab(int k);

// What a person leaves when it dies: one roll of money, the three sums weighted 6, 3 and 1.
nlohmann::ordered_json MoneyDropReward(int small, int middle, int large);
// The navigation areas pedestrians walk: all but area 1, the pond's and the car parks'.
inline constexpr int kPedestrianAreaMask = ~(1 << 1);
// The pooled template of spawned pedestrian k (Prefabs/People/Pedestrian_<k>): person k made by
// the spawner's factory rather than by itself, with its navigation agent, walker's agent and the
// culler of its shadows and animator.
nlohmann::ordered_json PedestrianPrefab(int k);
std::string PedestrianPrefabPath(int k);
// The controller "Animation/Pedestrian": a 1D blend of idle, walk and run on "Forward&Back" per
// gait and gender ("StandWalkRun_Type", "Gender"), a panic start on "Panic" and the two
// stand-up clips of ragdolls ("StandUp", "FaceUp").
nlohmann::ordered_json PedestrianController();
// The controller "Animation/Monster": walking blend on "Forward&Back" at "AnimatorSpeed", and
// flailing while "Flailing" is set.
nlohmann::ordered_json MonsterController();

// A JSON file that ships with the game: its path under assets/resources/ and its text.
struct ShippedDocument {
  std::string Path;
  nlohmann::ordered_json Json;
};
std::vector<ShippedDocument> ShippedDocuments();
// The text a document is shipped as.
std::string DocumentText(const ShippedDocument& doc);
// Writes it, creating parent folders; throws std::runtime_error naming a file it cannot write.
void WriteDocument(const ShippedDocument& doc, const std::filesystem::path& file);

// The voxel models of the people (every part in every scheme).
std::vector<ShippedModel> HumanModels();

}  // namespace tarnwell::tools::voxelgen
