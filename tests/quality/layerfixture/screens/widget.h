#pragma once
#include "../shell/spaced.h"
#include "tests/helper.h"
