#pragma once

#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The variation units of a book's apparatus, read from "assets/readings/<book>.json": at a
// verse, each place where the witnesses part, with the base text, its sigla and the
// alternative readings with theirs. Readings follow the apparatus conventions: "–" or "-"
// is an omission, a leading "+" adds the words after it, "…" abbreviates a reading.

struct AltReading
{
    QString text;
    // The sigla that carry it.
    QStringList witnesses;
    // An English gloss from the file.
    std::optional<QString> gloss;

    // Exactly "–" or "-" (untrimmed; an em dash is no omission here).
    bool isOmission() const;

    bool operator==(const AltReading &) const = default;
};

struct VariationUnit
{
    QString base;
    // The sigla of the base text.
    QStringList witnesses;
    QList<AltReading> alts;

    // A scroll ("Dead Sea ms") records a reading against the base.
    bool differsFor() const;

    bool operator==(const VariationUnit &) const = default;
};

class BookReadings
{
public:
    // Chapter -> verse -> units in apparatus order.
    using Units = QMap<int, QMap<int, QList<VariationUnit>>>;

    static QString assetPath(const QString &bookId);

    // The book's readings, read and parsed (on a worker) once per book id for the process:
    // every caller shares the first load's outcome, the empty value of a failed one too.
    // An id that is no plain path segment reads nothing and is the empty value.
    static Task<BookReadings> load(QString bookId);
    // Forgets every load (tests that serve other assets).
    static void forgetLoadsForTesting();

    // A file's text; anything malformed is skipped on its own, a text that is no JSON
    // object is the empty value. Never throws.
    static BookReadings parse(const QString &text);

    QString source() const { return m_source; }
    const Units &units() const { return m_units; }
    bool isEmpty() const { return m_units.isEmpty(); }
    // The SBLGNT apparatus ("sblgntapp" exactly); everything else is Old Testament.
    bool isNewTestament() const;
    // The units at a verse; empty where there are none.
    const QList<VariationUnit> &unitsFor(int chapter, int verse) const;

    bool operator==(const BookReadings &) const = default;

private:
    QString m_source;
    Units m_units;
};
