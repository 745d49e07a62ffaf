/*
 * Defines the two members that an implementing class may leave as they are.
 */
#include "app/wznetlaunchsink.h"

WzNetLaunchSink::~WzNetLaunchSink() = default;

int WzNetLaunchSink::GetNumConnectedUser(void) const
{
    return 0;
}
