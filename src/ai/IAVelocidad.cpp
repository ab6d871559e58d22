#include "ai/IAVelocidad.h"
