#include "display/NumberDisplay.h"
