#include "../screens/widget.h"
