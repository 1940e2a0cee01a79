#include "play/GameState.h"
