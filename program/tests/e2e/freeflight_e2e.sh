#!/bin/bash
# -freeflight sets up a free flight of the named airplane type at a start position of the
# named field and tells the field and the airplane; with -autoexit the run ends in the menu.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
e2e_run -freeflight F-18E_SUPERHORNET AOMORI RW10 -autoexit
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Field:AOMORI" "Airplane:F-18E_SUPERHORNET"
e2e_end
