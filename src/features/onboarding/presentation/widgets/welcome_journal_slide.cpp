/*
 * Builds the slide that previews a journal entry: a header with two chips above a card with a
 * title, a tab grid and a body. The grid is given the preview's tab controller; when its index
 * changes, a new body is built and handed to a cross-fade, while a box around the fade animates
 * the height. The references body repeats this one level down, with mode pills that are rebuilt on
 * a change and a cross-fade of its own. The sample content comes from journalShowcase(), and views
 * made by a ViewFactory may be null, in which case they are left out.
 */
#include "features/onboarding/presentation/widgets/welcome_journal_slide.h"

#include "features/journal/application/journal_tab_travel.h"
#include "features/onboarding/presentation/widgets/feature_tour_slides.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/animated_height_box.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_views/journal_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/keyed_cross_fade.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/view_factory.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <limits>

namespace {

// High enough that wrapping, not the line limit, decides how tall a text gets. Both the labels and
// the quiz options use it.
constexpr int kJournalSlideLines = std::numeric_limits<int>::max() / 4;
// Shared by the two cross-fades, the one between tabs and the one between reference modes.
constexpr int kFadeMs = 180;
// The card's height takes 40 ms longer to settle than the fade between its bodies.
constexpr int kGrowMs = 220;

QFont journalFont(double px, int weight = 400)
{
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    return font;
}

ElidedTextLabel *journalText(const QString &value, const QFont &font, Color colour, double lineHeight, QWidget *parent = nullptr)
{
    return new ElidedTextLabel(value, font, toQColor(colour), kJournalSlideLines, lineHeight, parent);
}

// Installs the column as the widget's layout, so it can be called once per widget. Margins and
// spacing are set to 0 because the style's defaults would otherwise add gaps; callers that want a
// spacing set it afterwards.
QVBoxLayout *journalColumn(QWidget *widget)
{
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// A bullet's 5 px dot, 8 px down so it sits on the first line.
class JournalBulletDot : public QWidget
{
public:
    explicit JournalBulletDot(QWidget *parent)
        : QWidget(parent)
    {
        // The height is the 8 px above the dot plus the dot's own 5 px.
        setFixedSize(5, 13);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary()));
        painter.drawEllipse(QRectF(0, 8, 5, 5));
    }
};

} // namespace

// --- Header ---------------------------------------------------------------------------

_SourceChip::_SourceChip(QString icon, const QString &label, QWidget *parent)
    : TourIconPill(std::move(icon), label, journalFont(13, 700),
        {.lead = 14, .icon = 16, .gap = 8, .trail = 14, .verticalPadding = 18, .fillOpacity = 0.5}, parent)
{ }

_JournalHeader::_JournalHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("_JournalHeader"));
    QVBoxLayout *column = journalColumn(this);
    column->addWidget(new FeatureTourSlideHeader(QStringLiteral("graphic_eq"), QStringLiteral("Take the sermon home"),
        QStringLiteral("Paste a YouTube link or record the room — the Journal transcribes any sermon, lecture, or Bible study, then "
                       "pins every Scripture, theologian, and Greek or Hebrew word the speaker cited to the second they said it — "
                       "and quizzes you on it."),
        this));
    column->addSpacing(16);
    auto *chips = new WrapRow(10, 10, this);
    // Centring applies to the chips within their line, also when a narrow slide wraps them onto
    // two.
    chips->setCentred(true);
    chips->add(new _SourceChip(QStringLiteral("link"), QStringLiteral("Paste a link")));
    chips->add(new _SourceChip(QStringLiteral("mic_none"), QStringLiteral("Record")));
    column->addWidget(chips);
}

// --- Bodies ---------------------------------------------------------------------------

_Bullet::_Bullet(const QString &value, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    // The 7 px below are the gap between two bullets, since the column that holds them has a
    // spacing of 0.
    row->setContentsMargins(0, 0, 0, 7);
    row->setSpacing(10);
    // Aligned to the top, the dot stays beside the first line when the text wraps onto more.
    row->addWidget(new JournalBulletDot(this), 0, Qt::AlignTop);
    row->addWidget(journalText(value, journalFont(14), AppColors::textSecondary(), 1.5, this), 1);
}

