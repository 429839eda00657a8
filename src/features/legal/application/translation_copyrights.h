#pragma once

#include "constants/bible_translations.h"

#include <QList>
#include <QString>

// The translations' rights notices, grouped by where each text comes from. Entries keep
// the table's order in every list; an entry without a notice is in none.
struct TranslationCopyrightLists
{
    // The licensed entries of one publisher, under "Licensed from <publisher>".
    struct PublisherGroup
    {
        QString publisher;
        QList<const BibleTranslation *> entries;

        QString heading() const;
    };

    // Licensed entries.
    QList<const BibleTranslation *> licensed;
    // Entries streamed from the online text service; a licensed one is in both lists.
    QList<const BibleTranslation *> streamed;
    // Neither licensed nor streamed.
    QList<const BibleTranslation *> open;
    // The licensed list by publisher, in the order each publisher first appears.
    QList<PublisherGroup> publisherGroups;
};

// What a licensed entry without a publisher name is grouped under.
inline const QString kUnnamedPublisher = QStringLiteral("their publishers");
inline const QString kStreamedHeading = QStringLiteral("Streamed via API.Bible");
inline const QString kOpenHeading = QStringLiteral("Public domain & openly licensed");

// Over `table`, whose entries must outlive the answer: the lists point into it, so a
// temporary table (one that is gone at the end of the statement) is refused.
TranslationCopyrightLists translationCopyrightLists(const QList<BibleTranslation> &table);
TranslationCopyrightLists translationCopyrightLists(QList<BibleTranslation> &&table) = delete;

// The app's translation table: the reading translations, then the editions.
const QList<BibleTranslation> &fullTranslationTable();
