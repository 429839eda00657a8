#include "features/study/presentation/widgets/analysis/reference_weight_view.h"

#include "features/study/application/analysis/analysis_orbit_graph.h"
#include "features/study/application/analysis/analysis_orbit_map.h"
#include "features/study/application/analysis/analysis_progress.h"
#include "features/study/application/analysis/reference_result_display.h"
#include "features/study/application/analysis/rw_header_geometry.h"
#include "features/study/presentation/widgets/analysis/analysis_back_button.h"
#include "features/study/presentation/widgets/analysis/analysis_orbit_views.h"
#include "features/study/presentation/widgets/analysis/analysis_progress_views.h"
#include "features/study/presentation/widgets/analysis/analysis_save_button.h"
#include "features/study/presentation/widgets/analysis/analysis_save_from_view.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "services/bible/reference_format.h"
#include "services/daily_surfaces/app_review_service.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/shell_layout.h"
#include "shared/widgets/analysis_reveal.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/keyed_cross_fade.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr std::chrono::milliseconds kRwToastFade{250};
constexpr std::chrono::milliseconds kRwTargetRevealDelay{160};
constexpr std::chrono::milliseconds kRwCardCrossFade{350};
constexpr double kRwGraphHeight = 44;

QPolygonF rwPolygon(const RwTriangle &triangle)
{
    return QPolygonF({triangle[0], triangle[1], triangle[2]});
}

Color rwDimensionColor(const QString &key)
{
    return referenceDimensionColor(key);
}

// The type's label in its colour in a pill: a 12 % fill and a 60 % border.
class RwTypeChip : public QWidget
{
public:
    RwTypeChip(const QString &label, Color color, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_label(label)
        , m_color(color)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("RwTypeChip"));
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(fontPx(12, QFont::Bold));
        return QSize(int(std::ceil(metrics.horizontalAdvance(m_label))) + 24, int(std::ceil(metrics.height())) + 10);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(m_color.withOpacity(0.6)), 1));
        painter.setBrush(toQColor(m_color.withOpacity(0.12)));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(fontPx(12, QFont::Bold));
        painter.setPen(toQColor(m_color));
        painter.drawText(box, Qt::AlignCenter, m_label);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (rect().contains(event->position().toPoint()) && m_onTap) {
            m_onTap();
        }
    }

private:
    QString m_label;
    Color m_color;
    std::function<void()> m_onTap;
};

// "Reference Type" in a bubble with its caret 28 px in from the right, above the bubble
// when pointing up.
class RwTypeToast : public QWidget
{
public:
    RwTypeToast(bool up, QWidget *parent)
        : QWidget(parent)
        , m_up(up)
    {
        setObjectName(QStringLiteral("RwTypeToast"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QFontMetricsF metrics(fontPx(11, QFont::Bold));
        resize(int(std::ceil(metrics.horizontalAdvance(QStringLiteral("Reference Type")))) + 24, int(std::ceil(metrics.height())) + 14 + 7);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Color fill = AppColors::text().withOpacity(0.92);
        const QRectF bubble(0, m_up ? 7 : 0, width(), height() - 7);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(fill));
        painter.drawRoundedRect(bubble, 10, 10);
        const RwTriangle caret = rwCaretTriangle(14, 7, m_up);
        painter.translate(width() - 28 - 14, m_up ? 0 : height() - 7);
        painter.drawPolygon(rwPolygon(caret));
        painter.resetTransform();
        painter.setFont(fontPx(11, QFont::Bold));
        painter.setPen(toQColor(AppColors::background()));
        painter.drawText(bubble, Qt::AlignCenter, QStringLiteral("Reference Type"));
    }

private:
    bool m_up;
};

// While a pair streams: the stage line, the two passage cards once the shares have settled
// (the target 160 ms after the source; each the washing card until it has highlights),
// and the placeholder rows until the first share, then the streaming shares. Fed in place.
class RwLoadingBody : public QWidget
{
public:
    RwLoadingBody(const ReferenceWeightLoad &load, QWidget *parent, TickerProvider *ticker)
        : QWidget(parent)
        , m_ticker(ticker)
        , m_column(new QVBoxLayout(this))
    {
        setObjectName(QStringLiteral("RwLoadingBody"));
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(14);
        const QString type = ReferenceWeightLoad::typeLabel(load.args().type).toLower();
        m_stages = new AnalysisStageTicker(
            {QStringLiteral("Reading both passages…"), QStringLiteral("Tracing the ") + type + QStringLiteral(" connection…"),
                QStringLiteral("Weighing the dimensions…"), QStringLiteral("Mapping the connecting words…"),
                QStringLiteral("Gathering textual evidence…")},
            this, ticker);
        m_column->addWidget(m_stages, 0, Qt::AlignHCenter);
        m_cards = new QVBoxLayout;
        m_cards->setSpacing(12);
        m_column->addLayout(m_cards);
        m_skeleton = new AnalysisSkeletonRows(3, this);
        m_column->addWidget(m_skeleton);
        m_column->addStretch(1);
    }

