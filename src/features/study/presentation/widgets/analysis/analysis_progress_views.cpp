/*
 * Shows an analysis while it runs and the evidence once it is there: a line of changing stage
 * texts beside a spinner, and a card of labelled rows. In AnalysisStageTicker the elapsed time of
 * a ticker selects the stage, setIndex starts a fade when the text differs, and paintEvent blends
 * the old text into the new. The ticker is started in sync alone, which runs on show and on a
 * change of the motion policy. AnalysisEvidencePanel is built once in its constructor and takes
 * over the views in its rows.
 */
#include "features/study/presentation/widgets/analysis/analysis_progress_views.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The text starts at 14 + 8 = 22 px. The spinner's geometry, sizeHint and paintEvent all use these
// two values, so they stay in agreement.
const int kTickerSpinner = 14;
const int kTickerGap = 8;

// Shared by sizeHint and paintEvent, so the measured width fits the drawn text.
QFont analysisTickerFont()
{
    return fontPx(13);
}

QFont analysisCapsFont()
{
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return font;
}

QLabel *analysisCapsLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text.toUpper(), parent);
    label->setFont(analysisCapsFont());
    setTextColor(label, AppColors::textMuted());
    return label;
}

// The row's icon in a small circle of the accent at 10 %.
class AnalysisEvidenceIcon : public QWidget
{
public:
    AnalysisEvidenceIcon(QString icon, QWidget *parent)
        : QWidget(parent)
        , m_icon(std::move(icon))
    {
        // A square, so the ellipse painted over the whole rect is a circle.
        setFixedSize(28, 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledEllipse(painter, QRectF(rect()), toQColor(AppColors::accent().withOpacity(0.1)));
        MaterialIcons::paint(painter, QRectF(rect()), m_icon, toQColor(AppColors::accent()), 16);
    }

private:
    QString m_icon;
};

} // namespace

// An empty list becomes one empty stage. m_stages therefore has at least one entry, and the modulo
// by its size in stageText and onTick cannot divide by zero.
AnalysisStageTicker::AnalysisStageTicker(const QStringList &stages, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_stages(stages.isEmpty() ? QStringList{QString()} : stages)
{
    setObjectName(QStringLiteral("AnalysisStageTicker"));
    TickerProvider &frames = ticker ? *ticker : TickerProvider::system();
    // Created but not started; sync starts it once the widget is visible.
    m_ticker = frames.createTicker([this](std::chrono::microseconds elapsed) { onTick(elapsed); });
    // Starts at 1.0, so the first stage is drawn at full strength without a fade.
    m_fade = new AnimationController(frames, kFade, AnimationController::Options{.value = 1.0}, this);
    connect(m_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    auto *spinner = new CircularProgress(kTickerSpinner, 2, this, &frames);
    spinner->setGeometry(0, 0, kTickerSpinner, kTickerSpinner);
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &AnalysisStageTicker::sync);
}

// Defined here because the header only forward-declares Ticker, and the unique_ptr needs the
// complete type to delete it.
AnalysisStageTicker::~AnalysisStageTicker() = default;

QString AnalysisStageTicker::stageText() const
{
    return m_stages.at(m_index % m_stages.size());
}

bool AnalysisStageTicker::isCycling() const
{
    return m_ticker->isActive();
}

// Takes the widest of all stages, so the line does not change its size when the text does. A
// widest stage of 200 px gives a width of 222.
QSize AnalysisStageTicker::sizeHint() const
{
    const QFontMetrics metrics(analysisTickerFont());
    int widest = 0;
    for (const QString &stage : m_stages) {
        widest = std::max(widest, metrics.horizontalAdvance(stage));
    }
    return {kTickerSpinner + kTickerGap + widest, std::max(kTickerSpinner, metrics.height())};
}

void AnalysisStageTicker::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt has already marked the widget visible when it sends the show event, so the isVisible test
    // in sync passes.
    sync();
}

void AnalysisStageTicker::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // m_index is kept, so the next show goes on from the stage reached here.
    m_ticker->stop();
}

void AnalysisStageTicker::sync()
{
    const bool wanted = isVisible() && MotionPolicy::animationsEnabled();
    if (!wanted) {
        m_ticker->stop();
        return;
    }
    // A running ticker is left alone, as a restart would begin the current step again. On a real
    // start the present stage becomes the base to which onTick adds its steps.
    if (!m_ticker->isActive()) {
        m_cycleStart = m_index;
        m_ticker->start();
    }
}

void AnalysisStageTicker::onTick(std::chrono::microseconds elapsed)
{
    // Whole steps since the start, not a count of ticks, so late or dropped frames cause no drift.
    // With four stages, a start at 2 and 7 s elapsed, 7000 / 2800 gives 2 steps, and (2 + 2) % 4
    // is stage 0.
    const int steps = int(elapsed / std::chrono::duration_cast<std::chrono::microseconds>(kStep));
    setIndex((m_cycleStart + steps) % int(m_stages.size()));
}

void AnalysisStageTicker::setIndex(int index)
{
    // Ticks come far more often than stages change, so most calls end here.
    if (index == m_index) {
        return;
    }
    // Has to be read before m_index changes, since stageText depends on it.
    const QString before = stageText();
    m_index = index;
    // Keyed by its content: the same text again does not fade.
    if (stageText() != before) {
        m_previous = before;
        m_fade->forward(0.0);
    }
    update();
}

void AnalysisStageTicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(analysisTickerFont());
    const QRectF box(kTickerSpinner + kTickerGap, 0, width() - kTickerSpinner - kTickerGap, height());
    const QColor muted = toQColor(AppColors::textMuted());
    const double shown = m_fade->value();
    // At a fade value of 0.3 the old text is drawn at 0.7 and the new one at 0.3. m_previous is
    // empty until the first change of text.
    if (shown < 1.0 && !m_previous.isEmpty()) {
        painter.setOpacity(1.0 - shown);
        painter.setPen(muted);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, m_previous);
    }
    painter.setOpacity(shown);
    painter.setPen(muted);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, stageText());
}

AnalysisEvidencePanel::AnalysisEvidencePanel(const QList<AnalysisEvidenceRow> &rows, const QString &heading, QWidget *parent)
    : QWidget(parent)
    , m_rows(int(rows.size()))
{
    setObjectName(QStringLiteral("AnalysisEvidencePanel"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (rows.isEmpty()) {
        // The explicit hide keeps the panel hidden when its parent is shown, and the zero height
        // takes no room in either case.
        setFixedHeight(0);
        hide();
        return;
    }
    auto *card = new DecoratedBox(plainOutlinedCardDecoration(14), this);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(12);
    column->addWidget(analysisCapsLabel(heading, card));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Dividers go before each row but the first, so three rows give two and a single row none.
        if (i > 0) {
            auto *divider = hairlineRule(card, AppColors::border());
            divider->setObjectName(QStringLiteral("AnalysisEvidenceDivider"));
            column->addWidget(divider);
            ++m_dividers;
        }
        const AnalysisEvidenceRow &row = rows.at(i);
        auto *line = new QHBoxLayout;
        line->setSpacing(12);
        line->addWidget(new AnalysisEvidenceIcon(row.icon, card), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(6);
        texts->addWidget(analysisCapsLabel(row.label, card));
        for (QWidget *view : row.body) {
            // Reparenting gives the view to the card, which deletes it with itself. A view must
            // therefore not appear in two rows.
            view->setParent(card);
            texts->addWidget(view);
        }
        line->addLayout(texts, 1);
        column->addLayout(line);
    }
    outer->addWidget(card);
}
