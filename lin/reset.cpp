/*
 * Calls the modules' resets one after another and keeps no state itself.
 */
#include "lin/reset.h"

#include "lin/characteristic.h"
#include "lin/fitvars.h"
#include "lin/pointfile.h"
#include "lin/polyfit.h"
#include "lin/solver.h"
#include "lin/spline.h"

void ResetLinState() {
  ResetFitVariables();
  ResetCharacteristicState();
  ResetPolynomialFitState();
  // Leaves SplineFitIntervals at 20, not 0: SolveSplineSystem sizes its system from it.
  ResetSplineState();
  ResetSolverState();
  ResetPointFileState();
}
