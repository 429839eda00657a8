/*
 * Draws an article card in two layers: the card's own paintEvent paints the rounded box, and child
 * widgets in a vertical column sit on top of it. The constructor decides once, from `expanded`,
 * which children exist, and no method changes that later, so folding or unfolding means building
 * another card. A tap goes from the head to the `onToggle` callback, whose owner keeps the flag.
 * The head paints its icons and texts itself, so its size hint and its painting must use the same
 * fonts and gaps.
 */
#include "features/atlas/presentation/widgets/isbe_article_card.h"

#include "features/bible/domain/word_study/reference_panel_texts.h"
#include "features/lexicon/domain/lexicon_text_cleanup.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kIsbeCardPad = 14;
constexpr double kIsbeCardRadius = 12;
constexpr double kIsbeHeadRipple = 8;

// Both sizeHint and paintEvent take the fonts from these two helpers, so the measured height
// matches the drawn text. The letter spacing is absolute, an extra 0.8 pixels after a letter, not
// a percentage.
QFont isbeCaptionFont()
{
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    return font;
}

QFont isbeTitleFont()
{
    return fontPx(15, QFont::Bold);
}

// The card's head: book icon, caption over title, chevron; one tap target whose press
// shows as a soft rounded highlight.
class IsbeCardHead : public PressableBase
{
public:
    IsbeCardHead(QString title, bool expanded, std::function<void()> onToggle, QWidget *parent)
        : PressableBase(parent)
        , m_title(std::move(title))
        , m_expanded(expanded)
    {
        // The caption and title are painted, not held in labels, so the accessible name has to
        // carry both. The description tells the fold state that is otherwise visible just as the
        // chevron's direction.
        markAsSemanticButton(this, ReferencePanelTexts::kEncyclopediaCaption + QStringLiteral(": ") + m_title);
        setAccessibleDescription(expanded ? QStringLiteral("Expanded") : QStringLiteral("Collapsed"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setOnTap(std::move(onToggle));
    }

    QSize sizeHint() const override
    {
        // Caption height, a 2 pixel gap and title height, rounded up so that fractional metrics do
        // not cut the text. The floor of 24 leaves room for the 20 pixel chevron when the fonts
        // are small.
        const double lines = QFontMetricsF(isbeCaptionFont()).height() + 2 + QFontMetricsF(isbeTitleFont()).height();
        return QSize(240, int(std::ceil(std::max(lines, 24.0))));
    }
    QSize minimumSizeHint() const override { return QSize(120, sizeHint().height()); }

protected:
    void tapDown() override
    {
        // The flag is all a press changes; update() queues the repaint in which paintEvent reads
        // it, and tapReleased clears it the same way.
        m_down = true;
        update();
    }
    void tapReleased() override
    {
        m_down = false;
        update();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_down) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::text().withOpacity(0.08)));
            painter.drawRoundedRect(QRectF(rect()), kIsbeHeadRipple, kIsbeHeadRipple);
        }
        const QColor secondary = toQColor(AppColors::textSecondary());
        MaterialIcons::paint(painter, QRectF(0, (height() - 16) / 2.0, 16, 16), QStringLiteral("menu_book"), secondary, 16);
        MaterialIcons::paint(painter, QRectF(width() - 20, (height() - 20) / 2.0, 20, 20),
            m_expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), secondary, 20);
        // The text starts after the 16 pixel icon and an 8 pixel gap. On the right, 28 is the 20
        // pixel chevron plus 8 of gap, so a head 240 wide leaves 240 - 24 - 28 = 188 for text. The
        // floor at zero keeps a very narrow head from giving a negative width.
        const double left = 16 + 8;
        const double textWidth = std::max(0.0, width() - left - 28);
        const QFont caption = isbeCaptionFont();
        const QFont title = isbeTitleFont();
        const QFontMetricsF captionMetrics(caption);
        const QFontMetricsF titleMetrics(title);
        // Centres the two lines as one block, using the same 2 pixel gap as sizeHint; change both
        // together.
        const double top = (height() - captionMetrics.height() - 2 - titleMetrics.height()) / 2;
        painter.setFont(caption);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(left, top, textWidth, captionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            ReferencePanelTexts::kEncyclopediaCaption);
        painter.setFont(title);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(QRectF(left, top + captionMetrics.height() + 2, textWidth, titleMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, titleMetrics.elidedText(m_title, Qt::ElideRight, textWidth));
    }

private:
    QString m_title;
    bool m_expanded;
    bool m_down = false;
};

} // namespace

IsbeArticleCard::IsbeArticleCard(const IsbeArticle &article, bool expanded, std::function<void()> onToggle, QWidget *parent)
    : QWidget(parent)
    , m_headword(ReferencePanelTexts::articleHeadwordLine(article))
    , m_source(ReferencePanelTexts::articleSourceLine(article))
    , m_expanded(expanded)
{
    auto *column = new QVBoxLayout(this);
    // The top margin includes the gap because the gap lies inside the widget: content starts at 18
    // + 14 = 32, which is 14 below the top of the painted box.
    column->setContentsMargins(kIsbeCardPad, kGapAbove + kIsbeCardPad, kIsbeCardPad, kIsbeCardPad);
    column->setSpacing(0);
    m_toggle = new IsbeCardHead(m_headword, expanded, std::move(onToggle), this);
    column->addWidget(m_toggle);
    // Folded, the column ends here: m_body stays null and no source label is made, though
    // sourceLine() still answers.
    if (!expanded) {
        return;
    }
    column->addSpacing(12);
    m_body = ViewFactory<LexiconRichTextView>::make(article.body, LexiconTextStyle{AppColors::textSecondary(), 14, 400, false, 1.5}, false);
    // The factory may give no view; the card then shows its source line without a body, and body()
    // is null even while unfolded.
    if (m_body) {
        column->addWidget(m_body);
    }
    column->addSpacing(10);
    auto *source = new QLabel(m_source, this);
    source->setTextFormat(Qt::PlainText);
    source->setWordWrap(true);
    source->setFont(fontPx(11));
    setTextColor(source, AppColors::textMuted());
    column->addWidget(source);
}

void IsbeArticleCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    // Half a pixel of inset centres the 1 pixel border on whole pixels, so it is drawn crisp and
    // not cut at the widget's edge. The top also skips kGapAbove, which stays unpaintedly
    // transparent as spacing.
    const QRectF box = QRectF(rect()).adjusted(0.5, kGapAbove + 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, kIsbeCardRadius, kIsbeCardRadius);
}
