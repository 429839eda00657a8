#pragma once

#include <QHash>
#include <QString>

// The raw OSIS entries of a SWORD Bible module, keyed "<book id>:<chapter>:<verse>" for
// the 66 books (introductions left out). Throws std::runtime_error when the module is
// missing.
QHash<QString, QString> readSwordOsisVerses(const QString &libraryPath, const QString &moduleName);