_TimedRow::_TimedRow(const JournalShowcaseLine &line, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *time = journalText(line.time, journalFont(12, 700), AppColors::textMuted(), 1.2, this);
    // The fixed width makes the spoken texts start at the same x, 44 + 8 = 52, however wide the
    // time is.
    time->setFixedWidth(44);
    auto *timeBox = new QVBoxLayout;
    // The smaller time label is moved down 2 px to meet the first line of the text, and the
    // stretch below keeps it at the top when the text runs over several lines.
    timeBox->setContentsMargins(0, 2, 0, 0);
    timeBox->addWidget(time);
    timeBox->addStretch(1);
    row->addLayout(timeBox);
    row->addWidget(journalText(line.text, journalFont(14), AppColors::textSecondary(), 1.58, this), 1);
}

_QuizOption::_QuizOption(const JournalShowcaseOption &option, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(400), parent)
    , m_option(option)
{
    // Without this flag in the policy a layout may not ask for heightForWidth, and an option whose
    // text wraps would get the wrong height.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

Color _QuizOption::borderColour() const
{
    return m_option.correct ? Color::argb(kJournalShowcaseCorrect) : AppColors::border();
}

// Takes off 14 px of padding on both sides and, for the correct option, 26 px for the 18 px check
// mark and a gap of 8. A width of 300 leaves 272, or 246 for the correct option; a very narrow one
// gives 0, not a negative width.
double _QuizOption::textWidth(int width) const
{
    return std::max(0, width - 28 - (m_option.correct ? 26 : 0));
}

// Must agree with paintEvent on the label, font, text width and line height, or the last line is
// cut off. Two lines take 39.2, rounded up to 40, plus 24 for the padding above and below and 10
// for the gap under the card, 74 in all. An empty text still counts as one line.
int _QuizOption::heightForWidth(int width) const
{
    const QString label = QString::number(m_option.number) + QStringLiteral(".  ") + m_option.text;
    const int lines = ElidedTextLabel::lineCount(label, journalFont(14, 600), int(textWidth(width)), kJournalSlideLines);
    return int(std::ceil(std::max(1, lines) * 14 * 1.4)) + 24 + 10;
}

void _QuizOption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card leaves the lowest 10 px of the widget unpainted, which is the gap to the next
    // option. The 0.75 inset is half the pen, so the border is not clipped.
    const QRectF box = QRectF(0, 0, width(), height() - 10).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setPen(QPen(toQColor(borderColour()), 1.5));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(box, 12, 12);
    const Color ink = m_option.correct ? Color::argb(kJournalShowcaseCorrect) : AppColors::text();
    const QFont font = journalFont(14, 600);
    const QString label = QString::number(m_option.number) + QStringLiteral(".  ") + m_option.text;
    const ElidedTextLabel::Lines lines = ElidedTextLabel::wrap(label, font, int(textWidth(width())), kJournalSlideLines);
    painter.setFont(font);
    painter.setPen(toQColor(ink));
    const double lineHeight = 14 * 1.4;
    // Starts below the 12 px top padding, half of the 24 that heightForWidth adds.
    double y = 12;
    for (const QString &line : lines.lines) {
        painter.drawText(QRectF(14, y, textWidth(width()), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    if (m_option.correct) {
        // The check mark is centred on the card, not on the widget with its gap: at a height of 74
        // it starts at (74 − 10 − 18) / 2 = 23. It stands in the width that textWidth keeps free,
        // so the text does not run under it.
        MaterialIcons::paint(
            painter, QRectF(width() - 14 - 18, (height() - 10 - 18) / 2.0, 18, 18), QStringLiteral("check_circle"), toQColor(ink), 18);
    }
}

_RefRow::_RefRow(const JournalShowcaseRef &ref, bool last, QWidget *parent)
    : QWidget(parent)
    , m_ref(ref)
    , m_last(last)
{
    setObjectName(QStringLiteral("_RefRow"));
    auto *row = new QHBoxLayout(this);
    // The left margin keeps 22 px for the circle that paintEvent draws and 10 px between it and
    // the text. The bottom margin belongs to the row, so the connecting line can run through it to
    // the next row; the last row needs none.
    row->setContentsMargins(22 + 10, 1, 0, last ? 0 : 16);
    row->setSpacing(0);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    const Color kind = journalRefKindColor(ref.kind);
    const QString muted = toQColor(AppColors::textMuted()).name();
    // A kind without a label gives an empty string, and the line then begins with the reference.
    const QString label = journalRefKindLabel(ref.kind).value_or(QString());
    auto *line = new QLabel(this);
    line->setObjectName(QStringLiteral("ref-row-line"));
    line->setTextFormat(Qt::RichText);
    line->setWordWrap(true);
    line->setFont(journalFont(14));
    // The parts share one rich text label so that they wrap as a single paragraph. They are
    // escaped because a "<" or "&" in them would be read as markup. Passing them to one arg call
    // fills the places in a single pass, so a "%1" inside a reference is not replaced in turn.
    line->setText(QStringLiteral("<span style=\"color:%1\">%2 </span><span style=\"color:%3;font-weight:700\">%4</span>"
                                 "<span style=\"color:%1\">&nbsp;&nbsp;·&nbsp;&nbsp;%5</span>")
                      .arg(muted, label.toHtmlEscaped(), toQColor(kind).name(), ref.reference.toHtmlEscaped(), ref.time.toHtmlEscaped()));
    column->addWidget(line);
    column->addWidget(journalText(ref.gloss, journalFont(13), AppColors::textSecondary(), 1.45, this));
    row->addLayout(column, 1);
}

void _RefRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color kind = journalRefKindColor(m_ref.kind);
    // With half of the 1.5 px pen on either side the circle covers x 0 to 22 and y 1 to 23, and
    // its centre is (11, 12).
    const QRectF circle(0.75, 1.75, 20.5, 20.5);
    if (!m_last) {
        // The line is 2 px wide around the circle's centre at x 11. It starts where the circle
        // ends and runs to the bottom of the row, and as the rows have no spacing it leads up to
        // the next circle. The last row has no line, which ends the timeline.
        painter.fillRect(QRectF(10, 23, 2, height() - 23), toQColor(AppColors::border()));
    }
    painter.setPen(QPen(toQColor(kind), 1.5));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawEllipse(circle);
    // A 12 px box from (5, 6) has its centre at (11, 12), the same as the circle.
    MaterialIcons::paint(painter, QRectF(5, 6, 12, 12), journalRefKindIcon(m_ref.kind), toQColor(kind), 12);
}

_ScriptureTimeline::_ScriptureTimeline(QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = journalColumn(this);
    const QList<JournalShowcaseRef> &refs = journalShowcase().references;
    // Counted by index because a row has to know whether it is the last. With no references the
    // timeline stays empty.
    for (int i = 0; i < refs.size(); ++i) {
        auto *row = new _RefRow(refs.at(i), i == refs.size() - 1, this);
        m_rows << row;
        column->addWidget(row);
    }
}

JournalSummaryPreview::JournalSummaryPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalSummaryPreview"));
    const JournalShowcase &s = journalShowcase();
    QVBoxLayout *column = journalColumn(this);
    column->addWidget(journalText(s.summaryHeading, journalFont(17, 700), AppColors::text(), 1.35, this));
    column->addSpacing(8);
    column->addWidget(journalText(s.summary, journalFont(14), AppColors::textSecondary(), 1.6, this));
    column->addSpacing(12);
    for (const QString &bullet : s.bullets) {
        column->addWidget(new _Bullet(bullet, this));
    }
}

JournalTranscriptPreview::JournalTranscriptPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalTranscriptPreview"));
    QVBoxLayout *column = journalColumn(this);
    // The rows have no bottom margin of their own, so the gap between two lines comes from the
    // column.
    column->setSpacing(14);
    for (const JournalShowcaseLine &line : journalShowcase().transcript) {
        column->addWidget(new _TimedRow(line, this));
    }
}

