/*
 * Bakes triangle geometry into a tiled Detour navigation mesh with Recast. Build checks the
 * settings, gathers the sources into one triangle soup, lays a grid of square tiles over it and
 * sorts the triangles into those tiles. Worker jobs then turn each tile's triangles into Detour
 * data, sharing the soup, grid and bins read-only and writing to separate slots. The calling
 * thread waits for them and adds the results to the mesh, which takes ownership of the tile
 * memory. The counting methods at the end walk the mesh's tile slots and skip the empty ones.
 */
#include "engine/nav/nav_mesh_data.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/jobs/job_handle.h"
#include "engine/jobs/job_system.h"

namespace engine::nav {

namespace {

// Recast's area 0 is "not walkable": area n of ours is Recast's n + 1 while baking.
constexpr unsigned char ToRecastArea(int area) {
  // BuildTile takes the 1 off again before the polygons reach Detour: area 3 is baked as 4 and
  // stored as 3.
  return static_cast<unsigned char>(area + 1);
}

// Frees a Recast object when the scope ends, also when a later step throws. A copy would free the
// same pointer twice, so it is built in place and not passed around.
template <class D>
struct Owned {
  D* p;
  void (*free)(D*);
  ~Owned() { free(p); }
  D* operator->() const { return p; }
  D& operator*() const { return *p; }
};

void CheckSettings(const NavMeshBuildSettings& s) {
  // Stated as what must hold, so a NaN makes a comparison false and is refused. The sum is finite
  // only if its terms are, which tests them all for infinity at once; agentSlope and tileSize are
  // already bounded on both sides.
  const bool ok = s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentHeight > 0.0f &&
                  s.agentRadius >= 0.0f && s.agentClimb >= 0.0f && s.tileSize >= 16 &&
                  s.tileSize <= 1024 && s.agentSlope >= 0.0f && s.agentSlope < 90.0f &&
                  std::isfinite(s.cellSize + s.cellHeight + s.agentHeight + s.agentRadius +
                                s.agentClimb + s.minRegionArea);
  if (!ok) throw std::invalid_argument("navigation mesh build settings cannot be sampled");
}

// All sources as one triangle soup with an area per triangle.
struct Soup {
  // Three floats per vertex, three indices per triangle in tris, and one entry per triangle in
  // areas, whose size is therefore the triangle count.
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  // The bounds start inside out, so the first vertex replaces both. They stay that way for an
  // empty soup, and Build does not take its grid from them then.
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};
};

Soup Gather(std::span<const NavMeshBuildSource> sources, float walkableSlope) {
  Soup soup;
  // The y part of a unit normal is the cosine of the slope, so a limit of 45 degrees requires more
  // than about 0.707. A steeper triangle has a smaller y, and one facing down a negative y.
  const float walkableY = std::cos(glm::radians(walkableSlope));
  for (std::size_t s = 0; s < sources.size(); ++s) {
    const auto& src = sources[s];
    if (src.area < 0 || src.area >= kAreaCount) {
      throw std::invalid_argument("navigation source " + std::to_string(s) + " has area " +
                                  std::to_string(src.area) + ", outside 0.." +
                                  std::to_string(kAreaCount - 1));
    }
    if (src.indices.size() % 3 != 0) {
      throw std::invalid_argument("navigation source " + std::to_string(s) +
                                  " has an index count that is not a multiple of 3");
    }
    // Taken before this source's vertices are appended, to shift its indices into the shared list:
    // after a first source with 4 vertices, index 2 of the second becomes 6.
    const int base = static_cast<int>(soup.verts.size() / 3);
    for (const glm::vec3& v : src.vertices) {
      soup.verts.insert(soup.verts.end(), {v.x, v.y, v.z});
      soup.min = glm::min(soup.min, v);
      soup.max = glm::max(soup.max, v);
    }
    for (std::size_t i = 0; i < src.indices.size(); i += 3) {
      glm::vec3 p[3];
      for (int k = 0; k < 3; ++k) {
        const int index = src.indices[i + k];
        if (index < 0 || static_cast<std::size_t>(index) >= src.vertices.size()) {
          throw std::invalid_argument("navigation source " + std::to_string(s) + " index " +
                                      std::to_string(index) + " names no vertex");
        }
        p[k] = src.vertices[static_cast<std::size_t>(index)];
        soup.tris.push_back(base + index);
      }
      // The faces wind clockwise seen from outside in a left-handed frame, so (b - a) x (c - a)
      // points out of the solid: up for a floor.
      const glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
      const float len = glm::length(n);
      // Testing the length first avoids dividing by zero for a triangle without area.
      const bool floor = len > 0.0f && n.y / len > walkableY;
      // Triangles that are not floor are kept with the null area instead of dropped, because walls
      // and ceilings must still be rasterized to block the space.
      soup.areas.push_back(floor ? ToRecastArea(src.area) : RC_NULL_AREA);
    }
  }
  return soup;
}

// The origin is the minimum corner of the geometry and tileWorld the side of a tile in world
// units: 64 cells of 0.25 make 16. Without geometry both tile counts stay 0.
struct Grid {
  glm::vec3 origin{0.0f};
  float tileWorld = 0.0f;
  int tilesX = 0, tilesZ = 0;
};

// Triangles of each tile, widened by the border so that tiles meet.
std::vector<std::vector<int>> BinTriangles(const Soup& soup, const Grid& grid, float border) {
  // Stored row by row, tile (x, z) at z * tilesX + x; Build splits its job index the same way.
  std::vector<std::vector<int>> bins(static_cast<std::size_t>(grid.tilesX * grid.tilesZ));
  const int count = static_cast<int>(soup.areas.size());
  for (int t = 0; t < count; ++t) {
    float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float hi[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (int k = 0; k < 3; ++k) {
      const float* v = &soup.verts[static_cast<std::size_t>(soup.tris[t * 3 + k]) * 3];
      lo[0] = std::min(lo[0], v[0]);
      hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]);
      hi[1] = std::max(hi[1], v[2]);
    }
    // The clamp puts a widened edge that falls outside the grid on the outermost tile. With no
    // tiles there are also no triangles, so it is not reached with an upper limit of -1.
    auto cell = [&](float v, float o, int n) {
      return std::clamp(static_cast<int>(std::floor((v - o) / grid.tileWorld)), 0, n - 1);
    };
    // With an origin of 0, tiles of 16 and a border of 1.5, a triangle from x = 14 to 15 reaches
    // from 12.5 to 16.5 and goes into tiles 0 and 1. The test uses the bounding box, so a tile may
    // get a triangle that only passes near it.
    const int x0 = cell(lo[0] - border, grid.origin.x, grid.tilesX);
    const int x1 = cell(hi[0] + border, grid.origin.x, grid.tilesX);
    const int z0 = cell(lo[1] - border, grid.origin.z, grid.tilesZ);
    const int z1 = cell(hi[1] + border, grid.origin.z, grid.tilesZ);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x)
        bins[static_cast<std::size_t>(z * grid.tilesX + x)].push_back(t);
    }
  }
  return bins;
}

