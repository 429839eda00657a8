#pragma once

#include "services/bible/bible_ids.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

// The store behind the per-verse mark services: translation (lower-cased) → book →
// chapter → verse → marks. Chapters are replaced whole, so a refetched chapter never keeps
// marks of an older reply.
template<typename Mark>
class VerseMarkTable
{
public:
    using VerseMarks = QMap<int, QList<Mark>>;
    // book id → chapter → verse → marks
    using EditionMarks = QHash<QString, QHash<int, VerseMarks>>;

    void setChapter(const QString &translationId, const QString &bookId, int chapter, const VerseMarks &marks)
    {
        m_marks[translationId.toLower()][bookId][chapter] = marks;
    }

    void setEdition(const QString &translationId, const EditionMarks &marks) { m_marks[translationId.toLower()] = marks; }

    QList<Mark> at(const QString &translationId, const QString &bookId, int chapter, int verse) const
    {
        const auto translation = m_marks.constFind(BibleIds::foldedTranslationId(translationId));
        if (translation == m_marks.constEnd()) {
            return {};
        }
        const auto book = translation->constFind(bookId);
        if (book == translation->constEnd()) {
            return {};
        }
        const auto chapterMarks = book->constFind(chapter);
        if (chapterMarks == book->constEnd()) {
            return {};
        }
        return chapterMarks->value(verse);
    }

private:
    QHash<QString, EditionMarks> m_marks;
};
