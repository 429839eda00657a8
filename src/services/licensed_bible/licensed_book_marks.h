#pragma once

#include "models/bible_mark_models.h"
#include "models/bible_models.h"
#include "services/bible/chapter_marks.h"
#include "utils/json.h"

#include <QList>
#include <QString>

// The layout marks that a licensed translation's book document carries in each chapter
// object beside its verses.
struct LicensedChapterMarks
{
    int number = 0;
    QList<int> paragraphs;
    QList<int> poetry;
    VerseLines lines;
    VerseSmallCaps smallCaps;
    VerseHeadings headings;

    // One value per chapter object whose "number" is an integer, in document order.
    // Malformed entries are skipped, except a line pair whose level is not a number,
    // which throws FormatError.
    static QList<LicensedChapterMarks> parseBook(const Json &document);
};

struct LicensedBook
{
    BibleBookData book;
    QList<LicensedChapterMarks> marks;
};

// Splits a decoded licensed book document into the plain book (read strictly, so a
// document the book reader refuses fails here) and its chapter marks. Pure: it runs on a
// background worker.
LicensedBook parseLicensedBook(const Json &document);

// Whether this build may serve the translation at all: the translation table knows the id
// (any case). A translation outside it never has a licensed text or recording here.
bool translationIdServedHere(const QString &translationId);

// Registers every chapter's marks as complete line data with no quotations. UI loop only.
void recordLicensedBookMarks(const QString &bookId, const QList<LicensedChapterMarks> &marks, const QString &translationId,
    const BibleMarkServices &services = BibleMarkServices::shared());
