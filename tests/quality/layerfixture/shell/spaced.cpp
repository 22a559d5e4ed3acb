  #  include "window/top.h"
