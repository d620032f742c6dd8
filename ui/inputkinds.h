#pragma once
// The input kinds and the texts of the choice controls live with the
// configuration, whose device codes are derived from them.
#include "config/input_kinds.h"
