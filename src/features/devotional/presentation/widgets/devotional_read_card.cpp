/*
 * Turns a devotional step into the card that shows it. DevotionalReadCard first settles the view
 * kind from the step, and everything else follows from that: the preview kind fills the card with
 * a DevotionalReadPreview, while other kinds get a header, unless they bring their own, and the
 * view made by makeKindView(). The preview stacks icon, texts and an optional button in a scroll
 * area, and its detail text is cut again to fit whenever its width changes.
 */
#include "features/devotional/presentation/widgets/devotional_read_card.h"

#include "features/devotional/presentation/widgets/devotional_catechism_view.h"
#include "features/devotional/presentation/widgets/devotional_hymn_view.h"
#include "features/devotional/presentation/widgets/devotional_letter_view.h"
#include "features/devotional/presentation/widgets/devotional_passage_view.h"
#include "features/devotional/presentation/widgets/devotional_quiz_step_views.h"
#include "features/devotional/presentation/widgets/devotional_step_header.h"
#include "features/devotional/presentation/widgets/devotional_synthesis_view.h"
#include "features/devotional/presentation/widgets/devotional_word_study_view.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kReadPreviewTile = 64;
constexpr double kReadPreviewTileRadius = 18;
constexpr double kReadPreviewIcon = 30;
constexpr int kReadPreviewDetailLines = 6;
// Used for both the height limit and the CSS line height of the detail, so the two stay in step.
constexpr double kReadPreviewDetailLineHeight = 1.45;

// The step's icon on its soft primary tile.
class ReadPreviewIconTile : public QWidget
{
public:
    ReadPreviewIconTile(QString icon, QWidget *parent)
        : QWidget(parent)
        , m_icon(std::move(icon))
    {
        // A fixed size keeps the layout from stretching the tile, so the rounded square and the
        // icon centred in it keep their proportions.
        setFixedSize(kReadPreviewTile, kReadPreviewTile);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary().withOpacity(0.14)));
        painter.drawRoundedRect(QRectF(rect()), kReadPreviewTileRadius, kReadPreviewTileRadius);
        MaterialIcons::paint(painter, QRectF(rect()), m_icon, toQColor(AppColors::primary()), kReadPreviewIcon);
    }

private:
    QString m_icon;
};

// The detail at its line height, cut to six lines with an ellipsis at the end.
class ReadPreviewDetail : public QLabel
{
public:
    ReadPreviewDetail(QString text, QWidget *parent)
        : QLabel(parent)
        , m_full(std::move(text))
    {
        // Rich text is what lets the label take a line height. It also means the detail has to be
        // escaped before it is set, as showFor() does.
        setTextFormat(Qt::RichText);
        setWordWrap(true);
        setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        setFont(fontPx(14));
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, toQColor(AppColors::textMuted()));
        setPalette(palette);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Room for six spaced lines, rounded up, plus two pixels. With a font height of 17 that is
        // 17 * 1.45 * 6 = 147.9, so 148 + 2 = 150.
        setMaximumHeight(int(std::ceil(fontMetrics().height() * kReadPreviewDetailLineHeight * kReadPreviewDetailLines)) + 2);
        // The label's own text is markup and may be cut short, so assistive tools are given the
        // whole plain detail.
        setAccessibleName(m_full);
        // A provisional width, so that the label has text and a size hint before its first resize
        // event brings the real width.
        showFor(480);
    }

    QString fullText() const { return m_full; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        showFor(width());
    }

private:
    // The words that fit six lines of `width`, the rest replaced by an ellipsis.
    void showFor(int width)
    {
        const QFontMetrics metrics(font());
        QString shown = m_full;
        const auto linesOf = [&](const QString &text) {
            // Counts wrapped lines at the font's normal spacing, since the looser line height
            // changes how far apart lines stand and not where they wrap. The rectangle is at least
            // one pixel wide, even for a zero width, and tall enough not to limit the text.
            return metrics.boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text).height() / metrics.lineSpacing();
        };
        if (linesOf(shown) > kReadPreviewDetailLines) {
            // Binary search for the longest prefix that fits together with its ellipsis. `low` is
            // zero or a length that fitted, and lengths above `high` are ruled out. For 400
            // characters the first try is 200; if that fits, the next is (200 + 400 + 1) / 2 =
            // 300.
            int low = 0;
            int high = int(m_full.size());
            while (low < high) {
                // Rounds up so that the search ends: with low 4 and high 5 it tries 5, whereas
                // rounding down would try 4 again and, if that fits, never move on.
                const int mid = (low + high + 1) / 2;
                if (linesOf(m_full.left(mid) + QStringLiteral("…")) <= kReadPreviewDetailLines) {
                    low = mid;
                } else {
                    high = mid - 1;
                }
            }
            // The search counts characters, so the cut can fall inside a word. Trimming drops a
            // space left before the ellipsis and can only shorten the text.
            shown = m_full.left(low).trimmed() + QStringLiteral("…");
        }
        // The factor 1.45 becomes 145%. The detail is inserted last, so a percent sign followed by
        // a digit in it is not taken for a placeholder.
        const QString html = QStringLiteral("<div style=\"line-height:%1%;\">%2</div>")
                                 .arg(int(kReadPreviewDetailLineHeight * 100))
                                 .arg(shown.toHtmlEscaped());
        // Setting a label's text triggers a new layout, so an unchanged result is skipped;
        // otherwise each resize event would ask for another layout pass.
        if (html != text()) {
            setText(html);
        }
    }

    QString m_full;
};

} // namespace

