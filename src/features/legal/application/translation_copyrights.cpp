/*
 * Sorts the translations that have a rights notice into licensed, streamed and open lists in one
 * pass, and joins the app's two translation tables into one that lives as long as the program.
 * Lists made from that joined table therefore keep valid pointers.
 */
#include "features/legal/application/translation_copyrights.h"

#include <algorithm>

QString TranslationCopyrightLists::PublisherGroup::heading() const
{
    return QStringLiteral("Licensed from ") + publisher;
}

TranslationCopyrightLists translationCopyrightLists(const QList<BibleTranslation> &table)
{
    TranslationCopyrightLists lists;
    for (const BibleTranslation &entry : table) {
        if (!entry.rightsNotice) {
            continue;
        }
        if (entry.licensed) {
            lists.licensed.append(&entry);
            const QString publisher = entry.publisher.value_or(kUnnamedPublisher);
            // A linear search keeps groups in order of first appearance: licensed entries from
            // publishers B, A, B give group B with two entries, then group A with one.
            auto group = std::find_if(lists.publisherGroups.begin(), lists.publisherGroups.end(),
                [&](const TranslationCopyrightLists::PublisherGroup &g) { return g.publisher == publisher; });
            if (group == lists.publisherGroups.end()) {
                lists.publisherGroups.append({publisher, {&entry}});
            } else {
                group->entries.append(&entry);
            }
        }
        if (entry.onlineBibleId) {
            lists.streamed.append(&entry);
        }
        if (!entry.licensed && !entry.onlineBibleId) {
            lists.open.append(&entry);
        }
    }
    return lists;
}

const QList<BibleTranslation> &fullTranslationTable()
{
    static const QList<BibleTranslation> table = [] {
        QList<BibleTranslation> all = bibleReadingTranslations();
        all.append(bibleEditionTranslations());
        return all;
    }();
    return table;
}
