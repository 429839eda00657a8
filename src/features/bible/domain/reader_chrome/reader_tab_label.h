#pragma once

#include <QString>

// A reader tab's short label: the book's short form and the chapter ("Gen 1", "Jn 3").
// A book outside the canon's table gives its first letter in capitals and the next two.
QString readerTabLabel(const QString &bookId, int chapter);
