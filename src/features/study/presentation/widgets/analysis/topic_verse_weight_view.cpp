/*
 * Loads the topic weights of one verse and shows them as they arrive: a spinner until the verse
 * text is there, then a body fed in place while topics stream in, and at the end the result or an
 * error with a retry. The loader's change signal requests a queued rebuild(), which reads the
 * loader's state and picks the body; showBody() swaps it in and deletes the last one. Topic
 * colours and definitions are looked up by normalised name throughout. Choosing a topic chip
 * replaces the result body alone, with the new focus.
 */
#include "features/study/presentation/widgets/analysis/topic_verse_weight_view.h"

#include "features/study/presentation/widgets/analysis/analysis_back_button.h"
#include "features/study/presentation/widgets/analysis/analysis_progress_views.h"
#include "features/study/presentation/widgets/analysis/analysis_runs_text.h"
#include "features/study/presentation/widgets/analysis/analysis_save_button.h"
#include "features/study/presentation/widgets/analysis/analysis_save_from_view.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "features/study/presentation/widgets/analysis/reference_weight_view.h"
#include "services/daily_surfaces/app_review_service.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/analysis_reveal.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/keyed_cross_fade.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The most a chip's size hint asks for; a longer label is elided when painted.
constexpr int kTopicChipMaxWidth = 240;
constexpr double kTopicVerseLineHeight = 1.55;
constexpr int kTopicVerseFontPx = 16;
constexpr std::chrono::milliseconds kTopicCrossFade{350};

// Opacity is clamped before it is scaled to a byte, since a value above 1 would wrap round in the
// cast. 0.85 gives 216.75, rounded to an alpha of 217.
Color topicFaded(Color color, double opacity)
{
    return color.withAlpha(std::uint8_t(std::lround(std::clamp(opacity, 0.0, 1.0) * 255)));
}

// The map must be keyed by normalised name. A name it does not hold falls back to the primary
// colour.
Color topicColorOf(const QHash<QString, Color> &colors, const QString &name)
{
    return colors.value(TopicVerseWeightLoad::normalisedName(name), AppColors::primary());
}

AnalysisRunsText *topicVerseText(const QString &verse, const AnalysisTextRuns &runs, QWidget *parent)
{
    return new AnalysisRunsText(verse, runs, fontPx(kTopicVerseFontPx), toQColor(AppColors::text()), kTopicVerseLineHeight, parent);
}