DevotionalReadPreview::DevotionalReadPreview(const DevotionalStep &step, std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent)
{
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    // Paired with the stretch after the button: the content is centred when the card is taller
    // than it needs.
    column->addStretch(1);
    QFont kickerFont = fontPx(12, QFont::Bold);
    kickerFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    // The same words in both languages.
    m_kicker = plainTextLabel(QStringLiteral("READ & Write"), kickerFont, AppColors::primary(), body);
    m_kicker->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_kicker);
    column->addSpacing(16);
    column->addWidget(new ReadPreviewIconTile(step.icon, body), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    m_title = plainTextLabel(step.title, fontPx(22, QFont::ExtraBold), AppColors::text(), body, true);
    m_title->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_title);
    column->addSpacing(8);
    m_subtitle = plainTextLabel(step.subtitle, fontPx(14), AppColors::textSecondary(), body, true);
    m_subtitle->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_subtitle);
    // A missing detail and an empty one are treated alike: no label is made and no gap is left for
    // it.
    if (step.detail && !step.detail->isEmpty()) {
        column->addSpacing(14);
        m_detail = new ReadPreviewDetail(*step.detail, body);
        column->addWidget(m_detail);
    }
    // Tested before the action is moved into the click handler below. With an empty action there
    // is no button at all, so the handler can call its copy without checking.
    if (onOpen) {
        column->addSpacing(18);
        m_open = new QPushButton(QStringLiteral("Open in app"), body);
        m_open->setFlat(true);
        m_open->setCursor(Qt::PointingHandCursor);
        m_open->setFont(fontPx(14, QFont::DemiBold));
        m_open->setIcon(MaterialIcons::icon(QStringLiteral("open_in_new"), toQColor(AppColors::primary()), 16));
        m_open->setIconSize(QSize(16, 16));
        QPalette palette = m_open->palette();
        palette.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
        m_open->setPalette(palette);
        connect(m_open, &QPushButton::clicked, this, [action = std::move(onOpen)] { action(); });
        column->addWidget(m_open, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScrollArea(this);
    setPlainScrollContent(scroll, body);
    outer->addWidget(scroll);
}

QString DevotionalReadPreview::kickerText() const
{
    return m_kicker->text();
}

QString DevotionalReadPreview::titleText() const
{
    return m_title->text();
}

QString DevotionalReadPreview::subtitleText() const
{
    return m_subtitle->text();
}

DevotionalReadCard::DevotionalReadCard(const DevotionalStep &step, DevotionalReadCardActions actions, QWidget *parent)
    : QWidget(parent)
    , m_viewKind(devotionalReadCardView(step))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_viewKind == DevotionalReadCardView::preview) {
        // Moving the action out is fine because `actions` is this constructor's own copy and this
        // branch returns without using it again.
        m_preview = new DevotionalReadPreview(step, std::move(actions.onOpen), this);
        column->addWidget(m_preview);
        return;
    }
    if (!devotionalReadCardViewHasOwnHeader(m_viewKind)) {
        // Built under this card so that the header finds the language in scope.
        m_header = new DevotionalStepHeader(headerLabel(step), nullptr, devotionalReadCardKicker(m_viewKind), this);
        column->addWidget(m_header);
        column->addSpacing(10);
    }
    m_kindView = makeKindView(step, actions, this);
    // The stretch factor gives the view all the height left under the header.
    column->addWidget(m_kindView, 1);
}

// Relies on m_viewKind, which the constructor's initialiser list sets before the body calls this.
// The returned widget belongs to `parent`.
QWidget *DevotionalReadCard::makeKindView(const DevotionalStep &step, const DevotionalReadCardActions &actions, QWidget *parent) const
{
    switch (m_viewKind) {
    case DevotionalReadCardView::passage: {
        const std::optional<DevotionalScriptureCoords> coords = scriptureCoords(step.route);
        const std::optional<DevotionalVerseFocus> focus = scriptureFocus(step.route);
        // Start and end of the focus are passed together or not at all: a focus on verses 3 to 5
        // gives 3 and 5, and a route without one gives two empty values.
        return new DevotionalPassageView(coords->book, coords->chapter, focus ? std::optional<int>(focus->start) : std::nullopt,
            focus ? std::optional<int>(focus->end) : std::nullopt, headerLabel(step), parent);
    }
    case DevotionalReadCardView::wordStudy: {
        const std::optional<DevotionalVerseCoords> coords = verseCoords(step.route);
        return new DevotionalWordStudyView(coords->book, coords->chapter, coords->verse, parent);
    }
    case DevotionalReadCardView::catechism:
        return new DevotionalCatechismView(step.route, parent);
    case DevotionalReadCardView::topicQuiz:
        // Each quiz kind has its own solved action. It is copied, not moved, because `actions` is
        // const here.
        return new DevotionalTopicQuizView(step.route, actions.onTopicQuizSolved, parent);
    case DevotionalReadCardView::confessionQuiz:
        return new DevotionalConfessionQuizView(step.route, actions.onConfessionQuizSolved, parent);
    case DevotionalReadCardView::lexiconQuiz:
        return new DevotionalLexiconQuizView(step.route, actions.onLexiconQuizSolved, parent);
    case DevotionalReadCardView::letter:
        return new DevotionalLetterView(step.route, parent);
    case DevotionalReadCardView::hymn:
        return new DevotionalHymnView(step.route, parent);
    case DevotionalReadCardView::synthesis:
        return new DevotionalSynthesisView(step.route, actions.onSynthesisSolved, parent);
    // The constructor handles the preview itself and returns before calling this, so the case is
    // here to complete the switch and ends in the null return.
    case DevotionalReadCardView::preview:
        break;
    }
    return nullptr;
}
