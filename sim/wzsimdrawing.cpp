/*
 * Defines the process-wide maker and the virtual destructor of the drawing interface.
 */
#include "sim/wzsimdrawing.h"

KxMaker<WzSimDrawing, WzSimulation &> WzSimDrawing::maker;

WzSimDrawing::~WzSimDrawing() = default;