JournalQuizPreview::JournalQuizPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalQuizPreview"));
    const JournalShowcase &s = journalShowcase();
    QVBoxLayout *column = journalColumn(this);
    column->addWidget(journalText(s.quizProgress, journalFont(15, 800), AppColors::text(), 1.2, this));
    column->addSpacing(10);
    column->addWidget(journalText(s.quizQuestion, journalFont(15), AppColors::text(), 1.5, this));
    column->addSpacing(14);
    for (const JournalShowcaseOption &option : s.options) {
        // The column adds no spacing between options, as the gap is part of the option's own
        // height.
        auto *view = new _QuizOption(option, this);
        m_options << view;
        column->addWidget(view);
    }
}

JournalTopicsPreview::JournalTopicsPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalTopicsPreview"));
    QVBoxLayout *column = journalColumn(this);
    column->setSpacing(8);
    for (const JournalShowcaseWord &topic : journalShowcase().topics) {
        // A null row is skipped, so the other topics still appear.
        if (QWidget *row
            = ViewFactory<JournalWordRowView>::make(topic.title, topic.subtitle, topic.body, QStringLiteral("sell_outlined"), true, this)) {
            column->addWidget(row);
        }
    }
}

// --- References -----------------------------------------------------------------------

JournalReferencesPreview::JournalReferencesPreview(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalReferencesPreview"));
    m_column = journalColumn(this);
    KeyedCrossFade::Motion motion;
    motion.duration = std::chrono::milliseconds(kFadeMs);
    m_fade = new KeyedCrossFade(motion, this, ticker);
    // The pills are built before the gap and the fade are added, and later ones are put in the
    // same place, so they stay at the top of the column.
    rebuildPills();
    m_column->addSpacing(14);
    m_column->addWidget(m_fade);
    // The first view goes through the same fade as the later ones, with the mode's number as its
    // key.
    m_fade->setContent(viewFor(m_mode), QString::number(int(m_mode)));
}

