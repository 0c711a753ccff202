/*
 * Looks up a placement's text, turning a null result into an empty string.
 */
#include "telemetry/ads/ad_types.h"

namespace tarnwell::ads {

std::string PlacementText(EAdPlacement placement) {
  const char* text = utils::enum_extensions::GetStringValue(placement);
  return text ? text : "";
}

}  // namespace tarnwell::ads
