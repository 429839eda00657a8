#pragma once

#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class BibleHeadingService;
class BibleTextSource;

// Sharing verses from the reader as a designed card with a link back into the app. A verse
// loses its section heading on the card; a long range keeps the verses that fit and the
// composer says how many did not. Nothing opens once `context` has gone.
Task<> openVerseShareComposer(QPointer<QWidget> context, BibleTextSource &text, const BibleHeadingService &headings,
    QString bookName, QString bookId, int chapter, QString translationId, int verse);
Task<> openVerseRangeShareComposer(QPointer<QWidget> context, BibleTextSource &text, const BibleHeadingService &headings,
    QString bookName, QString bookId, int chapter, QString translationId, int lastVerse, int firstVerse);
