#pragma once

namespace tarnwell::core::data {

// The application's version string, as players see it and as the save version records it.
inline constexpr const char* kApplicationVersion = "1.0.0";

}  // namespace tarnwell::core::data
