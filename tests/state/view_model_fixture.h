#pragma once

// The fixture lives in tests/support; widget tests that include it by this path still find it.
#include "../support/editor_state_fixture.h"
