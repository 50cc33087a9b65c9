#include "chemistry/subcalc.h"
