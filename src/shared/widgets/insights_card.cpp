/*
 * Builds the frame the insights panels share: a header painted by hand, a body widget that can be
 * swapped, and a footer that hides when it has nothing to say. The constructor stacks header, gap,
 * body and footer in one column inside the decorated box, then hands the texts to setTexts, which
 * later calls reuse. setBody exchanges the body without touching the rest of the column, and
 * showInsightsPending goes through it to put up the loading ring or a failure note. The card keeps
 * the texts in m_texts, from which the footer's visibility is worked out.
 */
#include "shared/widgets/insights_card.h"

#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kInsightsCardRadius = 14;
constexpr int kInsightsCardInsetX = 14;
constexpr int kInsightsCardInsetY = 12;
constexpr int kInsightsCardGap = 10;
// An upper limit only: captionWidth gives less for a short caption or a narrow card.
constexpr double kInsightsCaptionMax = 150;
constexpr double kInsightsTitlePx = 17;
constexpr double kInsightsCaptionPx = 11.5;
constexpr double kInsightsFooterPx = 11;

// The footer's hint: one line wherever the row has room for it, wrapped onto as many lines
// as it needs where it has not. A wrapping QLabel alone would ask for a quarter of an
// 80-character line and break a hint that fits.
class InsightsFooterHint : public WrapLabel
{
public:
    InsightsFooterHint(const QFont &font, Color color, QWidget *parent)
        : WrapLabel(parent)
    {
        // Dressed as `plainTextLabel` dresses its labels: a hint is never markup.
        setTextFormat(Qt::PlainText);
        setFont(font);
        setForegroundRole(QPalette::WindowText);
        setTextColor(this, color);
    }

    QSize sizeHint() const override
    {
        const QMargins margins = contentsMargins();
        // The rectangle is as wide as Qt allows and the flags carry no word wrap, so the text
        // breaks only at its own newlines and the width is that of its longest line. The margins
        // are added because the text is laid out inside them.
        const int line = fontMetrics().boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), int(alignment()), text()).width()
            + margins.left() + margins.right() + 2 * margin();
        // The height is asked for this very width, so both halves of the hint describe the same
        // layout.
        return QSize(line, heightForWidth(line));
    }
};

} // namespace

// The title and the caption on one baseline; the caption keeps at most 150 pixels and is
// cut with an ellipsis, the title takes what is left.
class InsightsCard::Header : public QWidget
{
public:
    explicit Header(QWidget *parent)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setTexts(const QString &title, const std::optional<QString> &caption)
    {
        m_title = title;
        m_caption = caption;
        // Title and caption are painted, not held in child labels, so assistive tools get them
        // here, and uncut: "Mood" with the caption "This week" reads "Mood, This week".
        setAccessibleName(caption ? title + QStringLiteral(", ") + *caption : title);
        // The size hint depends on the title, so the layout has to be told. A new caption changes
        // only the painting, which is why update() is needed too.
        updateGeometry();
        update();
    }

    QString shownCaption() const
    {
        if (!m_caption) {
            return {};
        }
        return QFontMetricsF(captionFont()).elidedText(*m_caption, Qt::ElideRight, captionWidth());
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF title(titleFont());
        const QFontMetricsF caption(captionFont());
        // The caption sits on the title's baseline, so its descent may reach lower than the
        // title's. A title of ascent 16 and height 20 with a caption descent of 3 gives max(20,
        // 19) = 20.
        const double height = std::max(title.height(), title.ascent() + caption.descent());
        return QSize(int(std::ceil(title.horizontalAdvance(m_title))), int(std::ceil(height)));
    }
    // Width 0 lets the card become narrower than its title, which paintEvent then cuts with an
    // ellipsis.
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFontMetricsF titleMetrics(titleFont());
        const double baseline = titleMetrics.ascent();
        const double caption = m_caption ? captionWidth() : 0;
        // At width 300 a caption 200 pixels long is held to 150, which leaves the title 300 - (150
        // + 10) = 140. At width 100 the same caption gets 90 and the title 0.
        const double titleRoom = std::max(0.0, width() - (m_caption ? caption + kInsightsCardGap : 0));
        painter.setFont(titleFont());
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(QPointF(0, baseline), titleMetrics.elidedText(m_title, Qt::ElideRight, titleRoom));
        if (m_caption) {
            const QString shown = shownCaption();
            const QFontMetricsF metrics(captionFont());
            painter.setFont(captionFont());
            painter.setPen(toQColor(AppColors::textMuted()));
            // Placed by the width of the cut text, not by captionWidth, so the caption ends at the
            // right edge even where the ellipsis made it shorter than its room.
            painter.drawText(QPointF(width() - metrics.horizontalAdvance(shown), baseline), shown);
        }
    }

