#include "rules/rule.h"
#include "disk.h"
#include <string>
