#pragma once

#include <QString>

// Stand-in: the commentator's prose with its old-style Scripture references rewritten
// in modern form, for display only. Until that rewriting comes, the prose unchanged.
QString modernizeReferences(const QString &prose);
