#include "ai/IAPasarID.h"