rcConfig TileConfig(const NavMeshBuildSettings& s, const Grid& grid, const Soup& soup, int tx,
                    int tz) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so the agent is never taken as smaller or
  // more able than asked. With cells of 0.25, a height of 1.9 becomes 8 cells, a climb of 0.4
  // becomes 1, and a radius of 0.6 becomes 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Areas are given in square world units and divided by the area of one cell: 2 square units at a
  // cell size of 0.25 become 32 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  cfg.mergeRegionArea = static_cast<int>(20.0f / (s.cellSize * s.cellSize));
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  // Erosion and region building need to see past the tile's edge, or neighbours would not line up.
  // A radius of 3 cells gives a border of 6, and a 64-cell tile is then sampled 76 cells wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  // The bounds must span exactly width times cell size. For tile 0 of side 16 with a border of 1.5
  // they run from -1.5 to 17.5 around the origin: 19 units, or 76 cells of 0.25.
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = grid.origin.x + static_cast<float>(tx) * grid.tileWorld - border;
  cfg.bmin[1] = soup.min.y - 1.0f;
  cfg.bmin[2] = grid.origin.z + static_cast<float>(tz) * grid.tileWorld - border;
  cfg.bmax[0] = grid.origin.x + static_cast<float>(tx + 1) * grid.tileWorld + border;
  // The agent's height is added on top so that the highest floor still has standing room inside
  // the field.
  cfg.bmax[1] = soup.max.y + s.agentHeight + 1.0f;
  cfg.bmax[2] = grid.origin.z + static_cast<float>(tz + 1) * grid.tileWorld + border;
  return cfg;
}

