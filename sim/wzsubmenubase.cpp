/*
 * Defines the shared static maker and the base's virtual destructor.
 */
#include "sim/wzsubmenubase.h"

KxMaker<WzSubMenuBase> WzSubMenuBase::maker;

WzSubMenuBase::~WzSubMenuBase() = default;
