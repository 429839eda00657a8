/*
 * Builds two rows of corpus cards: one with word and book totals, the other with bars for
 * vocabulary milestones. Both constructors loop over their list and take a framed card with a
 * coloured header from corpusCardFrame(), then fill the column it hands back and add the card to
 * the row. The small painted widgets get their values once, in the constructor, and have no
 * setters. An empty list leaves an empty row.
 */
#include "features/lexicon/presentation/widgets/lexicon_corpus_cards.h"

#include "features/lexicon/domain/lexicon_language.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "utils/number_text.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double kCorpusCardRadius = 14;
constexpr int kCorpusNumberColumn = 74;
constexpr int kCorpusPercentColumn = 40;
constexpr double kCorpusBarHeight = 6;

// The dot in the corpus's colour and its name in small letter-spaced capitals.
class CorpusCardHeader : public QWidget
{
public:
    // The capitals are for painting only; the accessible name keeps the name as it was given.
    CorpusCardHeader(const QString &name, Color color, QWidget *parent)
        : QWidget(parent)
        , m_name(name.toUpper())
        , m_color(color)
    {
        // The width hint is ignored, so a long name does not widen its card; paintEvent cuts it to
        // the room there is.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFixedHeight(20);
        setAccessibleName(name);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The dot is 8 pixels wide and centred: in a height of 20 its top is at (20 - 8) / 2 = 6.
        paintFilledEllipse(painter, QRectF(0, (height() - 8) / 2.0, 8, 8), toQColor(m_color));
        QFont font = fontPx(11, QFont::Bold);
        // Set before the metrics are made from this font, so that the cut allows for the extra
        // pixel after each letter.
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
        painter.setFont(font);
        painter.setPen(toQColor(AppColors::textMuted()));
        // The text starts at 16, past the dot; the max keeps the room from going negative in a
        // very narrow card.
        const double room = std::max(0, width() - 16);
        painter.drawText(
            QRectF(16, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(font).elidedText(m_name, Qt::ElideRight, room));
    }

private:
    QString m_name;
    Color m_color;
};

// A milestone's bar: a rounded track on the light surface and the share in the colour.
class CorpusMilestoneBar : public QWidget
{
public:
    // The share is a fraction, clamped to 0 to 1 so the bar cannot run past its track.
    CorpusMilestoneBar(double share, Color color, QWidget *parent)
        : QWidget(parent)
        , m_share(std::clamp(share, 0.0, 1.0))
        , m_color(color)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(int(kCorpusBarHeight));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Half the height of 6 gives a radius of 3, which makes the ends half circles.
        const double r = kCorpusBarHeight / 2;
        painter.setBrush(toQColor(AppColors::surfaceLight()));
        painter.drawRoundedRect(QRectF(rect()), r, r);
        // A share of 0 leaves only the track. Otherwise the width is proportional: 0.25 of a 200
        // pixel track paints 50 pixels.
        if (m_share > 0) {
            painter.setBrush(toQColor(m_color));
            painter.drawRoundedRect(QRectF(0, 0, width() * m_share, height()), r, r);
        }
    }

private:
    double m_share;
    Color m_color;
};

// Returns the card without a parent and its column through the reference. The caller must add the
// card to a layout that is already set on a widget, which then becomes its parent.
DecoratedBox *corpusCardFrame(const QString &name, bool greek, QVBoxLayout *&column)
{
    auto *card = new DecoratedBox(gradientCardDecoration(kCorpusCardRadius));
    column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    // LexiconLanguage::color() is given the opposite of greek here; the milestone bars pass the
    // same negated flag, so they match the dot.
    column->addWidget(new CorpusCardHeader(name, LexiconLanguage::color(!greek), card));
    return card;
}

QWidget *corpusStat(int value, const QString &label, QWidget *parent)
{
    auto *stat = new QWidget(parent);
    auto *column = new QVBoxLayout(stat);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(new ElidedTextLabel(groupedCount(value), fontPx(22, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, stat));
    column->addWidget(new ElidedTextLabel(label, fontPx(12), toQColor(AppColors::textMuted()), 1, 1.2, stat));
    return stat;
}

QWidget *corpusMilestoneRow(const VocabularyMilestone &milestone, Color color, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    QLabel *words = plainTextLabel(groupedCount(milestone.words), fontPx(13, QFont::Bold), AppColors::text(), row);
    words->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The fixed widths of the number and percent columns make the bars of all rows in a card start
    // and end at the same places.
    words->setFixedWidth(kCorpusNumberColumn);
    line->addWidget(words);
    // The bar is the only part with a stretch factor, so it takes the width that the two fixed
    // columns leave.
    line->addWidget(new CorpusMilestoneBar(milestone.share, color, row), 1, Qt::AlignVCenter);
    QLabel *percent = plainTextLabel(QString::number(milestone.percent()) + QLatin1Char('%'), fontPx(13), AppColors::textSecondary(), row);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percent->setFixedWidth(kCorpusPercentColumn);
    line->addWidget(percent);
    return row;
}

QHBoxLayout *corpusCardRow(QWidget *owner)
{
    auto *row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    return row;
}

} // namespace

LexiconCorpusOverviewCards::LexiconCorpusOverviewCards(const QList<LexiconCorpusOverview> &overviews, QWidget *parent)
    : QWidget(parent)
{
    QHBoxLayout *row = corpusCardRow(this);
    for (const LexiconCorpusOverview &overview : overviews) {
        QVBoxLayout *column = nullptr;
        DecoratedBox *card = corpusCardFrame(overview.name, overview.isGreek, column);
        auto *stats = new QHBoxLayout;
        stats->setSpacing(10);
        // The three figures have equal stretch, so each gets a third of the width whatever the
        // length of its number.
        stats->addWidget(corpusStat(overview.totalWords, QStringLiteral("words tagged"), card), 1, Qt::AlignTop);
        stats->addWidget(corpusStat(overview.distinctLemmas, QStringLiteral("distinct words"), card), 1, Qt::AlignTop);
        stats->addWidget(corpusStat(overview.bookCount, QStringLiteral("books"), card), 1, Qt::AlignTop);
        column->addLayout(stats);
        // When a card is stretched to the height of a taller neighbour, this takes up the spare
        // height and keeps the figures at the top.
        column->addStretch(1);
        m_cards.append(card);
        // Equal shares of the width; the row stretches each card to the tallest.
        row->addWidget(card, 1);
    }
}

LexiconVocabularyShapeCards::LexiconVocabularyShapeCards(const QList<LexiconVocabularyShape> &shapes, QWidget *parent)
    : QWidget(parent)
{
    QHBoxLayout *row = corpusCardRow(this);
    for (const LexiconVocabularyShape &shape : shapes) {
        QVBoxLayout *column = nullptr;
        DecoratedBox *card = corpusCardFrame(shape.name, shape.isGreek, column);
        const Color color = LexiconLanguage::color(!shape.isGreek);
        for (const VocabularyMilestone &milestone : shape.milestones) {
            column->addWidget(corpusMilestoneRow(milestone, color, card));
        }
        // The line is left out when the shape yields none, so such a card ends with its
        // milestones.
        if (const std::optional<QString> once = vocabularyOnceLine(shape)) {
            column->addWidget(plainTextLabel(*once, fontPx(12.5), AppColors::textMuted(), card, true));
        }
        column->addStretch(1);
        m_cards.append(card);
        // As in the overview cards, equal stretch divides the width evenly, and the row's layout
        // makes its owner the card's parent.
        row->addWidget(card, 1);
    }
}
