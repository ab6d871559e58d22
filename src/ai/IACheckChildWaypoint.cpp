#include "ai/IACheckChildWaypoint.h"
