#pragma once

namespace tarnwell::core {

// Marks a bus event type of which at most one lives at a time.
struct IEventSingleton {};
// Marks a bus event type of which any number live at a time, one entity each.
struct IEventReplicant {};

}  // namespace tarnwell::core
