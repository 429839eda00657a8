/*
 * Lists a book's or chapter's notable verses as tappable rows, with buttons that lengthen or
 * shorten the list. The card holds the lasting state, namely the scope, the expanded verse and the
 * number of rows asked for; handlers change that state and call rebuild(), which makes a new body
 * from the provider's answer and the list plan. Rows are therefore throwaway: each is built folded
 * or expanded and changes later just by showing its verse text when that arrives. Opening a verse
 * in the reader goes back through the card.
 */
#include "features/insights/presentation/widgets/verse_landscape_card.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/century_strip.h"
#include "features/insights/presentation/widgets/insights_text_button.h"
#include "features/insights/presentation/widgets/topic_provenance_views.h"
#include "features/insights/presentation/widgets/verse_commentary_expansion.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/log.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kLandscapeTagPx = 10.5;

QVBoxLayout *landscapeColumn(QWidget *owner)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// The 1-pixel line between rows.
QWidget *landscapeDivider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    fillBackground(line, AppColors::border().withOpacity(0.5));
    return line;
}

} // namespace

_TagChip::_TagChip(VerseTag tag, QWidget *parent)
    : QWidget(parent)
    , m_tag(tag)
    , m_text(verseTagLabel(tag))
{
    // Fixed in both directions, so the header layout gives the chip its size hint and leaves spare
    // width to the stretch.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont _TagChip::chipFont() const
{
    return fontPx(kLandscapeTagPx, QFont::DemiBold, font());
}

QSize _TagChip::sizeHint() const
{
    const QFontMetricsF metrics(chipFont());
    // The text is drawn centred, so the extra 16 pixels leave 8 on each side and the extra 4 leave
    // 2 above and below. A text 40.3 wide gives 56.3, rounded up to 57.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text) + 14 + 2)), int(std::ceil(metrics.height() + 2 + 2)));
}

void _TagChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color ink = m_tag == VerseTag::hiddenGem ? AppColors::textSecondary() : AppColors::primary();
    // The half pixel inset centres the 1 pixel outline on whole pixels; without it half the stroke
    // would fall outside the widget. A radius of half the height rounds the ends fully.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(ink.withOpacity(0.7)), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(chipFont());
    painter.setPen(toQColor(ink));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, m_text);
}

// Builds the tappable part first, wraps it in a PressableRow, then adds the commentary and the
// reader button if expanded. The verse text is requested last, because showText() needs the label
// and gap to exist.
VerseLandscapeRow::VerseLandscapeRow(InsightsProviders *providers, const VerseHighlight &highlight, const QString &bookId,
    const QString &translationId, bool expanded, std::function<void()> onTap, std::function<void()> onOpen, AppRouter *router,
    QWidget *parent)
    : QWidget(parent)
    , m_highlight(highlight)
    , m_expanded(expanded)
{
    QVBoxLayout *outer = landscapeColumn(this);
    auto *content = new QWidget;
    QVBoxLayout *column = landscapeColumn(content);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    header->addWidget(plainTextLabel(highlight.reference(), fontPx(14.5, QFont::Bold, font()), AppColors::text(), content));
    if (highlight.tag != VerseTag::none) {
        header->addSpacing(8);
        m_chip = new _TagChip(highlight.tag, content);
        header->addWidget(m_chip, 0, Qt::AlignVCenter);
    }
    header->addStretch(1);
    header->addWidget(
        new MaterialGlyph(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), AppColors::textMuted(), 16, content), 0,
        Qt::AlignVCenter);
    column->addLayout(header);

    // The gap is a widget and not layout spacing so that it can be hidden together with the text.
    // Both start hidden and take no room until showText() gets a text that is not empty.
    m_textGap = new QWidget(content);
    m_textGap->setFixedHeight(3);
    column->addWidget(m_textGap);
    m_textLabel
        = new ElidedTextLabel(QString(), fontPx(13, font()), toQColor(AppColors::textSecondary()), expanded ? 12 : 4, 1.35, content);
    column->addWidget(m_textLabel);
    m_textGap->hide();
    m_textLabel->hide();

    if (!highlight.topics.isEmpty()) {
        // Bar and legend get the same links and topics, so their colours and names agree. Without
        // links neither is built and m_legend stays empty.
        const QList<Topic> topics = providers->studyTopics();
        column->addSpacing(6);
        column->addWidget(new TopicProvenanceBar(highlight.topics, topics, content));
        column->addSpacing(8);
        auto *legend = new TopicProvenanceLegend(highlight.topics, topics, expanded ? 8 : 3, content);
        // Only the texts are kept; the legend widget itself is reached through the layout alone.
        m_legend = legend->texts();
        column->addWidget(legend);
    }
    if (!highlight.centuries.isEmpty()) {
        column->addSpacing(10);
        column->addWidget(new CenturyStrip(highlight.centuries, 16, content));
    }

    PressableRow::Options options;
    options.insets = QMargins(2, 8, 2, 8);
    options.borderRadius = 8;
    options.chevron = false;
    // Joins reference and tag with a comma, so the spoken name also carries what the chip shows;
    // an untagged verse gives the reference alone.
    options.semanticLabel
        = highlight.reference() + (highlight.tag != VerseTag::none ? QStringLiteral(", ") + verseTagLabel(highlight.tag) : QString());
    m_pressable = new PressableRow(content, std::move(onTap), options, this);
    outer->addWidget(m_pressable);

    // These are added to the outer column, not to the pressable content, so they lie outside the
    // area whose tap folds the row. In a folded row m_expansion and m_open are not set here and
    // onOpen is unused.
    if (expanded) {
        outer->addSpacing(2);
        m_expansion = new VerseCommentaryExpansion(providers, bookId, highlight.chapter, highlight.verse, router, this);
        outer->addWidget(m_expansion);
        m_open = new InsightsTextButton(QStringLiteral("menu_book"),
            QStringLiteral("Open ") + highlight.reference() + QStringLiteral(" in the reader"), AppColors::primary(), std::move(onOpen),
            this);
        outer->addWidget(m_open, 0, Qt::AlignLeft);
        outer->addSpacing(4);
    }

    const SharedFuture<QString> snippet
        = providers->verseSnippet(InsightsProviders::verseSnippetKey(bookId, highlight.chapter, highlight.verse, translationId));
    // A text that is already there is shown at once, without a frame in which the row lacks it. A
    // pending one is shown when it settles; a request that has settled without a value leaves the
    // text hidden.
    if (const std::optional<QString> text = settledValue(snippet)) {
        showText(*text);
    } else if (!snippet.isReady()) {
        // The lambda holds its own copy of the future, since the local one ends with the
        // constructor. A failure becomes an empty string, which keeps label and gap hidden.
        whenSettled(this, snippet, [this, snippet] { showText(settledValue(snippet).value_or(QString())); });
    }
}

