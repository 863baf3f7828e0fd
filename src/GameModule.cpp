// The game's component types register themselves from their own files; this unit
// keeps the library non-empty while the game grows.
namespace Tarnwick {
int GameModuleAnchor = 0;
} // namespace Tarnwick