// The pills receive the mode and the counts when they are made, so a new selection is shown by
// building a new row of pills and swapping it for the old one.
void JournalReferencesPreview::rebuildPills()
{
    const JournalShowcase &s = journalShowcase();
    QWidget *pills = ViewFactory<JournalRefsModePillsView>::make(
        m_mode, int(s.references.size()), int(s.citations.size()), int(s.words.size()), int(s.topics.size()),
        [this](JournalRefsMode mode) { setMode(mode); }, this);
    if (m_pills) {
        if (pills) {
            // replaceWidget returns the layout item of the old pills, which the caller has to
            // delete. The old widget itself is not deleted by this and is dealt with below.
            delete m_column->replaceWidget(m_pills, pills);
        }
        // Until the event loop deletes them, the old pills would remain visible at their last
        // position, over the new ones.
        m_pills->hide();
        // This can run inside a tap on the old pills, through the callback given to them. Deleting
        // them at once would destroy the object whose handler is still running.
        m_pills->deleteLater();
    } else if (pills) {
        // The first pills, and any made after a build that returned null, go to the top of the
        // column, above the gap and the fade.
        m_column->insertWidget(0, pills);
    }
    m_pills = pills;
}

void JournalReferencesPreview::setMode(JournalRefsMode mode)
{
    // A tap on the mode already shown ends here, so it neither rebuilds the pills nor starts the
    // fade again.
    if (mode == m_mode) {
        return;
    }
    // The mode is stored first because rebuildPills reads m_mode to mark the selected pill.
    m_mode = mode;
    rebuildPills();
    m_fade->setContent(viewFor(mode), QString::number(int(mode)));
}

// Builds a new view on each call, without a parent; both callers hand it straight to the
// cross-fade. A view's earlier state is therefore not kept when its mode is chosen again.
QWidget *JournalReferencesPreview::viewFor(JournalRefsMode mode)
{
    const JournalShowcase &s = journalShowcase();
    switch (mode) {
    case JournalRefsMode::passages:
        return new _ScriptureTimeline;
    case JournalRefsMode::theologians: {
        auto *list = new QWidget;
        QVBoxLayout *column = journalColumn(list);
        column->setSpacing(8);
        for (const JournalShowcaseCitation &citation : s.citations) {
            // The rows are made as children of the list, so they go when the list goes. A null row
            // is passed over.
            if (QWidget *row
                = ViewFactory<JournalCitationRowView>::make(citation.icon, citation.title, citation.quote, citation.link, true, list)) {
                column->addWidget(row);
            }
        }
        return list;
    }
    case JournalRefsMode::words: {
        auto *list = new QWidget;
        QVBoxLayout *column = journalColumn(list);
        column->setSpacing(8);
        for (const JournalShowcaseWord &word : s.words) {
            if (QWidget *row
                = ViewFactory<JournalWordRowView>::make(word.title, word.subtitle, word.body, QStringLiteral("translate"), true, list)) {
                column->addWidget(row);
            }
        }
        return list;
    }
    case JournalRefsMode::topics:
        return new JournalTopicsPreview;
    }
    // Reached only by a value outside the four modes. An empty widget means that callers do not
    // have to handle null.
    return new QWidget;
}

