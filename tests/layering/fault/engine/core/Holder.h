#pragma once

// A core header that reaches into physics: the layering check names this line.
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
