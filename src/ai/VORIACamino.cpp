#include "ai/VORIACamino.h"
