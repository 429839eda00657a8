/*
 * Lays out an encyclopedia article as a column of child widgets over a painted card background.
 * The constructor takes the two text lines from the article, builds the header, and adds the body
 * and source line when the card is open. The layout is settled there: the toggle callback is moved
 * into the header, and nothing here changes `m_expanded` afterwards, so showing the other state
 * takes a new card.
 */
#include "features/reference/presentation/widgets/isbe_article_card.h"

#include "features/bible/domain/lexicon_text_cleanup.h"
#include "features/bible/domain/reference_panel_texts.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reference_card_header.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

IsbeArticleCard::IsbeArticleCard(const IsbeArticle &article, bool expanded, std::function<void()> onToggle, QWidget *parent)
    : QWidget(parent)
    , m_headword(ReferencePanelTexts::articleHeadwordLine(article))
    , m_source(ReferencePanelTexts::articleSourceLine(article))
    , m_expanded(expanded)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(
        ReferenceCardMetrics::kPadX, ReferenceCardMetrics::kPadTop, ReferenceCardMetrics::kPadX, ReferenceCardMetrics::kPadBottom);
    column->setSpacing(0);
    m_toggle = new ReferenceCardHeader(
        QStringLiteral("menu_book"), ReferencePanelTexts::kEncyclopediaCaption, m_headword, expanded, std::move(onToggle), this);
    column->addWidget(m_toggle);
    // A closed card ends here with the header alone; the article's body view is not even built.
    if (!expanded) {
        return;
    }
    column->addSpacing(10);
    // The factory may give no view; the card then goes from header to source line with both gaps
    // between them.
    if (QWidget *body
        = ViewFactory<LexiconRichTextView>::make(article.body, LexiconTextStyle{AppColors::textSecondary(), 14, 400, false, 1.5}, false)) {
        column->addWidget(body);
    }
    column->addSpacing(10);
    auto *source = new QLabel(m_source, this);
    source->setTextFormat(Qt::PlainText);
    source->setWordWrap(true);
    source->setFont(fontPx(11));
    QPalette palette = source->palette();
    palette.setColor(QPalette::WindowText, toQColor(AppColors::textMuted()));
    source->setPalette(palette);
    column->addWidget(source);
}

void IsbeArticleCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintReferenceCard(painter, QRectF(rect()));
}