// One tile's Detour data (dtAlloc'ed), or none when the tile has no floor.
std::pair<unsigned char*, int> BuildTile(const Soup& soup, const std::vector<int>& tris,
                                         const rcConfig& cfg, int tx, int tz) {
  if (tris.empty()) return {nullptr, 0};
  rcContext ctx(false);
  Owned<rcHeightfield> solid{rcAllocHeightfield(), rcFreeHeightField};
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                           cfg.ch)) {
    throw std::runtime_error("navigation mesh: out of memory for a tile's heightfield");
  }
  for (int t : tris) {
    const float* v0 = &soup.verts[static_cast<std::size_t>(soup.tris[t * 3]) * 3];
    const float* v1 = &soup.verts[static_cast<std::size_t>(soup.tris[t * 3 + 1]) * 3];
    const float* v2 = &soup.verts[static_cast<std::size_t>(soup.tris[t * 3 + 2]) * 3];
    rcRasterizeTriangle(&ctx, v0, v1, v2, soup.areas[static_cast<std::size_t>(t)], *solid,
                        cfg.walkableClimb);
  }
  // The order matters: the first filter can make low obstacles walkable, and the next two then
  // remove ledges and places without headroom, among those spans too.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield> chf{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
  // Each call works on the result of the one before, and || stops at the first failure. Erosion
  // comes before the regions so that they are cut from ground the agent's centre can stand on; the
  // distance field is what rcBuildRegions grows them from.
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    throw std::runtime_error("navigation mesh: a tile's regions could not be built");
  }
  Owned<rcContourSet> contours{rcAllocContourSet(), rcFreeContourSet};
  Owned<rcPolyMesh> poly{rcAllocPolyMesh(), rcFreePolyMesh};
  Owned<rcPolyMeshDetail> detail{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
  if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) ||
      !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *detail)) {
    throw std::runtime_error("navigation mesh: a tile's polygons could not be built");
  }
  // Triangles alone do not make a floor: walls, steep faces or areas eroded away leave no
  // polygons, and the tile is then left out.
  if (poly->npolys == 0) return {nullptr, 0};
  // Recast and Detour use 16-bit vertex indices with 0xffff reserved, so the count has to stay
  // below it.
  if (poly->nverts >= 0xffff) {
    throw std::runtime_error("navigation mesh: a tile has too many vertices; use smaller tiles");
  }
  for (int i = 0; i < poly->npolys; ++i) {
    // Undoes ToRecastArea and gives each polygon the single flag bit of its area: 4 becomes area 3
    // with flag 8.
    const int area = poly->areas[i] - 1;
    poly->areas[i] = static_cast<unsigned char>(area);
    poly->flags[i] = static_cast<unsigned short>(1u << area);
  }
  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Converted back from whole cells, so Detour gets the rounded sizes the tile was baked with: a
  // height of 1.9 that became 8 cells of 0.25 is passed on as 2.0.
  params.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
  params.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
  params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
  // Detour's second tile axis runs along world z, hence tz for tileY. The pair must match the grid
  // cell used for the bounds, because the mesh finds neighbouring tiles by it.
  params.tileX = tx;
  params.tileY = tz;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    throw std::runtime_error("navigation mesh: a tile's data could not be made");
  }
  return {data, size};
}

void AddTile(dtNavMesh& mesh, unsigned char* data, int size) {
  // On success the mesh owns the data and frees it later. On refusal it is freed here before the
  // throw, so the caller must not free that tile again.
  if (dtStatusFailed(mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(data);
    throw std::runtime_error("navigation mesh: a tile was refused");
  }
}

}  // namespace

// Also releases the data of the tiles that were added with DT_TILE_FREE_DATA.
void NavMeshData::MeshDeleter::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}

NavMeshData::NavMeshData() : mesh_(dtAllocNavMesh()) {
  if (!mesh_) throw std::bad_alloc();
}

NavMeshData::~NavMeshData() = default;

