#pragma once

#include "features/insights/data/book_readings.h"
#include "shared/widgets/painted_text_widget.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

// One line of a unit: a verse label column, the reading (the base in weight 600, an
// alternative in the secondary colour, its gloss quoted after it) and its sigla.
class VariationReading : public PaintedTextWidget
{
    Q_OBJECT

public:
    VariationReading(const QString &label, const QString &text, const QStringList &sigla, const std::optional<QString> &gloss, bool base,
        bool rightToLeft, QWidget *parent = nullptr);

    QString sigla() const { return m_sigla; }

private:
    QString m_sigla;
};

// A variation unit: its base line, then a line per alternative.
class VariationUnitRow : public QWidget
{
    Q_OBJECT

public:
    VariationUnitRow(const VariationUnit &unit, const std::optional<QString> &verseLabel, bool rightToLeft, QWidget *parent = nullptr);

    QList<VariationReading *> lines() const { return m_lines; }

private:
    QList<VariationReading *> m_lines;
};

// The units the apparatus records at the verses listed, under "Readings" (with the verse
// when one is listed) and the apparatus' credit, up to `limit`, then how many more.
class VariationReadingsList : public QWidget
{
    Q_OBJECT

public:
    VariationReadingsList(
        const BookReadings &readings, int chapter, const QList<int> &verses, int limit, bool rightToLeft, QWidget *parent = nullptr);

    QString heading() const { return m_heading; }
    QString credit() const { return m_credit; }
    QList<VariationUnitRow *> rows() const { return m_rows; }
    // "+ 3 more in this chapter"; empty when none was left out.
    QString moreText() const { return m_more; }

private:
    QString m_heading;
    QString m_credit;
    QList<VariationUnitRow *> m_rows;
    QString m_more;
};
