#pragma once

// A level that reaches into another level: no edge allows it.
#include "game/framework/SceneScript.h"
#include "game/levels/level1/scene1.h"