std::shared_ptr<NavMeshData> NavMeshData::Build(std::span<const NavMeshBuildSource> sources,
                                                const NavMeshBuildSettings& settings) {
  // Has to come first, since the steps below divide by the cell sizes.
  CheckSettings(settings);
  const Soup soup = Gather(sources, settings.agentSlope);
  auto data = std::make_shared<NavMeshData>();
  data->fingerprint_ = Fingerprint(sources, settings);

  Grid grid;
  grid.tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
  // An empty soup skips this and yields a valid mesh without tiles. Otherwise a partly used tile
  // counts in full: a width of 40 with tiles of 16 needs 3, and a zero extent still gets 1.
  if (!soup.areas.empty()) {
    grid.origin = soup.min;
    grid.tilesX =
        std::max(1, static_cast<int>(std::ceil((soup.max.x - soup.min.x) / grid.tileWorld)));
    grid.tilesZ =
        std::max(1, static_cast<int>(std::ceil((soup.max.z - soup.min.z) / grid.tileWorld)));
  }
  // Rounds the tile count up to a power of two: 3 x 2 = 6 tiles need 8 slots, so 3 bits. A count
  // that the limit of kMaxTileBits cuts short is caught by the next check.
  const int tileBits = std::min(
      static_cast<int>(
          dtIlog2(dtNextPow2(static_cast<unsigned>(std::max(1, grid.tilesX * grid.tilesZ))))),
      kMaxTileBits);
  if ((1 << tileBits) < grid.tilesX * grid.tilesZ) {
    throw std::invalid_argument("navigation mesh: the geometry needs too many tiles");
  }
  dtNavMeshParams params{};
  params.orig[0] = grid.origin.x;
  params.orig[1] = grid.origin.y;
  params.orig[2] = grid.origin.z;
  params.tileWidth = grid.tileWorld;
  params.tileHeight = grid.tileWorld;
  params.maxTiles = 1 << tileBits;
  // Tile and polygon indices share 22 bits of a Detour reference, so more tiles leave fewer
  // polygons for each: 3 tile bits leave 19, or 524288 polygons.
  params.maxPolys = 1 << (22 - tileBits);
  if (dtStatusFailed(data->mesh_->init(&params))) {
    throw std::runtime_error("navigation mesh: the mesh could not be set up");
  }
  // The border depends only on the settings, so the config of any tile will do to learn it.
  const rcConfig probe = TileConfig(settings, grid, soup, 0, 0);
  const auto bins =
      BinTriangles(soup, grid, static_cast<float>(probe.borderSize) * settings.cellSize);
  // Tiles bake apart on the workers; the mesh takes them on this thread.
  const int tileCount = grid.tilesX * grid.tilesZ;
  // Sized in full beforehand, so each job writes its own slot without a lock and the vector does
  // not move under them.
  std::vector<std::pair<unsigned char*, int>> tiles(static_cast<std::size_t>(tileCount),
                                                    {nullptr, 0});
  const jobs::JobHandle bake =
      jobs::JobSystem::Instance().ScheduleParallelFor(tileCount, 1, [&](int i) {
        // With 3 tiles per row, job 5 is tile x = 2, z = 1.
        const int tx = i % grid.tilesX, tz = i / grid.tilesX;
        tiles[static_cast<std::size_t>(i)] =
            BuildTile(soup, bins[static_cast<std::size_t>(i)],
                      TileConfig(settings, grid, soup, tx, tz), tx, tz);
      });
  try {
    bake.Complete();
  } catch (...) {
    // The finished tiles do not belong to the mesh yet, so they are freed by hand; slots left null
    // are harmless to dtFree.
    for (auto& [tile, size] : tiles) dtFree(tile);
    throw;
  }
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (!tiles[i].first) continue;
    try {
      AddTile(*data->mesh_, tiles[i].first, tiles[i].second);
    } catch (...) {
      // Tiles before i belong to the mesh and go with it, and AddTile has freed tile i itself,
      // which leaves only the later ones.
      for (std::size_t j = i + 1; j < tiles.size(); ++j) dtFree(tiles[j].first);
      throw;
    }
  }
  return data;
}

int NavMeshData::TileCount() const {
  const dtNavMesh& mesh = *mesh_;
  int n = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // The mesh has a fixed table of slots, usually more than there are tiles; a slot without a
    // header is empty.
    if (tile && tile->header) ++n;
  }
  return n;
}

int NavMeshData::PolygonCount() const {
  return PolygonCount(kAllAreas);
}

// Takes one area index or kAllAreas, not a mask of several areas: the value is compared for
// equality with the area stored in each polygon.
int NavMeshData::PolygonCount(int area) const {
  const dtNavMesh& mesh = *mesh_;
  int n = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      if (area == kAllAreas || tile->polys[p].getArea() == area) ++n;
    }
  }
  return n;
}

}  // namespace engine::nav
