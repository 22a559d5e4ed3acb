#pragma once
#include "window/top.h"
