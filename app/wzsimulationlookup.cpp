/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "app/wzsimulationlookup.h"

WzSimulationLookup::~WzSimulationLookup() = default;
