#pragma once
#include "storage/disk.h"