// The verse while its phrases stream in: the caption and the tinted verse, no chips.
class TopicStreamingVerseCard : public QWidget
{
public:
    TopicStreamingVerseCard(const QString &ref, const QString &verse, const AnalysisTextRuns &runs, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("TopicStreamingVerseCard"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        auto *box = new DecoratedBox(stainedGlassSurfaceDecoration(14), this);
        auto *inside = new QVBoxLayout(box);
        inside->setContentsMargins(16, 14, 16, 14);
        inside->setSpacing(8);
        inside->addWidget(plainTextLabel(ref.toUpper(), fontPx(11, QFont::Bold), AppColors::textSecondary(), box));
        m_text = topicVerseText(verse, runs, box);
        inside->addWidget(m_text);
        column->addWidget(box);
    }
    // Changes the text within the same widget, so new phrases appear without a new card or another
    // cross-fade.
    void setContent(const QString &verse, const AnalysisTextRuns &runs) { m_text->setContent(verse, runs); }

private:
    AnalysisRunsText *m_text;
};

// The result's verse: `ref` small and muted, the tinted verse, a thin divider, "Highlight
// by" and the chips ("All" first, in the primary, without a dot).
QWidget *topicVerseCard(const QString &ref, const QString &verse, const TopicVerseWeight &result, const QHash<QString, Color> &colors,
    const std::optional<QString> &focus, const std::function<void(std::optional<QString>)> &choose, QWidget *parent)
{
    auto *box = new DecoratedBox(stainedGlassSurfaceDecoration(14), parent);
    box->setObjectName(QStringLiteral("TopicVerseCard"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    column->addWidget(plainTextLabel(ref, fontPx(12), AppColors::textSecondary(), box));
    column->addWidget(
        topicVerseText(verse, TopicVerseWeightLoad::topicSpans(verse, result.topics, colors, focus, AppColors::primary()), box));
    auto *divider = hairlineRule(box, AppColors::border());
    column->addWidget(divider);
    column->addWidget(plainTextLabel(QStringLiteral("Highlight by"), fontPx(12, QFont::DemiBold), AppColors::textSecondary(), box));
    auto *chips = new WrapRow(8, 8, box);
    chips->add(
        new TopicFocusChip(QStringLiteral("All"), AppColors::primary(), false, !focus.has_value(), [choose] { choose(std::nullopt); }));
    for (const TopicWeight &topic : result.topics) {
        // Copied because the chip's callback can run long after this function has returned, when
        // the loop's reference is gone.
        const QString name = topic.name;
        // With no focus this comparison is false for each topic, which leaves "All" as the
        // selected chip.
        chips->add(new TopicFocusChip(name, topicColorOf(colors, name), true, focus == name, [choose, name] { choose(name); }));
    }
    column->addWidget(chips);
    return box;
}

// A topic's row: a square in its colour at 85 %, the name and "<share>%", then the
// definition (italic, two lines) and the note when they are not empty.
QWidget *topicRow(const TopicWeight &topic, Color color, const QString &definition, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("TopicRow"));
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    auto *square = new QWidget(row);
    square->setFixedSize(12, 12);
    fillBackground(square, topicFaded(color, 0.85));
    line->addWidget(square, 0, Qt::AlignVCenter);
    line->addWidget(plainTextLabel(topic.name, fontPx(14, QFont::DemiBold), AppColors::text(), row), 1);
    line->addWidget(plainTextLabel(QStringLiteral("%1%").arg(topic.share), fontPx(14, QFont::Bold), color, row));
    column->addLayout(line);
    const QString trimmedDefinition = definition.trimmed();
    if (!trimmedDefinition.isEmpty()) {
        QFont italic = fontPx(12);
        italic.setItalic(true);
        QLabel *label = plainTextLabel(trimmedDefinition, italic, AppColors::textSecondary(), row, true);
        // Two lines of the italic font plus 2 px of slack; a longer definition is cut off at that
        // height.
        label->setMaximumHeight(QFontMetrics(italic).lineSpacing() * 2 + 2);
        column->addWidget(label);
    }
    const QString note = topic.note.trimmed();
    if (!note.isEmpty()) {
        column->addWidget(plainTextLabel(note, fontPx(13), AppColors::textSecondary(), row, true));
    }
    return row;
}

// Joins the names in their order and leaves the shares out: "Grace|Hope" stays the same key when
// 60/40 becomes 55/45, while a new topic or a new order changes it. The loading body uses this to
// choose between redrawing the bar and cross-fading it.
QString topicNamesKey(const QList<TopicWeight> &topics)
{
    QStringList names;
    for (const TopicWeight &topic : topics) {
        names << topic.name;
    }
    return names.join(QLatin1Char('|'));
}

// Decides when the streaming verse turns from washing to tinted: one topic with one highlight is
// enough. No partial result, or one without topics, gives false.
bool topicHasPhrase(const std::optional<TopicVerseWeight> &weight)
{
    if (!weight) {
        return false;
    }
    return std::any_of(weight->topics.begin(), weight->topics.end(), [](const TopicWeight &topic) { return !topic.highlights.isEmpty(); });
}

// While the verse streams: the stage line, the verse (washing until a topic has a phrase,
// then tinted), the placeholder rows until the first topic, then the bar and a row per
// topic, each revealed once. Fed in place.
class TopicLoadingBody : public QWidget
{
public:
    TopicLoadingBody(const TopicVerseWeightLoad &load, QWidget *parent, TickerProvider *ticker)
        : QWidget(parent)
        , m_ticker(ticker)
        , m_column(new QVBoxLayout(this))
    {
        setObjectName(QStringLiteral("TopicLoadingBody"));
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(14);
        m_column->addWidget(
            new AnalysisStageTicker({QStringLiteral("Reading the verse…"), QStringLiteral("Weighing each topic…"),
                                        QStringLiteral("Marking the carrying words…"), QStringLiteral("Balancing the shares…")},
                this, ticker),
            0, Qt::AlignHCenter);
        // Holds the place of the verse card between the stage line and the placeholder rows,
        // because the card itself is created later, in placeCard().
        m_cardSlot = new QVBoxLayout;
        m_column->addLayout(m_cardSlot);
        m_skeleton = new AnalysisSkeletonRows(3, this);
        m_column->addWidget(m_skeleton);
        m_rows = new QVBoxLayout;
        m_rows->setSpacing(12);
        m_column->addLayout(m_rows);
        m_column->addStretch(1);
        // Comes last, since update() uses the card slot, the placeholder rows and the row column
        // made above.
        update(load);
    }

    // Can be called again for each new partial result. The verse card is refreshed even when there
    // are no topics yet; the bar and the rows wait for the first topic, which also removes the
    // placeholder rows for good.
    void update(const TopicVerseWeightLoad &load)
    {
        const std::optional<TopicVerseWeight> &partial = load.partial();
        const QList<TopicWeight> topics = partial ? partial->topics : QList<TopicWeight>();
        const QHash<QString, Color> colors = TopicVerseWeightLoad::colorsByName(topics);
        placeCard(load, colors);
        if (topics.isEmpty()) {
            return;
        }
        if (m_skeleton) {
            delete m_skeleton;
            m_skeleton = nullptr;
        }
        if (!m_bar) {
            m_bar = new KeyedCrossFade({kTopicCrossFade}, nullptr, m_ticker);
            // Inserted at index 0 to keep the bar above the topic rows, which are appended below
            // it.
            m_rows->insertWidget(0, new AnalysisReveal(m_bar, {}, this, m_ticker));
        }
        // New names cross-fade; new shares under the same names redraw in place.
        auto *bar = new TopicVerseWeightBar(topics, colors, AppColors::primary());
        // The names alone are not enough: replacing in place also needs a current content, so the
        // first bar goes through setContent() whatever its key.
        if (m_bar->key() == topicNamesKey(topics) && m_bar->current()) {
            m_bar->replaceContent(bar);
        } else {
            m_bar->setContent(bar, topicNamesKey(topics));
        }
        const QHash<QString, QString> definitions = load.definitions();
        for (const TopicWeight &topic : topics) {
            // Names that normalise to the same text share one key and so one row, the first that
            // came.
            const QString key = QStringLiteral("topic-") + TopicVerseWeightLoad::normalisedName(topic.name);
            if (m_revealed.contains(key)) {
                continue;
            }
            auto *reveal = new AnalysisReveal(topicRow(topic, topicColorOf(colors, topic.name),
                                                  definitions.value(TopicVerseWeightLoad::normalisedName(topic.name)), nullptr),
                {}, this, m_ticker);
            reveal->setObjectName(key);
            m_rows->addWidget(reveal);
            // The body may already be on screen by now, and a child added to a visible parent
            // starts hidden.
            reveal->show();
            m_revealed.insert(key);
        }
    }

private:
    // Sets the verse to its washing or tinted form according to the partial result, changing the
    // card only when the form changes. Feeds that keep the form either leave the card alone or
    // update its text.
    void placeCard(const TopicVerseWeightLoad &load, const QHash<QString, Color> &colors)
    {
        const bool tinted = topicHasPhrase(load.partial());
        const QString &ref = load.request().verseLabel;
        if (!m_card) {
            m_card = new KeyedCrossFade({kTopicCrossFade}, this, m_ticker);
            m_cardSlot->addWidget(m_card);
        }
        if (!tinted) {
            // Setting the washing card again on each feed would start its animation over, so it is
            // created only when it is not the current content.
            if (m_card->key() != QLatin1String("washing") || !m_card->current()) {
                m_card->setContent(new RwAnimatedVerseCard(ref, load.verseText(), nullptr, m_ticker), QStringLiteral("washing"));
            }
            return;
        }
        const AnalysisTextRuns runs
            = TopicVerseWeightLoad::topicSpans(load.verseText(), load.partial()->topics, colors, std::nullopt, AppColors::primary());
        // A dynamic_cast, as the card class has no Q_OBJECT macro for qobject_cast to rely on. It
        // gives null while the washing verse is current, and the code then goes on to the
        // cross-fade.
        if (auto *streaming = dynamic_cast<TopicStreamingVerseCard *>(m_card->current())) {
            streaming->setContent(load.verseText(), runs);
            return;
        }
        // The washing verse gives way to the tinted one.
        m_card->setContent(new TopicStreamingVerseCard(ref, load.verseText(), runs, nullptr), QStringLiteral("tinted"));
    }

    TickerProvider *m_ticker;
    QVBoxLayout *m_column;
    QVBoxLayout *m_cardSlot;
    QVBoxLayout *m_rows;
    // Null until the first placeCard(), then kept for the life of the body.
    KeyedCrossFade *m_card = nullptr;
    // Null once the first topic has arrived.
    AnalysisSkeletonRows *m_skeleton;
    KeyedCrossFade *m_bar = nullptr;
    // Object names of the topic rows already added, which stops a later feed from adding and
    // revealing them again.
    QSet<QString> m_revealed;
};

// The scroll area owns the content from here on, so deleting the scroll area deletes both.
QWidget *topicScrolling(QWidget *content, QWidget *parent)
{
    QScrollArea *scroll = plainScrollArea(parent);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

TopicFocusChip::TopicFocusChip(const QString &label, Color color, bool dot, bool selected, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_color(color)
    , m_dot(dot)
    , m_selected(selected)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("TopicFocusChip"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The width is the text plus 12 px at each side, and for a dot its 8 px and a 6 px gap. A 50 px
// label asks for 74 px, or 88 with a dot. Measured in the same bold font that paintEvent() draws
// with; the two must agree, or labels would be elided too early.
QSize TopicFocusChip::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(13, QFont::Bold));
    const int dot = m_dot ? 8 + 6 : 0;
    const int width = int(std::ceil(metrics.horizontalAdvance(m_label))) + 24 + dot;
    return QSize(std::min(width, kTopicChipMaxWidth), int(std::ceil(metrics.height())) + 12);
}

void TopicFocusChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double border = m_selected ? 1.4 : 1.0;
    // A pen is centred on its path, so the pill is inset by half the border to stay inside the
    // widget: 0.7 px when selected, 0.5 px otherwise.
    const QRectF pill = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(toQColor(topicFaded(m_color, m_selected ? 0.9 : 0.4)), border));
    painter.setBrush(toQColor(topicFaded(m_color, m_selected ? 0.22 : 0.10)));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    double x = 12;
    if (m_dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(m_color));
        painter.drawEllipse(QRectF(x, height() / 2.0 - 4, 8, 8));
        // The dot's 8 px and the 6 px gap counted in sizeHint(), so the label starts at 26 instead
        // of 12.
        x += 14;
    }
    const QFont font = fontPx(13, QFont::Bold);
    painter.setFont(font);
    painter.setPen(toQColor(m_color));
    const QRectF textRect(x, 0, width() - x - 12, height());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, QFontMetricsF(font).elidedText(m_label, Qt::ElideRight, textRect.width()));
}