void VerseLandscapeRow::showText(const QString &text)
{
    m_text = text;
    const bool shown = !text.isEmpty();
    m_textLabel->setText(text);
    m_textGap->setVisible(shown);
    m_textLabel->setVisible(shown);
}

// The base class gets an empty widget as its first body; rebuild() then sets the texts and the
// real body from the members initialised above it.
VerseLandscapeCard::VerseLandscapeCard(InsightsProviders *providers, const InsightsScope &scope, const QString &scopeLabel,
    const QString &translationId, AppRouter *router, LocationNavigator *navigator, QWidget *parent)
    : InsightsCard(QStringLiteral("Verses to Study"), new QWidget, {}, parent)
    , m_providers(providers)
    , m_scope(scope)
    , m_scopeLabel(scopeLabel)
    , m_translationId(translationId)
    , m_router(router)
    , m_navigator(navigator)
{
    rebuild();
}

void VerseLandscapeCard::setScope(const InsightsScope &scope, const QString &scopeLabel)
{
    // Row count and expanded verse belong to the old scope and are dropped with it. If only the
    // label changes, both are kept, yet the card is rebuilt so that the new label appears.
    if (scope != m_scope) {
        m_shownOverride.reset();
        m_expandedKey.reset();
    }
    m_scope = scope;
    m_scopeLabel = scopeLabel;
    rebuild();
}

