#include "app/wznetlaunchsink.h"

WzNetLaunchSink::~WzNetLaunchSink() = default;