private:
    QFont titleFont() const { return fontPx(kInsightsTitlePx, QFont::Bold, font()); }
    QFont captionFont() const { return fontPx(kInsightsCaptionPx, font()); }
    double captionWidth() const
    {
        const double natural = QFontMetricsF(captionFont()).horizontalAdvance(m_caption.value_or(QString()));
        // A header narrower than the gap would give a negative room; the floor at 0 keeps that out
        // of elidedText.
        const double room = std::max(0.0, double(width() - kInsightsCardGap));
        return std::min({natural, kInsightsCaptionMax, room});
    }

    QString m_title;
    std::optional<QString> m_caption;
};

// A null body becomes an empty widget, so m_body has something for setBody to replace. Adding the
// body to the column makes it a child of m_box, and the card owns it from then on.
InsightsCard::InsightsCard(const QString &title, QWidget *body, InsightsCardTexts texts, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_box(new DecoratedBox(gradientCardDecoration(kInsightsCardRadius), this))
    , m_column(new QVBoxLayout(m_box))
    , m_header(new Header(m_box))
    , m_body(body ? body : new QWidget)
    , m_footer(new QWidget(m_box))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_box);
    m_column->setContentsMargins(kInsightsCardInsetX, kInsightsCardInsetY, kInsightsCardInsetX, kInsightsCardInsetY);
    m_column->setSpacing(0);
    m_column->addWidget(m_header);
    m_column->addSpacing(kInsightsCardGap);
    m_column->addWidget(m_body);

    // The footer carries its own gap above it, so a card without one ends at its body.
    auto *footerColumn = new QVBoxLayout(m_footer);
    footerColumn->setContentsMargins(0, kInsightsCardGap, 0, 0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_footnote = plainTextLabel(QString(), fontPx(kInsightsFooterPx, font()), AppColors::textMuted(), m_footer, true);
    m_footnote->setObjectName(QStringLiteral("footnote"));
    m_hint = new InsightsFooterHint(fontPx(kInsightsFooterPx, font()), AppColors::primary(), m_footer);
    m_hint->setObjectName(QStringLiteral("hint"));
    m_hint->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The stretch belongs to the footnote, which stays in the row even without text: it takes the
    // spare width and so holds the hint at the right edge.
    row->addWidget(m_footnote, 1, Qt::AlignTop);
    row->addWidget(m_hint, 0, Qt::AlignTop);
    footerColumn->addLayout(row);
    m_column->addWidget(m_footer);
    // Comes last because setTexts reaches into the header, both footer labels and the footer.
    setTexts(texts);
}

void InsightsCard::setBody(QWidget *body)
{
    QWidget *next = body ? body : new QWidget;
    if (next == m_body) {
        return;
    }
    QWidget *previous = m_body;
    // replaceWidget keeps the place between gap and footer and hands back the old layout item,
    // which is the caller's to delete. Deleting that item leaves the old widget alive.
    delete m_column->replaceWidget(previous, next);
    m_body = next;
    next->show();
    // Later, not now: the tap that asked for the new body may still be inside the old one.
    previous->hide();
    // Taken out of the card at once, so a lookup among the card's children no longer finds the old
    // body while its deletion is pending.
    previous->setParent(nullptr);
    previous->deleteLater();
}

void InsightsCard::setTexts(const InsightsCardTexts &texts)
{
    // Stored first, since hasFooter below reads m_texts.
    m_texts = texts;
    m_header->setTexts(m_title, texts.caption);
    m_footnote->setText(texts.footnote.value_or(QString()));
    m_hint->setText(texts.hint.value_or(QString()));
    m_hint->setVisible(texts.hint.has_value());
    m_footer->setVisible(hasFooter());
}

QString InsightsCard::shownCaption() const
{
    return m_header->shownCaption();
}

bool InsightsCard::hasFooter() const
{
    return m_texts.footnote.has_value() || m_texts.hint.has_value();
}

InsightsCardNote::InsightsCardNote(const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 18, 0, 18);
    QLabel *label = plainTextLabel(message, fontPx(12.5, font()), AppColors::textMuted(), this, true);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
}

InsightsCardLoading::InsightsCardLoading(QWidget *parent)
    : QWidget(parent)
{
    // A fixed height, so the small ring has an area to be centred in whatever the card's size.
    setFixedHeight(120);
    setAccessibleName(QStringLiteral("Loading"));
    auto *centre = new QVBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    auto *ring = new CircularProgress(18, 2, this);
    ring->setColor(AppColors::textMuted());
    ring->setFixedSize(18, 18);
    centre->addWidget(ring, 0, Qt::AlignCenter);
}
