/*
 * Builds the by-step report once, at construction: a title with today's count, then either one row
 * per stat or a single line when no day is active. The wording and each row's figures come from
 * the by-step rules, given the language found in the parent's scope, while the widgets here handle
 * layout and painting. _kindRow tags its label and percent with object names, and the free
 * functions at the end find them again by those names.
 */
#include "features/devotional/presentation/widgets/devotional_by_step_section.h"

#include "features/devotional/application/devotional_by_step_rules.h"
#include "l10n/streak_strings.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Fixed slots line the bars up from row to row: with the 16 pixel icon and gaps of 10, a bar
// starts at 16 + 10 + 92 + 10 = 128 and ends 54 before the right edge.
constexpr int kLabelSlot = 92;
constexpr int kPercentSlot = 44;

// Paints its icon by name and reads the colour at each paint, so a repaint picks up the current
// text colour.
class KindIcon : public QWidget
{
public:
    KindIcon(QString name, QWidget *parent)
        : QWidget(parent)
        , m_name(std::move(name))
    {
        setFixedSize(16, 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        MaterialIcons::paint(painter, QRectF(rect()), m_name, toQColor(AppColors::textSecondary()), 16);
    }

private:
    QString m_name;
};

} // namespace

// The share is clamped here, so painting can multiply it by the width without leaving the track:
// 1.2 is kept as 1.0 and -0.1 as 0.
DevotionalByStepBar::DevotionalByStepBar(double value, QWidget *parent)
    : QWidget(parent)
    , m_value(std::clamp(value, 0.0, 1.0))
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DevotionalByStepBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect());
    // Half the height turns the ends into semicircles: 6 pixels give a radius of 3.
    const double radius = track.height() / 2;
    QColor muted = toQColor(AppColors::textMuted());
    muted.setAlphaF(0.2F);
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, radius, radius);
    painter.fillPath(trackPath, muted);
    if (m_value > 0) {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(track.left(), track.top(), track.width() * m_value, track.height()), radius, radius);
        // A very short fill is rounded less than the track's end. At 0.02 of 100 pixels it is 2
        // wide, its horizontal radius shrinks to 1 and its corners would stick out past the
        // track's curve, so the overlap of both shapes is filled instead.
        painter.fillPath(bar.intersected(trackPath), toQColor(AppColors::primary()));
    }
}

DevotionalByStepSection::DevotionalByStepSection(QList<DevotionalKindStat> stats, int todayDone, int todayTotal, QWidget *parent)
    : QWidget(parent)
    , m_stats(std::move(stats))
    , m_todayDone(todayDone)
    , m_todayTotal(todayTotal)
{
    const bool spanish = StreakStrings::of(parent).isSpanish();
    const StudyLanguage language = spanish ? StudyLanguage::es : StudyLanguage::en;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    QFont small = fontPx(11, QFont::Bold);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    m_title = plainTextLabel(devotionalByStepTitle(language), small, AppColors::textMuted(), this);
    m_today
        = plainTextLabel(devotionalByStepToday(m_todayDone, m_todayTotal, language), fontPx(12, QFont::Bold), AppColors::primary(), this);
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_today);
    column->addLayout(titleRow);
    const int activeDays = devotionalByStepActiveDays(m_stats);
    // m_foot has to be set on this path too, because footText reads it without a check. m_rows
    // stays empty here.
    if (activeDays == 0) {
        m_foot = plainTextLabel(devotionalByStepEmptyLine(language), fontPx(13), AppColors::textMuted(), this, true);
        column->addWidget(m_foot);
        return;
    }
    for (const DevotionalKindStat &stat : std::as_const(m_stats)) {
        QWidget *row = _kindRow(stat, spanish);
        m_rows.append(row);
        column->addWidget(row);
    }
    m_foot = plainTextLabel(devotionalByStepActiveDaysLine(activeDays, language), fontPx(12), AppColors::textMuted(), this);
    column->addWidget(m_foot);
}

QWidget *DevotionalByStepSection::_kindRow(const DevotionalKindStat &stat, bool spanish)
{
    const DevotionalByStepRow shown = devotionalByStepRow(stat, spanish ? StudyLanguage::es : StudyLanguage::en);
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addWidget(new KindIcon(stat.icon, row), 0, Qt::AlignVCenter);
    // Created without text because eliding needs the metrics of the label's own font, which exist
    // once the label does.
    QLabel *label = plainTextLabel(QString(), fontPx(13, QFont::DemiBold), AppColors::text(), row);
    label->setObjectName(QStringLiteral("byStepLabel"));
    label->setFixedWidth(kLabelSlot);
    label->setText(label->fontMetrics().elidedText(shown.label, Qt::ElideRight, kLabelSlot));
    // Keeps the full wording when the visible text is cut to 92 pixels; devotionalByStepRowLabel
    // reads it back from here.
    label->setToolTip(shown.label);
    line->addWidget(label, 0, Qt::AlignVCenter);
    line->addWidget(new DevotionalByStepBar(shown.value, row), 1, Qt::AlignVCenter);
    QLabel *percent = plainTextLabel(shown.percent, fontPx(12, QFont::Bold), AppColors::textSecondary(), row);
    percent->setObjectName(QStringLiteral("byStepPercent"));
    percent->setFixedWidth(kPercentSlot);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(percent, 0, Qt::AlignVCenter);
    return row;
}

QString DevotionalByStepSection::titleText() const
{
    return m_title->text();
}

QString DevotionalByStepSection::todayText() const
{
    return m_today->text();
}

QString DevotionalByStepSection::footText() const
{
    return m_foot->text();
}

QString devotionalByStepRowLabel(const QWidget *row)
{
    // Searches by the name given in _kindRow, so the two must change together. A widget without
    // such a child yields an empty string, but `row` itself must not be null.
    const QLabel *label = row->findChild<QLabel *>(QStringLiteral("byStepLabel"));
    return label ? label->toolTip() : QString();
}

QString devotionalByStepRowPercent(const QWidget *row)
{
    const QLabel *label = row->findChild<QLabel *>(QStringLiteral("byStepPercent"));
    return label ? label->text() : QString();
}
