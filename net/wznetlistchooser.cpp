/*
 * Defines the static maker through which a list chooser is made.
 */
#include "net/wznetlistchooser.h"

KxMaker<WzNetListChooser, int> WzNetListChooser::maker;
