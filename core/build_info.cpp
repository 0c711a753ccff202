// Keeps the game library non-empty while its folders fill up.
namespace tarnwell::core {
const char* BuildName() { return "tarnwell"; }
}  // namespace tarnwell::core
