/*
 * Defines the class name that the base reports for itself.
 */
#include "base/kxwizard.h"

const char *const KxWizard::ClassName = "KxWizard";

const char *KxWizard::WhatItIs() const
{
    return ClassName;
}
