#pragma once
// Everything game code needs of the engine's core in one include.
#include "engine/core/time/Clock.h"
#include "engine/core/scene/Component.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Object.h"
#include "engine/core/time/Routine.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/time/Time.h"
#include "engine/core/scene/Transform.h"
#include "engine/core/scene/World.h"
