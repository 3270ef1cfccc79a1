#pragma once
// Every action of engine/scene in one include, for code that builds action chains.

#include "engine/scene/BezierTo.h"
#include "engine/scene/Call.h"
#include "engine/scene/Ease.h"
#include "engine/scene/FadeTo.h"
#include "engine/scene/Group.h"
#include "engine/scene/InstantVisibility.h"
#include "engine/scene/MoveTo.h"
#include "engine/scene/RemoveSelf.h"
#include "engine/scene/Repeat.h"
#include "engine/scene/RepeatForever.h"
#include "engine/scene/RotateTo.h"
#include "engine/scene/ScaleTo.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/TintTo.h"
#include "engine/scene/Wait.h"