    void update(const ReferenceWeightLoad &load)
    {
        const std::optional<ReferenceWeight> &partial = load.partial();
        const QList<ReferenceWeightDimension> dimensions = partial ? partial->dimensions : QList<ReferenceWeightDimension>();
        QList<int> percents;
        for (const ReferenceWeightDimension &dimension : dimensions) {
            percents.append(dimension.percent);
        }
        const bool highlights = partial && (!partial->sourceHighlights.isEmpty() || !partial->targetHighlights.isEmpty());
        if (analysisAggregationComplete(percents, highlights)) {
            placeCard(0, load.args().sourceRef, load.sourceText(), partial ? partial->sourceHighlights : QList<ReferenceHighlight>(), {});
            placeCard(1, load.args().targetRef, load.targetText(), partial ? partial->targetHighlights : QList<ReferenceHighlight>(),
                kRwTargetRevealDelay);
        }
        if (!dimensions.isEmpty()) {
            if (!m_dimensions) {
                delete m_skeleton;
                m_skeleton = nullptr;
                m_dimensions = new AnalysisStreamingDimensions(dimensions, this, m_ticker);
                m_column->insertWidget(m_column->count() - 1, m_dimensions);
            } else {
                m_dimensions->setDimensions(dimensions);
            }
        }
    }

private:
    void placeCard(
        int index, const QString &ref, const QString &text, const QList<ReferenceHighlight> &highlights, std::chrono::milliseconds delay)
    {
        const bool tinted = !highlights.isEmpty();
        Slot &slot = m_slots[index];
        if (slot.fade && !tinted && slot.fade->key() == QLatin1String("washing")) {
            return;
        }
        // The summary and evidence stream after the highlights: a card whose phrases did
        // not change is left as it is.
        if (slot.fade && tinted && slot.fade->key() == QLatin1String("tinted") && slot.fade->current() && slot.highlights == highlights) {
            return;
        }
        slot.highlights = highlights;
        QWidget *card = tinted ? static_cast<QWidget *>(new RwHighlightCard(ref, text, highlights, rwDimensionColor, {}, nullptr))
                               : new RwAnimatedVerseCard(ref, text, nullptr, m_ticker);
        if (!slot.fade) {
            slot.fade = new KeyedCrossFade({kRwCardCrossFade}, nullptr, m_ticker);
            auto *reveal = new AnalysisReveal(slot.fade, delay, this, m_ticker);
            m_cards->addWidget(reveal);
            reveal->show();
        }
        // The washing card cross-fades to the tinted one; new highlights redraw in place.
        const QString key = tinted ? QStringLiteral("tinted") : QStringLiteral("washing");
        if (slot.fade->key() == key && slot.fade->current()) {
            slot.fade->replaceContent(card);
        } else {
            slot.fade->setContent(card, key);
        }
    }

    struct Slot
    {
        KeyedCrossFade *fade = nullptr;
        // The phrases the card in the slot was made with.
        QList<ReferenceHighlight> highlights;
    };

