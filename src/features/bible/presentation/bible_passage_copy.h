#pragma once

#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class BibleTextSource;

// Copying verses from the reader: the quoted text with its reference goes to the clipboard
// as plain text, and a two-second snack says what was copied (or that nothing could be).
// Nothing happens once `context` has gone before the text arrived.
Task<> copyBiblePassage(
    QPointer<QWidget> context, BibleTextSource &text, QString bookName, QString bookId, int chapter, QString translationId, int verse);
Task<> copyBiblePassageRange(QPointer<QWidget> context, BibleTextSource &text, QString bookName, QString bookId, int chapter,
    QString translationId, int lastVerse, int firstVerse);

// A two-second snack with the message on `context`'s window, in place of the one showing.
void showActionSnack(QWidget *context, const QString &message);

// The verse's text as the text source has it, "" when it cannot be read.
Task<QString> verseTextOrEmpty(BibleTextSource &text, QString bookId, int chapter, QString translationId, int verse);