void TopicFocusChip::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap counts on release, and only inside the chip, so sliding off before letting go cancels
    // it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
    }
}

// Turns shares into fractions of their own sum, so the segments fill the bar even when the shares
// do not add up to 100. Each share counts as at least 1, which keeps a topic of 0 % visible: 60,
// 40 and 0 make a total of 101 and fractions of 60/101, 40/101 and 1/101.
TopicVerseWeightBar::TopicVerseWeightBar(
    const QList<TopicWeight> &topics, const QHash<QString, Color> &colors, Color fallback, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicVerseWeightBar"));
    setFixedHeight(14);
    double total = 0;
    for (const TopicWeight &topic : topics) {
        total += std::max(topic.share, 1);
    }
    // True only for an empty list, as each topic adds at least 1. It avoids a division by zero and
    // leaves a bar that paints nothing.
    if (total < 1) {
        return;
    }
    for (const TopicWeight &topic : topics) {
        m_segments.append(
            Segment{std::max(topic.share, 1) / total, colors.value(TopicVerseWeightLoad::normalisedName(topic.name), fallback)});
    }
}

QSize TopicVerseWeightBar::sizeHint() const
{
    return QSize(200, 14);
}

void TopicVerseWeightBar::paintEvent(QPaintEvent *)
{
    if (m_segments.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    // The clip rounds the two outer ends, so the segments can be plain rectangles.
    painter.setClipPath(clip);
    double x = 0;
    for (const Segment &segment : m_segments) {
        // Left unrounded, so that each segment starts exactly where the last one ended and the
        // last reaches the right edge. At 200 px, shares of 60 and 40 take 120 and 80.
        const double w = segment.fraction * width();
        painter.fillRect(QRectF(x, 0, w, height()), toQColor(segment.color));
        x += w;
    }
}

TopicVerseWeightView::TopicVerseWeightView(TopicVerseWeightRequest request, std::function<void()> onClose, QWidget *parent)
    : TopicVerseWeightView(std::move(request), std::move(onClose), Deps{}, parent)
{ }

TopicVerseWeightView::TopicVerseWeightView(TopicVerseWeightRequest request, std::function<void()> onClose, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_onClose(std::move(onClose))
    , m_deps(std::move(deps))
    , m_queued(this, [this] { rebuild(); })
    , m_column(new QVBoxLayout(this))
    , m_back(analysisBackButton(
          AppColors::primary(),
          [this] {
              if (m_onClose) {
                  m_onClose();
              }
          },
          this))
    , m_saveSlot(new QWidget(this))
{
    setObjectName(QStringLiteral("TopicVerseWeightView"));
    // Works on a copy of the hooks and fills in only those left empty, so a hook given by the
    // caller takes precedence over the app's own.
    TopicVerseWeightLoadDeps load = m_deps.load;
    if (!load.reviewMoment) {
        load.reviewMoment = [] {
            fireAndForget(AppReviewService::instance().recordDelight(AppReviewTrigger::topicVerseWeight), QStringLiteral("[AppReview]"));
        };
    }
    if (!load.saveToStudies) {
        load.saveToStudies = [this](AnalysisActivityEntry entry, QList<NoteBlock> blocks, QString bookId, int chapter, int verse,
                                 QString title, QString translationId) {
            return saveAnalysisToStudies(
                this, std::move(entry), std::move(blocks), std::move(bookId), chapter, verse, std::move(title), std::move(translationId));
        };
    }
    // Taken before the request is moved into the loader on the next line; the header still needs
    // it.
    const QString ref = request.verseLabel;
    m_load = new TopicVerseWeightLoad(std::move(request), std::move(load), this);
    m_column->setContentsMargins(0, 12, 0, 0);
    m_column->setSpacing(16);

    auto *header = new QHBoxLayout;
    header->setSpacing(4);
    m_back->setCursor(Qt::PointingHandCursor);
    header->addWidget(m_back);
    // Both one line: a long reference gives way before the title does.
    QLabel *title = plainTextLabel(QStringLiteral("Topic Analysis"), fontPx(16, QFont::Bold), AppColors::textSecondary(), this);
    QLabel *refLabel = plainTextLabel(ref, fontPx(14), AppColors::textSecondary(), this);
    refLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(title);
    header->addSpacing(8);
    header->addWidget(refLabel, 1);
    auto *saveColumn = new QHBoxLayout(m_saveSlot);
    saveColumn->setContentsMargins(0, 0, 0, 0);
    header->addWidget(m_saveSlot);
    m_column->addLayout(header);

    // The signal is connected and the waiting body shown before load() starts, so no change it
    // reports is missed and the view is not blank meanwhile.
    connect(m_load, &TopicVerseWeightLoad::changed, this, [this] { m_queued.request(); });
    rebuild();
    m_load->load();
}

TopicVerseWeightView::~TopicVerseWeightView() = default;

// Stores the focus and, when a result is on show, rebuilds its body with it. Before that the focus
// is only stored, and rebuild() resets it when the result arrives. Since the old body is deleted
// here, a chip must not call this from inside its own tap handler.
void TopicVerseWeightView::setFocusTopic(std::optional<QString> focus)
{
    m_focus = std::move(focus);
    if (m_load->isDone() && m_load->result()) {
        // Only the result body: the header and its Save stay.
        showBody(resultBody());
    }
}

// Keeps the Save button in step with the loader: there is one only while a finished result exists.
// The button survives further rebuilds, and m_saveSaved remembers the state it last got, so
// setSaved() is called only when that state changes.
void TopicVerseWeightView::rebuildSave()
{
    const bool hasResult = m_load->isDone() && m_load->result().has_value();
    if (!hasResult) {
        delete m_save;
        m_save = nullptr;
        return;
    }
    if (!m_save) {
        m_save = new AnalysisSaveButton(
            m_load->isSaved(), [this] { m_load->save(); }, m_saveSlot);
        m_saveSlot->layout()->addWidget(m_save);
        m_save->show();
    } else if (m_saveSaved != m_load->isSaved()) {
        m_save->setSaved(m_load->isSaved());
    }
    m_saveSaved = m_load->isSaved();
}

// The single place where bodies are swapped. The old body is deleted at once, not later. m_feeding
// points into it and is therefore cleared first; a caller showing a new streaming body has to set
// m_feeding after this call.
void TopicVerseWeightView::showBody(QWidget *body)
{
    m_feeding = nullptr;
    delete m_body;
    m_body = body;
    m_column->addWidget(m_body, 1);
    m_body->show();
}

// Picks the body from the loader's state. Loading comes first, and counts as such until the loader
// is done, so the call from the constructor, made before load(), shows the spinner. An error is
// looked at next, and a result is what remains.
void TopicVerseWeightView::rebuild()
{
    m_queued.ran();
    ++m_rebuilds;
    rebuildSave();
    const bool loading = m_load->isLoading() || !m_load->isDone();
    if (loading) {
        const bool read = !m_load->verseText().isEmpty();
        if (m_feeding && read) {
            // The cast holds because m_feeding is set, a few lines below, only from a
            // TopicLoadingBody. Updating in place keeps the scroll position and the rows already
            // revealed.
            static_cast<TopicLoadingBody *>(m_feeding)->update(*m_load);
            return;
        }
        if (!read) {
            auto *waiting = new QWidget(this);
            auto *centre = new QVBoxLayout(waiting);
            centre->addWidget(new CircularProgress(24, 2.5, waiting, m_deps.ticker), 0, Qt::AlignCenter);
            showBody(waiting);
        } else {
            auto *feeding = new TopicLoadingBody(*m_load, nullptr, m_deps.ticker);
            showBody(topicScrolling(feeding, this));
            // Set after showBody(), which clears it.
            m_feeding = feeding;
        }
    } else if (m_load->error()) {
        showBody(new RwError(
            *m_load->error(), [this] { m_load->load(); }, this));
    } else {
        // Each result body shown starts at "All".
        m_focus.reset();
        showBody(resultBody());
    }
}

// Needs a result to be there, as it dereferences it without a test: setFocusTopic() checks first,
// and rebuild() gets here only when loading is over without an error. The widget returned is a
// scroll area ready for showBody().
QWidget *TopicVerseWeightView::resultBody()
{
    const TopicVerseWeight &result = *m_load->result();
    const QHash<QString, Color> colors = TopicVerseWeightLoad::colorsByName(result.topics);
    const QHash<QString, QString> definitions = m_load->definitions();
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("TopicResultBody"));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(14);
    const QString &analysed = m_load->analysisTranslation();
    const QString &requested = m_load->request().translationId;
    // The note appears only when the analysis names a translation other than the one asked for.
    // Case is ignored, so "kjv" against "KJV" shows none.
    if (!analysed.isEmpty() && analysed.compare(requested, Qt::CaseInsensitive) != 0) {
        column->addWidget(new RwAnalysisTranslationNote(requested, analysed, list));
    }
    column->addWidget(topicVerseCard(
        m_load->request().verseLabel, m_load->verseText(), result, colors, m_focus,
        [this](std::optional<QString> focus) {
            // Rebuilt after the tap has returned: the chip is among what goes.
            QMetaObject::invokeMethod(
                this, [this, focus] { setFocusTopic(focus); }, Qt::QueuedConnection);
        },
        list));
    column->addWidget(new TopicVerseWeightBar(result.topics, colors, AppColors::primary(), list));
    for (const TopicWeight &topic : result.topics) {
        column->addWidget(
            topicRow(topic, topicColorOf(colors, topic.name), definitions.value(TopicVerseWeightLoad::normalisedName(topic.name)), list));
    }
    if (!result.summary.isEmpty()) {
        column->addWidget(new RwSummary(result.summary, list));
    }
    // Takes up the spare height, so a short result stays at the top and its rows are not spread
    // apart.
    column->addStretch(1);
    return topicScrolling(list, this);
}
