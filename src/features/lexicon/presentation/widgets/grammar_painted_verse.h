#pragma once

#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/source_text/original_text_alignment.h"
#include "features/lexicon/domain/grammar_marks.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QFont>
#include <QList>
#include <QTextLayout>
#include <QWidget>

#include <functional>

// One side of the painted verse as a single paragraph: each rule's stretch highlighted in
// its family's colour at its strength's alpha, underlined in the strength's pattern and led
// by its superscript number, which never parts from the stretch.
class GrammarPaintedParagraph : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    GrammarPaintedParagraph(const QList<GrammarStretch> &stretches, const GrammarReading &reading, const QFont &style, bool rightToLeft,
        QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // Each line's text as laid out now.
    QStringList lines() const;

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Underline
    {
        int start = 0;
        int end = 0;
        Color color;
        GrammarLinePattern pattern = GrammarLinePattern::solid;
    };

    double layOut(double width) const;

    QString m_text;
    QList<Underline> m_underlines;
    mutable QTextLayout m_layout;
    mutable double m_laidOutWidth = -1;
};

// The verse twice, in its own language and in English, with each stretch a rule covers
// painted on both sides; only the open rule's when one is open (0: none).
class GrammarPaintedVerse : public QWidget
{
    Q_OBJECT

public:
    GrammarPaintedVerse(const OriginalTextAlignment &alignment, const GrammarReading &reading, int openRule, const QFont &scriptStyle,
        const QFont &englishStyle, const QString &englishSourceLabel, QWidget *parent = nullptr);

    GrammarPaintedParagraph *sourceSide() const { return m_source; }
    GrammarPaintedParagraph *englishSide() const { return m_english; }

private:
    GrammarPaintedParagraph *m_source;
    GrammarPaintedParagraph *m_english;
};

// Plain-language notes on the selected word's form and the rules it takes part in; nothing
// for a word with neither or a position outside the verse. A rule row calls `onRule` with
// its number.
class GrammarWordNotes : public QWidget
{
    Q_OBJECT

public:
    GrammarWordNotes(const GrammarReading &reading, int position, std::function<void(int rule)> onRule, QWidget *parent = nullptr);

    bool isEmpty() const { return m_empty; }

private:
    bool m_empty = true;
};
