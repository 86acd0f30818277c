#pragma once

// An engine header that includes the game: the layering check names this line.
#include "game/framework/GameBehaviour.h"
