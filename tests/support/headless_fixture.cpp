#include "headless_fixture.h"
