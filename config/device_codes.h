#pragma once
// The device codes are declared, with their reset, in config/devicecodes.h.
#include "config/devicecodes.h"
