/*
 * Defines the static maker and the virtual destructor of the panel base.
 */
#include "world/wzinstrumentpanelbase.h"

KxMaker<WzInstrumentPanelBase> WzInstrumentPanelBase::maker;

WzInstrumentPanelBase::~WzInstrumentPanelBase() = default;
