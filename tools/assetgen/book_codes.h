#pragma once

#include <QList>
#include <QString>

// The books a source may hold, with the codes each source format names them by. The
// 66 books take their id, name, abbreviation, testament and order from the project's
// canon table; the deuterocanonical books, which only the Vulgate keeps, carry theirs here.
struct SourceBook
{
    QString id;
    QString name;
    QString abbreviation;
    QString testament;
    // 1-based: 1-66 in canonical order; the deuterocanonical books follow from 67.
    int order = 0;
    // OSIS book name as SWORD modules spell it ("Gen", "1Sam").
    QString osis;
    // USFM book code ("GEN", "1SA").
    QString usfm;
    bool deuterocanonical = false;
};

namespace BookCodes {

// The 66 books in canonical order.
const QList<SourceBook> &canonBooks();
// The 66 books followed by the deuterocanonical books that have ids.
const QList<SourceBook> &allBooks();

const SourceBook *byOsis(const QString &osis);
const SourceBook *byUsfm(const QString &usfm);
const SourceBook *byId(const QString &id);

} // namespace BookCodes
