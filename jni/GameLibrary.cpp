// Anchor of the game library; keeps the archive non-empty while folders fill up.
namespace game {
int libraryVersion() { return 1; }
}  // namespace game
