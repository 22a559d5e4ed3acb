#include "tests/support/drive.h"
#include "../window/top.h"
