#pragma once

#include "models/bible_mark_models.h"
#include "services/bible/verse_mark_table.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

struct BibleVerseData;

// Verse number → text, in the order of the chapter's verse list (a repeated number keeps
// its first place and takes the later text).
using VerseTexts = QList<std::pair<int, QString>>;

// Section headings that stand before a verse. Online and licensed text carries them beside
// the verses (recorded chapter by chapter); built-in and pack text carries them inside the
// verse as a bracketed superscription, which is split off here.
class BibleHeadingService
{
public:
    struct TitleSplit
    {
        QString text;
        std::optional<QString> heading;
    };

    static BibleHeadingService &instance();

    // Replaces the headings of one chapter; other chapters keep theirs.
    void setOnlineChapter(const QString &bookId, int chapter, const VerseHeadings &headings, const QString &translationId);
    QStringList linesFor(const QString &bookId, int chapter, const QString &translationId, int verse) const;

    // Online and licensed translations: the text unchanged and the recorded heading lines
    // joined with "\n" (none when there are none). Others: the bracketed superscription.
    TitleSplit splitTitle(const QString &bookId, int chapter, const QString &text, const QString &translationId, int verse) const;

    // Each verse's text without its heading, except verse 1 of "psalms", whose
    // superscription belongs to the psalm.
    VerseTexts withoutHeadings(const QString &bookId, int chapter, const QString &translationId, const QList<BibleVerseData> &verses) const;

private:
    VerseMarkTable<QString> m_headings;
};
