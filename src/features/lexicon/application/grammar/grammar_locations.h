#pragma once

#include <QString>

// The routes of the grammar screens.

// "/grammar/rule/<id>?translation=<id>", both encoded.
QString grammarRuleLocation(const QString &ruleId, const QString &translationId);
// "/grammar?lang=hebrew|greek&translation=<id>", the id encoded.
QString grammarLibraryLocation(bool hebrew, const QString &translationId);
