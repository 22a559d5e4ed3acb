#pragma once
#include "screens/widget.h"
