#pragma once
// Every module of the linearisation (fit variables, characteristic, polynomial
// and spline fits, solver, point file) back to its start values, each through
// its own reset. The method dialog Form4 is a window and is left alone.
void ResetLinState();
