#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The lemma index of the tagged Greek New Testament and Hebrew Old Testament: for every
// Strong's number of a corpus, how often and in how many verses it occurs, how often in
// each book and in which surface forms; and the corpus's book order and word counts.
namespace LexemeIndexBuilder {

// One generated tagged book: {"<chapter>": {"<verse>": [[form, strong, ...], ...]}}.
struct TaggedBook
{
    // "TAGNT" or "TAHOT".
    QString corpus;
    QString bookId;
    QByteArray json;
};

// The index document: {"corpora": {"<corpus>": {"totalWords", "books", "order", "lemmas"}}},
// each lemma {"n", "v", "b", "f": [[form, count], ...]} with the forms most frequent first.
// Books come in canonical order; a word without a Strong's number counts for its book
// only. Throws FormatError on a book that is not tagged text.
QByteArray build(const QList<TaggedBook> &books);

// The generated tagged books below `root` (assets/tagged_text/TAGNT_*.json, TAHOT_*.json).
QList<TaggedBook> readTaggedBooks(const QString &root);

} // namespace LexemeIndexBuilder