// --- Entry preview --------------------------------------------------------------------

JournalEntryPreview::JournalEntryPreview(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_ticker(ticker ? ticker : &TickerProvider::system())
    , m_tabs(std::make_unique<JournalTabController>(*m_ticker))
{
    setObjectName(QStringLiteral("JournalEntryPreview"));
    // The starting tab is set before the grid and the first body read the controller, and before
    // indexChanged is connected, so it does not build a body twice.
    m_tabs->setOffsetValue(kJournalShowcaseFirstTab);

    QVBoxLayout *outer = journalColumn(this);
    CardDecoration decoration = stainedGlassPanelDecoration(AppColors::surface().withOpacity(0.4), 22);
    auto *card = new DecoratedBox(decoration, this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addWidget(journalText(journalShowcase().title, journalFont(16, 800), AppColors::text(), 1.25, card));
    column->addSpacing(12);
    m_grid = ViewFactory<JournalSegmentedGridView>::make(*m_tabs, card);
    // Without a grid view the card still shows its title and the body of the starting tab.
    if (m_grid) {
        column->addWidget(m_grid);
    }
    column->addSpacing(14);
    KeyedCrossFade::Motion motion;
    motion.duration = std::chrono::milliseconds(kFadeMs);
    // The fade is made without a parent because it is passed to the height box on the next line,
    // which stands in the column in its place.
    m_fade = new KeyedCrossFade(motion, nullptr, m_ticker);
    m_height = new AnimatedHeightBox(m_fade, std::chrono::milliseconds(kGrowMs), Curves::easeOut(), card, m_ticker);
    column->addWidget(m_height);
    m_fade->setContent(_body(m_tabs->index()), QString::number(m_tabs->index()));
    // Connected last, when the fade and its first body exist, since _onTab uses the fade at once.
    connect(m_tabs.get(), &JournalTabController::indexChanged, this, &JournalEntryPreview::_onTab);
}

JournalEntryPreview::~JournalEntryPreview() = default;

QWidget *JournalEntryPreview::body() const
{
    // Asked from the fade instead of being kept in a field, so no pointer to a replaced body is
    // held here.
    return m_fade->current();
}

void JournalEntryPreview::_onTab()
{
    // A new references body each time: it starts on the passages again.
    m_fade->setContent(_body(m_tabs->index()), QString::number(m_tabs->index()));
}

// Makes a new body without a parent for the cross-fade, so leaving a tab and coming back starts
// that body afresh.
QWidget *JournalEntryPreview::_body(int index)
{
    switch (index) {
    case 0:
        return new JournalSummaryPreview;
    case 1:
        return new JournalTranscriptPreview;
    case 3:
        return new JournalQuizPreview;
    // Index 2 has no case of its own: it and any unexpected index show the references. This body
    // is the one that gets the ticker, because it runs a cross-fade of its own and should keep
    // time with the card.
    default:
        return new JournalReferencesPreview(nullptr, m_ticker);
    }
}

WelcomeJournalSlide::WelcomeJournalSlide(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WelcomeJournalSlide"));
    QVBoxLayout *column = featureTourSlideColumn(this, 20, 18);
    column->addWidget(new _JournalHeader);
    column->addSpacing(20);
    m_preview = new JournalEntryPreview(nullptr, ticker);
    column->addWidget(m_preview);
    // The stretch takes the spare height, so the header and the card stay together at the top
    // while the card grows and shrinks.
    column->addStretch(1);
}
