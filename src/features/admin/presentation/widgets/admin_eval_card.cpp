/*
 * Lays out the latest run of one evaluation pipeline from top to bottom, adding each optional part
 * only when the run has it, so a sparse run gives a shorter card rather than blank rows. The
 * card's constructor does all the work in display order and hands the breakdown to AdminEvalBars,
 * which builds one labelled bar per figure. The accessors' pointers are set along the way and stay
 * null for parts that were skipped.
 */
#include "features/admin/presentation/widgets/admin_eval_card.h"

#include "features/admin/application/admin_ai_quality_texts.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr double kEvalBarThickness = 6;

QLabel *evalMuted(const QString &text, QWidget *parent)
{
    return plainTextLabel(text, fontPx(12), AppColors::textMuted(), parent, true);
}

// The method's label in capitals, bold, in a pill tinted and outlined in the primary colour.
class AdminEvalMethodPill : public QWidget
{
public:
    AdminEvalMethodPill(const QString &label, QWidget *parent)
        : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 4, 10, 4);
        row->addWidget(plainTextLabel(label.toUpper(), fontPx(11, QFont::Bold), AppColors::primary(), this));
        // Maximum stops the pill from growing past its size hint, so spare width goes to the
        // stretch after it and the tint stays close to the text.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 1 px pen is centred on the path, so half a pixel is taken off each side to keep the
        // outline inside the widget. A 60 by 22 widget gives a 59 by 21 pill with radius 10.5,
        // which makes both ends full half circles.
        const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = pill.height() / 2;
        painter.setPen(QPen(toQColor(AppColors::primary().withOpacity(0.6)), 1));
        painter.setBrush(toQColor(AppColors::primary().withOpacity(0.12)));
        painter.drawRoundedRect(pill, radius, radius);
    }
};

// A figure's printed value over its muted label.
QWidget *evalStat(const EvalFigure &figure, QWidget *parent)
{
    auto *stat = new QWidget(parent);
    auto *column = new QVBoxLayout(stat);
    column->setContentsMargins(0, 0, 12, 0);
    column->setSpacing(2);
    column->addWidget(plainTextLabel(figure.display(), fontPx(18, QFont::Bold), AppColors::text(), stat));
    column->addWidget(plainTextLabel(figure.label, fontPx(12), AppColors::textMuted(), stat));
    return stat;
}

} // namespace

AdminEvalBars::AdminEvalBars(const QList<EvalFigure> &figures, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Worked out for the whole list at once, because a bar's scale can depend on the other
    // figures. The loop reads fractions[i] beside figures[i], so the result must hold one entry
    // per figure in the same order.
    const QList<double> fractions = adminEvalBarFractions(figures);
    for (qsizetype i = 0; i < figures.size(); ++i) {
        const EvalFigure &figure = figures[i];
        auto *entry = new QWidget(this);
        auto *lines = new QVBoxLayout(entry);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(4);
        auto *top = new QHBoxLayout;
        top->setSpacing(8);
        top->addWidget(plainTextLabel(figure.label, fontPx(13), AppColors::textSecondary(), entry, true), 1, Qt::AlignBottom);
        top->addWidget(plainTextLabel(figure.display(), fontPx(13, QFont::Bold), AppColors::text(), entry), 0, Qt::AlignBottom);
        lines->addLayout(top);
        // The match is exact and case-sensitive; a figure of another group, or of none, gets the
        // primary colour.
        const bool rule = figure.group == QStringLiteral("rule");
        auto *bar = new AdminFractionBar(fractions[i], kEvalBarThickness, rule ? AppColors::textMuted() : AppColors::primary(), entry);
        bar->setTrack(AppColors::border());
        lines->addWidget(bar);
        m_bars.append(bar);
        column->addWidget(entry);
    }
}

AdminEvalCard::AdminEvalCard(const EvalPipeline &pipeline, QWidget *parent)
    : AdminCardFrame(parent)
{
    const AiEvalRun &run = pipeline.latest;
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(new AdminEvalMethodPill(evalMethodLabel(run.method), this), 0, Qt::AlignVCenter);
    top->addStretch(1);
    // Without a date m_date stays null, and the stretch added above still holds the pill at the
    // left.
    if (run.runOn) {
        m_date = plainTextLabel(adminEvalDate(*run.runOn), fontPx(12), AppColors::textMuted(), this);
        top->addWidget(m_date, 0, Qt::AlignVCenter);
    }
    content()->addLayout(top);

    add(plainTextLabel(run.title, fontPx(17, QFont::Bold), AppColors::text(), this, true));
    if (run.question) {
        add(plainTextLabel(*run.question, fontPx(14), AppColors::textSecondary(), this, true));
    }
    if (run.headline) {
        auto *headline = new QWidget(this);
        auto *lines = new QVBoxLayout(headline);
        lines->setContentsMargins(0, 4, 0, 0);
        lines->setSpacing(0);
        lines->addWidget(plainTextLabel(run.headline->display(), fontPx(34, QFont::ExtraBold), AppColors::text(), headline));
        lines->addWidget(evalMuted(run.headline->label, headline));
        add(headline);
    }
    // An empty list adds no WrapRow at all, so the card's column gets no empty item.
    if (!run.metrics.isEmpty()) {
        auto *stats = new WrapRow(12, 10, this);
        for (const EvalFigure &figure : run.metrics) {
            stats->add(evalStat(figure, stats));
        }
        add(stats);
    }
    // The divider and the optional label depend on the breakdown: a run with a label but no
    // figures shows neither, and m_bars stays null.
    if (!run.breakdown.isEmpty()) {
        add(adminCardDivider(this));
        if (run.breakdownLabel) {
            add(plainTextLabel(*run.breakdownLabel, fontPx(13, QFont::Bold), AppColors::text(), this, true));
        }
        m_bars = new AdminEvalBars(run.breakdown, this);
        add(m_bars);
    }
    if (run.caveat) {
        auto *caveat = new QHBoxLayout;
        caveat->setSpacing(8);
        // The icon is pinned to the top so that it stays beside the first line when the caveat
        // runs over several.
        caveat->addWidget(new MaterialGlyph(QStringLiteral("info_outline"), AppColors::warning(), 16, this), 0, Qt::AlignTop);
        caveat->addWidget(plainTextLabel(*run.caveat, fontPx(13), AppColors::warning(), this, true), 1);
        content()->addLayout(caveat);
    }
    m_footer = evalMuted(adminEvalFooter(run), this);
    add(m_footer);
    // The line covers the pipeline's earlier runs, not the latest one, so it takes the whole
    // pipeline; with nothing to tell, m_earlier stays null.
    if (const std::optional<QString> earlier = adminEvalEarlierLine(pipeline)) {
        m_earlier = evalMuted(*earlier, this);
        add(m_earlier);
    }
}
