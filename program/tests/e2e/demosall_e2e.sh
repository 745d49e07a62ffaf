#!/bin/bash
# All 41 air shows of Option > Auto Demo > Aerobatics through the menu (label e2e-slow: the
# test command leaves it out, the nightly run takes it).
source "$(dirname "$0")/demos_e2e.sh" all
