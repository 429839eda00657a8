#include "utils/bool_notifier.h"
