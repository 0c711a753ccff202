#pragma once

namespace engine::jobs {

// How long a native container's storage is meant to live. The kind does not change how memory is
// obtained; it documents the owner's contract and is kept on the container so that owners can
// check what they were handed:
//   Temp       - within one frame on the main thread;
//   TempJob    - for the lifetime of a job (a few frames at most), freed when the job's result is
//                consumed;
//   Persistent - long-lived, freed explicitly by its owner.
enum class Allocator { Invalid, None, Temp, TempJob, Persistent };

// Whether a new container's elements start value-initialised (zero for plain data).
enum class NativeArrayOptions { ClearMemory, UninitializedMemory };

const char* AllocatorName(Allocator allocator);

}  // namespace engine::jobs
