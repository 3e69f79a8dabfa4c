#pragma once
// The heartbeat's services for a test that answers only what it looks at: a test's services
// derive from them and answer the rest.
#include "view/inert_timer_services.h"

using TimerServicesDefaults = InertTimerServices;
