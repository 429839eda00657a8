#include "features/devotional/domain/devotional_step.h"

QString DevotionalStep::toolLabel() const
{
    return title;
}
