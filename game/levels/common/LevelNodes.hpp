#pragma once
// Kept for the levels that include it: the small node steps now live in headers named for
// what they hold. Include those instead:
//   Sprites.hpp (addSprite, addRow, stoppedParticle), Marks.hpp (isReady, allReady, isDragged,
//   contains, firstReadyUnder), LevelSounds.hpp (play), SilhouetteItems.hpp (blinkDark,
//   settleSilhouette), CloseUps.hpp (pushCloseUp).
#include "game/levels/common/CloseUps.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/Marks.hpp"
#include "game/levels/common/SilhouetteItems.hpp"
#include "game/levels/common/Sprites.hpp"
