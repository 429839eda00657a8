#pragma once

#include "features/insights/data/book_readings.h"
#include "features/insights/data/dss_coverage.h"
#include "features/insights/domain/chapter_text_basis.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

// One edition's state at one verse against the base edition.
enum class WitnessReading {
    agrees, // the same wording (or the edition is the base, or the base has no text)
    differs, // other wording; for the synthetic rows and the Septuagint, a recorded reading
    present, // carries the verse (rows compared by presence only, scrolls that preserve it)
    absent, // read, but its text of the verse is empty
    notExtant, // scrolls only: no biblical scroll preserves the verse
    unavailable, // cannot be read here, or the row holds nothing for the verse
};

// One row of the editions matrix.
struct EditionWitness
{
    QString id;
    QString abbreviation;
    QString name;
    QMap<int, WitnessReading> readings;
    // The edition's text of each verse as read ("" when none); for the scrolls the sigla
    // preserving a verse, joined by " · "; nothing for the Qere row.
    QMap<int, QString> texts;
    bool isSynthetic = false;
    // The Targums and the Septuagint: their wording is not compared with the Hebrew.
    bool presenceOnly = false;

    WitnessReading readingOf(int verse) const { return readings.value(verse, WitnessReading::unavailable); }

    bool operator==(const EditionWitness &) const = default;
};

// The comparison of one chapter's verses.
struct EditionWitnesses
{
    QString bookId;
    int chapter = 0;
    QList<int> verses;
    QString baseEdition;
    QList<EditionWitness> rows;
    BookReadings readings;
    ChapterTextBasis textBasis;

    // The verses where some row differs or lacks the verse, or the apparatus records a unit.
    QList<int> contestedVerses() const;
};

// The readings with every verse of `verses` that the edition does not lack turned to differs.
QMap<int, WitnessReading> notedAsDiffering(const QMap<int, WitnessReading> &readings, const QSet<int> &verses);

// The Masoretic Qere: differs where a unit's base is the Qere, agrees elsewhere.
EditionWitness qereRow(const BookReadings &readings, int chapter, const QList<int> &verses);

// The Dead Sea Scrolls: the scrolls preserving each verse, differing where the notes or the
// apparatus record a scroll against the Masoretic text, present where a copy of the book
// preserves it, and not extant elsewhere (a quotation alone does not count).
EditionWitness dssRow(const DssCoverage &coverage, const BookReadings &readings, const QString &bookId, int chapter,
    const QList<int> &verses, const QSet<int> &differing);

// The key a comparison is asked for by: "genesis|1|1,2,3|kjv".
QString witnessesKey(const QString &bookId, int chapter, const QList<int> &verses, const QString &translationId);

// What a siglum of the apparatus stands for.
struct ApparatusWitnessProfile
{
    QString name;
    QString date;
    QString description;
    // The edition row that prints this text, if any.
    std::optional<QString> editionId;
};
// The profile of an exact siglum ("SBL", "WH", "Qere", …), or none.
std::optional<ApparatusWitnessProfile> apparatusWitnessProfile(const QString &siglum);