void VerseLandscapeCard::rebuild()
{
    // Rows and buttons of the previous body are forgotten first, so that on the early returns
    // below the getters do not hand out widgets of a body that was replaced.
    m_rows.clear();
    m_buttons.clear();
    m_plan = VerseLandscapeListPlan{};
    const SharedFuture<VerseLandscape> future = m_providers->verseLandscapeProvider(m_scope, m_translationId);
    // Empty while the future is pending and after a failure, so the commentator count shows just
    // when there are verses to list.
    const std::optional<VerseLandscape> landscape = settledValue(future);
    const bool listed = landscape && !landscape->isEmpty();
    setTexts(InsightsCardTexts{m_scopeLabel,
        listed ? std::optional<QString>(QString::number(landscape->commentatorTotal) + QStringLiteral(" commentators cover this book"))
               : std::nullopt,
        QStringLiteral("Tap a verse")});
    // Has to come before the test of listed, which is also false for a pending or failed future
    // and would show the note for an empty result.
    if (showInsightsPending(this, future, kUnavailable, [this] { rebuild(); })) {
        return;
    }
    if (!listed) {
        setBody(new InsightsCardNote(kNothing));
        return;
    }
    // The plan decides how many rows to show and which legend, count and buttons follow. Its shown
    // must not exceed the number of highlights, as the loop reads them by index.
    m_plan = VerseLandscapeList::plan(*landscape, m_shownOverride);
    auto *body = new QWidget;
    QVBoxLayout *column = landscapeColumn(body);
    for (int i = 0; i < m_plan.shown; ++i) {
        const VerseHighlight &highlight = landscape->highlights.at(i);
        if (i > 0) {
            column->addWidget(landscapeDivider(body));
        }
        // The reference identifies the expanded verse. There is one such key, so expanding a
        // second verse folds the first, and tapping the expanded one clears the key.
        const QString key = highlight.reference();
        // Both handlers capture copies, as the landscape is local to this call and the taps come
        // later. Each rebuild also makes a new commentary expansion, so voices opened in the old
        // one are folded again.
        auto *row = new VerseLandscapeRow(
            m_providers, highlight, m_scope.bookId, m_translationId, m_expandedKey == key,
            [this, key] {
                m_expandedKey = m_expandedKey == key ? std::nullopt : std::optional<QString>(key);
                rebuild();
            },
            [this, highlight] { openInReader(highlight); }, m_router.data(), body);
        m_rows.append(row);
        column->addWidget(row);
    }
    if (!m_plan.legend.isEmpty()) {
        column->addSpacing(8);
        column->addWidget(new ElidedTextLabel(m_plan.legend, fontPx(10.5, font()), toQColor(AppColors::textMuted()), 4, 1.4, body));
    }
    // An empty count line suppresses the buttons too, whatever the plan says about more or fewer.
    if (!m_plan.countLine.isEmpty()) {
        column->addSpacing(4);
        auto *buttons = new WrapRow(4, 0, body);
        // The step is added to the number of rows actually shown in this body, so the handler
        // captures that value and does not depend on an earlier override.
        const int shown = m_plan.shown;
        if (!m_plan.more.isEmpty()) {
            auto *more = new InsightsTextButton(
                m_plan.more, AppColors::primary(),
                [this, shown] {
                    m_shownOverride = shown + VerseLandscapeList::kStep;
                    rebuild();
                },
                buttons);
            m_buttons.append(more);
            buttons->add(more);
        }
        if (m_plan.fewer) {
            auto *fewer = new InsightsTextButton(
                QStringLiteral("Show fewer"), AppColors::textMuted(),
                [this] {
                    // Without an override the plan picks its own count again. The expanded key is
                    // kept, so a verse dropped from the list is still expanded when it comes back.
                    m_shownOverride.reset();
                    rebuild();
                },
                buttons);
            m_buttons.append(fewer);
            buttons->add(fewer);
        }
        column->addWidget(buttons);
        auto *count = plainTextLabel(m_plan.countLine, fontPx(10.5, font()), AppColors::textMuted(), body, true);
        count->setContentsMargins(6, 0, 0, 0);
        column->addWidget(count);
    }
    setBody(body);
}

void VerseLandscapeCard::openInReader(const VerseHighlight &highlight)
{
    // The navigator passed to the constructor takes precedence; otherwise the router around the
    // card is looked up at the tap. The cast keeps a null router null, so the check below covers
    // both cases.
    LocationNavigator *navigator = m_navigator ? m_navigator : static_cast<LocationNavigator *>(routerOf(this));
    if (!navigator) {
        debugPrint(QStringLiteral("[VerseLandscapeCard] no navigator for ") + m_scope.bookId + QLatin1Char(' ') + highlight.reference());
        return;
    }
    openBibleAt(*navigator, m_scope.bookId, highlight.chapter, highlight.verse);
}

// Read from the body itself, so there is no separate note to keep in step. With rows as the body
// the cast gives null and the result is empty.
std::optional<QString> VerseLandscapeCard::noteText() const
{
    if (auto *note = qobject_cast<InsightsCardNote *>(body())) {
        return note->message();
    }
    return std::nullopt;
}

QStringList VerseLandscapeCard::buttonTexts() const
{
    QStringList out;
    for (const InsightsTextButton *button : m_buttons) {
        out << button->text();
    }
    return out;
}

// Compares the full visible text and returns the first match or null. The pointer is good until
// the next rebuild(), which any of these buttons triggers.
InsightsTextButton *VerseLandscapeCard::button(const QString &text) const
{
    for (InsightsTextButton *button : m_buttons) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}
