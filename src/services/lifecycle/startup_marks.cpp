#include "services/lifecycle/startup_marks.h"

StartupMarks &StartupMarks::instance()
{
    static StartupMarks marks;
    return marks;
}
