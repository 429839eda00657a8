#pragma once

#include "config/edition_sources.h"

#include <QList>
#include <QString>
#include <QStringList>

// The original-language editions and witnesses the editions panel compares, as the edition
// page describes them: a fixed built-in table in its own order (seven Greek New Testament
// editions, three Hebrew Bible texts, the Masoretic Qere, two Targums, the Septuagint and
// the Dead Sea Scrolls). Its tradition also decides an edition's family on the family map.
struct EditionProfile
{
    QString id;
    QString name;
    QString abbreviation;
    // Free text: a year, a span or a phrase.
    QString year;
    QString editor;
    // May end with a parenthesised qualifier.
    QString tradition;
    QString covers;
    // The evidence the text is built from, one sentence.
    QString restsOn;
    // Three paragraphs.
    QStringList history;
    // How the edition's row behaves in the editions matrix, one sentence.
    QString panelNote;

    // The tradition up to its first " (": "Masoretic" for "Masoretic (Ben Asher)".
    QString familyTag() const;
    // Where the app's copy of the text comes from; null for an edition it does not carry.
    const EditionSource *source() const;
};

// The fifteen rows in their fixed order.
const QList<EditionProfile> &editionProfiles();
// The row whose id is exactly `id` (case-sensitive, untrimmed), or null.
const EditionProfile *editionProfileFor(const QString &id);
