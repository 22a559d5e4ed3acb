#include <screens/widget.h>
