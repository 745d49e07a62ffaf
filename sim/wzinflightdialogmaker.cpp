/*
 * Defines the shared registration point from which simulations obtain their dialogs.
 */
#include "sim/wzinflightdialogmaker.h"

KxMaker<WzInFlightDialogMaker> WzInFlightDialogMaker::maker;
