/*
 * Defines the shared tolerance and rescales it: 1e-6 * 50 gives 5e-05.
 */
#include "base/kxtolerance.h"

double KxTolerance = 1e-05;

void KxSetToleranceFromDimension(double factor, double dimension)
{
    KxTolerance = factor * dimension;
}