    TickerProvider *m_ticker;
    QVBoxLayout *m_column;
    AnalysisStageTicker *m_stages;
    QVBoxLayout *m_cards;
    Slot m_slots[2];
    AnalysisSkeletonRows *m_skeleton = nullptr;
    AnalysisStreamingDimensions *m_dimensions = nullptr;
};

QWidget *rwScrolling(QWidget *content, QWidget *parent)
{
    QScrollArea *scroll = plainScrollArea(parent);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

RwError::RwError(const QString &message, std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
{
    setObjectName(QStringLiteral("RwError"));
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    QLabel *text = plainTextLabel(message, fontPx(14), AppColors::textSecondary(), this, true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto *retry = new QPushButton(QStringLiteral("Try again"), this);
    retry->setCursor(Qt::PointingHandCursor);
    connect(retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
        if (onRetry) {
            onRetry();
        }
    });
    m_retry = retry;
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

RwTwoNodeGraph::RwTwoNodeGraph(const QString &sourceRef, const QString &targetRef, Color color, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_source(abbreviateReferenceLabel(sourceRef))
    , m_target(abbreviateReferenceLabel(targetRef))
    , m_color(color)
    , m_flow(new AnimationController(ticker ? *ticker : TickerProvider::system(), kFlow, this))
{
    setObjectName(QStringLiteral("RwTwoNodeGraph"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(kRwGraphHeight));
    connect(m_flow, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

RwTwoNodeGraph::~RwTwoNodeGraph() = default;

QSize RwTwoNodeGraph::sizeHint() const
{
    return QSize(360, int(kRwGraphHeight));
}

double RwTwoNodeGraph::flow() const
{
    return m_flow->value();
}

void RwTwoNodeGraph::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    MotionPolicy::syncEndless(this, *m_flow);
}

void RwTwoNodeGraph::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    MotionPolicy::syncEndless(this, *m_flow);
}

void RwTwoNodeGraph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const RwTwoNodeLayout layout = RwTwoNodeLayout::of(width(), height());
    const RwEdgeFrame edge = RwEdgeFrame::of(layout.edgeFrom, layout.edgeTo, m_flow->value());
    if (edge.drawn) {
        QPen line(toQColor(m_color.withOpacity(0.3)), 2);
        line.setCapStyle(Qt::RoundCap);
        painter.setPen(line);
        painter.drawLine(layout.edgeFrom, layout.edgeTo);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(m_color.withOpacity(edge.dotAlpha)));
        for (const QPointF &dot : edge.dots) {
            painter.drawEllipse(dot, RwEdgeFrame::kDotRadius, RwEdgeFrame::kDotRadius);
        }
        painter.setBrush(toQColor(m_color));
        painter.drawPolygon(rwPolygon(edge.atTarget));
        painter.drawPolygon(rwPolygon(edge.atSource));
    }
    const QFont font = fontPx(12, QFont::Bold);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (const auto &[box, label] : {std::pair{layout.source, m_source}, std::pair{layout.target, m_target}}) {
        const QRectF inner = box.adjusted(0.7, 0.7, -0.7, -0.7);
        painter.setPen(QPen(toQColor(m_color), 1.4));
        painter.setBrush(toQColor(AppColors::background()));
        painter.drawRoundedRect(inner, 10, 10);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(inner.adjusted(8, 0, -8, 0), Qt::AlignCenter, metrics.elidedText(label, Qt::ElideRight, inner.width() - 16));
    }
}

RwHeader::RwHeader(Inputs inputs, QWidget *parent, TickerProvider *ticker, Scheduler *scheduler)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_back(analysisBackButton(
          AppColors::primary(),
          [this] {
              if (m_inputs.onClose) {
                  m_inputs.onClose();
              }
          },
          this))
    , m_timer(new RwToastTimer(scheduler, this))
    , m_fade(new AnimationController(ticker ? *ticker : TickerProvider::system(), kRwToastFade, this))
{
    setObjectName(QStringLiteral("RwHeader"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    m_back->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_back);
    row->addStretch(1);
    if (m_inputs.onSave) {
        m_save = new AnalysisSaveButton(m_inputs.saved, m_inputs.onSave, this);
        row->addWidget(m_save, 0, Qt::AlignVCenter);
        row->addSpacing(8);
    }
    m_chip = new RwTypeChip(
        m_inputs.typeLabel, m_inputs.typeColor, [this] { m_timer->show(); }, this);
    row->addWidget(m_chip, 0, Qt::AlignVCenter);
    column->addLayout(row);
    QLabel *title = plainTextLabel(QStringLiteral("Analyze Reference"), fontPx(16, QFont::Bold), AppColors::text(), this);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addWidget(new RwTwoNodeGraph(m_inputs.sourceRef, m_inputs.targetRef, m_inputs.typeColor, this, ticker));

    // Laid over the header, never clipped by it: a child of the header's parent when it has one.
    m_toast = new RwTypeToast(m_inputs.desktop, this);
    auto *opacity = new QGraphicsOpacityEffect(m_toast);
    opacity->setOpacity(0);
    m_toast->setGraphicsEffect(opacity);
    connect(m_fade, &AnimationController::valueChanged, m_toast, [this, opacity] {
        opacity->setOpacity(m_fade->value());
        m_toast->setVisible(m_fade->value() > 0);
    });
    m_toast->hide();
    connect(m_timer, &RwToastTimer::visibleChanged, this, [this](bool visible) {
        if (visible) {
            // Laid over the window, never clipped by the header or the view: above the
            // header's top on the narrow shell.
            if (window() != this && m_toast->parentWidget() != window()) {
                m_toast->setParent(window());
            }
            placeToast();
            m_toast->show();
            m_toast->raise();
        }
        MotionPolicy::animate(*m_fade, visible ? 1.0 : 0.0, kRwToastFade, Curves::easeOut());
    });
    // After the first frame.
    QTimer::singleShot(0, this, [this] { m_timer->show(); });
}

RwHeader::~RwHeader()
{
    // Laid over the window once shown, so not among the header's children.
    if (m_toast && m_toast->parentWidget() != this) {
        delete m_toast;
    }
}

void RwHeader::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The window keeps showing what lies over it: a hidden header takes its toast along.
    if (m_toast && m_toast->parentWidget() != this) {
        m_toast->hide();
    }
}

bool RwHeader::toastVisible() const
{
    return m_timer->isVisible();
}

double RwHeader::toastOpacity() const
{
    return m_fade->value();
}

void RwHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeToast();
}

void RwHeader::placeToast()
{
    // The chip's row is at the top: on the desktop the toast hangs 32 px below the top,
    // pointing up at the chip; elsewhere it stands above it, pointing down.
    if (!m_toast) {
        return;
    }
    const int x = width() - m_toast->width();
    const int y = m_inputs.desktop ? 32 : -28;
    QWidget *host = m_toast->parentWidget();
    m_toast->move(host && host != this ? mapTo(host, QPoint(x, y)) : QPoint(x, std::max(0, y)));
}

ReferenceWeightView::ReferenceWeightView(ReferenceWeightArgs args, std::function<void()> onBack, QString key, QWidget *parent)
    : ReferenceWeightView(std::move(args), std::move(onBack), std::move(key), Deps{}, parent)
{ }

ReferenceWeightView::ReferenceWeightView(ReferenceWeightArgs args, std::function<void()> onBack, QString key, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_onBack(std::move(onBack))
    , m_deps(std::move(deps))
    , m_load(nullptr)
    , m_queued(this, [this] { rebuild(); })
    , m_column(new QVBoxLayout(this))
{
    setObjectName(key.isEmpty() ? QStringLiteral("ReferenceWeightView") : key);
    ReferenceWeightLoadDeps load = m_deps.load;
    if (!load.reviewMoment) {
        load.reviewMoment = [] {
            fireAndForget(AppReviewService::instance().recordDelight(AppReviewTrigger::referenceWeight), QStringLiteral("[AppReview]"));
        };
    }
    if (!load.prefetchVoices) {
        load.prefetchVoices = [](QList<ConsensusPassage> passages) { ViewFactory<ConsensusVoicesPrefetch>::make(std::move(passages)); };
    }
    if (!load.saveToStudies) {
        load.saveToStudies = [this](AnalysisActivityEntry entry, QList<NoteBlock> blocks, QString bookId, int chapter, int verse,
                                 QString title, QString translationId, QList<AnalysisSavedReference> references) {
            return saveAnalysisToStudies(this, std::move(entry), std::move(blocks), std::move(bookId), chapter, verse, std::move(title),
                std::move(translationId), std::move(references));
        };
    }
    m_load = new ReferenceWeightLoad(std::move(args), std::move(load), this);
    m_column->setContentsMargins(0, 12, 0, 0);
    m_column->setSpacing(24);
    connect(m_load, &ReferenceWeightLoad::changed, this, [this] { m_queued.request(); });
    rebuild();
    m_load->load();
}

ReferenceWeightView::~ReferenceWeightView() = default;

QToolButton *ReferenceWeightView::backButton() const
{
    return m_header->backButton();
}

void ReferenceWeightView::rebuildHeader()
{
    const bool hasSave = m_load->result().has_value();
    if (m_header && hasSave == m_headerHasSave && m_load->isSaved() == m_headerSaved) {
        return;
    }
    const ReferenceWeightArgs &args = m_load->args();
    RwHeader::Inputs inputs{args.sourceRef, args.targetRef, ReferenceWeightLoad::typeLabel(args.type),
        ReferenceWeightLoad::typeColor(args.type, AppColors::primary()), m_onBack, {}, m_load->isSaved(),
        useDesktopShell(window() ? window()->width() : width())};
    if (hasSave) {
        inputs.onSave = [this] { m_load->save(); };
    }
    if (m_header && m_header->saveButton() && hasSave == m_headerHasSave) {
        // Only the saved flag moved: the toast and the edge go on.
        m_header->saveButton()->setSaved(m_load->isSaved());
        m_headerSaved = m_load->isSaved();
        return;
    }
    auto *next = new RwHeader(std::move(inputs), this, m_deps.ticker);
    if (m_header) {
        delete m_column->replaceWidget(m_header, next);
        delete m_header;
    } else {
        m_column->insertWidget(0, next);
    }
    m_header = next;
    m_headerHasSave = hasSave;
    m_headerSaved = m_load->isSaved();
}

void ReferenceWeightView::rebuild()
{
    m_queued.ran();
    ++m_rebuilds;
    rebuildHeader();
    const bool loading = m_load->isLoading() || !m_load->isDone();
    if (loading) {
        const bool textsRead = !m_load->sourceText().isEmpty() || !m_load->targetText().isEmpty();
        if (m_feeding && textsRead) {
            static_cast<RwLoadingBody *>(m_feeding)->update(*m_load);
            return;
        }
        m_feeding = nullptr;
        delete m_body;
        if (!textsRead) {
            auto *waiting = new QWidget(this);
            auto *centre = new QVBoxLayout(waiting);
            centre->addWidget(new CircularProgress(24, 2.5, waiting, m_deps.ticker), 0, Qt::AlignCenter);
            m_body = waiting;
        } else {
            auto *body = new RwLoadingBody(*m_load, nullptr, m_deps.ticker);
            body->update(*m_load);
            m_body = rwScrolling(body, this);
            m_feeding = body;
        }
    } else if (m_load->error()) {
        m_feeding = nullptr;
        delete m_body;
        m_body = new RwError(
            *m_load->error(), [this] { m_load->load(); }, this);
    } else {
        m_feeding = nullptr;
        delete m_body;
        m_body = resultBody();
    }
    m_column->addWidget(m_body, 1);
    m_body->show();
}

QWidget *ReferenceWeightView::resultBody()
{
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("RwResultBody"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (m_load->showsAnalyzedOn()) {
        column->addWidget(new RwAnalysisTranslationNote(m_load->args().translationId, m_load->analysisTranslation(), box));
    }
    auto *tabs = new RwSegmentedTabBar(
        {QStringLiteral("Highlights"), QStringLiteral("Evidence"), QStringLiteral("Map"), QStringLiteral("Voices")}, int(m_load->tab()),
        [this](int index) { m_load->setTab(static_cast<RwTab>(index)); }, box, m_deps.ticker);
    column->addWidget(tabs);
    QWidget *content = tabBody();
    content->setParent(box);
    column->addWidget(content, 1);
    return box;
}

QWidget *ReferenceWeightView::tabBody()
{
    const ReferenceWeight &result = *m_load->result();
    const ReferenceWeightArgs &args = m_load->args();
    switch (m_load->tab()) {
    case RwTab::highlights: {
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->setSpacing(12);
        column->addWidget(new RwHighlightCard(args.sourceRef, m_load->sourceText(), result.sourceHighlights, rwDimensionColor, {}, list));
        column->addWidget(new RwHighlightCard(args.targetRef, m_load->targetText(), result.targetHighlights, rwDimensionColor, {}, list));
        column->addWidget(new RwStackedWeightBar(result.dimensions, list));
        for (const ReferenceWeightDimension &dimension : result.dimensions) {
            column->addWidget(new RwDimensionRow(dimension, list));
        }
        if (!result.summary.isEmpty()) {
            column->addWidget(new RwSummary(result.summary, list));
        }
        column->addStretch(1);
        return rwScrolling(list, nullptr);
    }
    case RwTab::evidence:
        return new RwEvidence(result.evidence, QStringLiteral("No further textual evidence was surfaced for this connection."));
    case RwTab::map: {
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->addWidget(mapTab(list));
        return rwScrolling(list, nullptr);
    }
    case RwTab::voices: {
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 24);
        if (m_deps.voices) {
            column->addWidget(m_deps.voices(m_load->consensusPassages(), list));
        } else {
            ConsensusPanelDeps deps;
            deps.ticker = m_deps.ticker;
            if (QWidget *panel = ViewFactory<CommentaryConsensusPanelView>::make(
                    m_load->consensusPassages(), false, true, std::function<void()>(), list, std::move(deps))) {
                column->addWidget(panel);
            }
        }
        column->addStretch(1);
        return rwScrolling(list, nullptr);
    }
    }
    return new QWidget;
}

QWidget *ReferenceWeightView::mapTab(QWidget *parent)
{
    const std::optional<ReferenceWeight> &result = m_load->result();
    if (!m_graph || m_graphFor != result) {
        m_spec = std::make_shared<const AnalysisOrbitSpec>(
            referenceOrbitSpec(*result, m_load->sourceInput(m_load->sourceText()), m_load->targetInput(m_load->targetText())));
        m_graph = buildAnalysisOrbitGraph(*m_spec);
        m_graphFor = result;
    }
    return new AnalysisOrbitView(m_graph, m_spec, parent, m_deps.ticker);
}
