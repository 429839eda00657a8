#include "features/commentaries/domain/modernize_references.h"

QString modernizeReferences(const QString &prose)
{
    return prose;
}
