/*
 * Binds the destruction components to the scene serializer. Two JSON readers turn the records
 * nested inside component fields into structs, the Declare functions pair field names with member
 * pointers, and Register bundles a name, a type, a factory and the fields into one registry entry.
 * RegisterDestructionTypes is the entry point and has to run on a registry before scenes naming
 * these components can be read through it. The readers stay outside the unnamed namespace because
 * nlohmann's get finds from_json by argument-dependent lookup.
 */
#include "voxels/engine/destruction/destruction_types.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "voxels/engine/destruction/destructable_voxels.h"
#include "voxels/engine/fracture/voxels_fracture_object.h"
#include "voxels/engine/structure/voxels_clusters_destruction_container.h"
#include "voxels/engine/structure/voxels_container_joint.h"

namespace quillast::voxel_engine::destructions {

// Graph nodes and joint spheres are records inside their components' fields.
void from_json(const nlohmann::json& j, ClustersConnectionData& node) {
  // A null value iterates zero times, so without this check it would pass as an empty node. An
  // empty object is accepted and leaves the node as it was.
  if (!j.is_object()) throw std::runtime_error("a cluster node must be an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "root") {
      node.root = it->get<engine::scene::Ref<DestructableVoxels>>();
    } else if (it.key() == "isFixed") {
      node.isFixed = it->get<bool>();
    } else if (it.key() == "connections") {
      // Replaces the whole list rather than appending to it; the references resolve through the
      // same Ref conversion as root.
      node.connections = it->get<std::vector<engine::scene::Ref<DestructableVoxels>>>();
    } else {
      // An unknown key fails the load, so a misspelt field cannot silently leave its member
      // unchanged.
      throw std::runtime_error("unknown field '" + it.key() + "' of a cluster node");
    }
  }
}

// Keys match by exact case: "Radius" is read, while "radius" reaches the throw. A key that is
// absent leaves its member untouched.
void from_json(const nlohmann::json& j, JointData& joint) {
  if (!j.is_object()) throw std::runtime_error("a joint sphere must be an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "Radius") {
      joint.Radius = it->get<float>();
    } else if (it.key() == "Center") {
      joint.Center = engine::serial::detail::ReadVector<3>(*it);
    } else {
      throw std::runtime_error("unknown field '" + it.key() + "' of a joint sphere");
    }
  }
}

namespace {

// The strings are the names used in saved data, so renaming one breaks existing scenes even if the
// member keeps its name. Run-time state such as the voxel count and the collapsed flag is not
// declared here.
void DeclareDestructableVoxels(engine::serial::Fields<DestructableVoxels>& f) {
  f.Add("voxelsContainer", &DestructableVoxels::voxelsContainer)
      .Add("makePhysicalOnCollapse", &DestructableVoxels::makePhysicalOnCollapse)
      .Add("collapsePercentsThresh", &DestructableVoxels::collapsePercentsThresh)
      .Add("interpolation", &DestructableVoxels::interpolation)
      .Add("destructionCollider", &DestructableVoxels::destructionCollider);
}

void DeclareFractureObject(engine::serial::Fields<VoxelsFractureObject>& f) {
  f.Add("voxelsContainer", &VoxelsFractureObject::voxelsContainer)
      .Add("toughness", &VoxelsFractureObject::toughness)
      .Add("minFractureSize", &VoxelsFractureObject::minFractureSize)
      .Add("maxFractureSize", &VoxelsFractureObject::maxFractureSize)
      .Add("collapseHangingParts", &VoxelsFractureObject::collapseHangingParts);
}

void DeclareClusters(engine::serial::Fields<VoxelsClustersDestructionContainer>& f) {
  using C = VoxelsClustersDestructionContainer;
  // The connections field is what brings in the cluster node reader above.
  f.Add("connectionsUpdateDelay", &C::connectionsUpdateDelay)
      .Add("updateConnectionsInRuntime", &C::updateConnectionsInRuntime)
      .Add("updateIntegrityInRuntime", &C::updateIntegrityInRuntime)
      .Add("connections", &C::connections);
}

void DeclareContainerJoint(engine::serial::Fields<VoxelsContainerJoint>& f) {
  // Each element of joints is read by the JointData reader above.
  f.Add("joints", &VoxelsContainerJoint::joints)
      .Add("parentOnlyMode", &VoxelsContainerJoint::parentOnlyMode);
}

void DeclareJoint(engine::serial::Fields<VoxelsJoint>& f) {
  f.Add("fixationRadius", &VoxelsJoint::fixationRadius)
      .Add("center", &VoxelsJoint::center)
      .Add("disableOnFixationBreak", &VoxelsJoint::disableOnFixationBreak);
}

// A registration with fields declared outside the type.
template <class T>
void Register(engine::serial::TypeRegistry& registry, const char* name,
              void (*declare)(engine::serial::Fields<T>&)) {
  // With a null declare the list stays empty, and the type is registered as having no fields.
  engine::serial::Fields<T> fields;
  if (declare) declare(fields);
  // The factory lambda captures nothing, since T is fixed by the template; each call makes a new
  // component.
  registry.Add(engine::serial::ComponentType{
      name, typeid(T), [] { return engine::scene::NewComponent<T>(); }, fields.List()});
}

}  // namespace

void RegisterDestructionTypes(engine::serial::TypeRegistry& registry) {
  Register<DestructableVoxels>(registry, "DestructableVoxels", DeclareDestructableVoxels);
  // The root has nothing set in the editor, as it gathers its parts at run time. A bare nullptr
  // gives no type to deduce, so T must be spelled out.
  Register<DestructableVoxelsRoot>(registry, "DestructableVoxelsRoot", nullptr);
  Register<VoxelsFractureObject>(registry, "VoxelsFractureObject", DeclareFractureObject);
  Register<VoxelsClustersDestructionContainer>(registry, "VoxelsClustersDestructionContainer",
                                               DeclareClusters);
  Register<VoxelsContainerJoint>(registry, "VoxelsContainerJoint", DeclareContainerJoint);
  Register<VoxelsJoint>(registry, "VoxelsJoint", DeclareJoint);
}

}  // namespace quillast::voxel_engine::destructions
