#pragma once
#include "../rules/rule.h"
