#pragma once

#include <QString>

// One end of a text trimmed of the white space QString::trimmed removes (QChar::isSpace),
// for rules that trim a single side.
QString withoutLeadingSpace(const QString &text);
QString withoutTrailingSpace(const QString &text);
