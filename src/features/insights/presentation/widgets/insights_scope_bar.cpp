/*
 * Shows a two-option toggle and a pair of chapter steps, and reports taps through two callbacks
 * without changing its own state. The owner answers a report by calling setState, which stores the
 * new values and brings the toggle and the steps in line with them. The toggle is replaced when
 * the chapter changes and only given a new value otherwise.
 */
#include "features/insights/presentation/widgets/insights_scope_bar.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/insights_toggle.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int kInsightsScopeStepSide = 34;
constexpr double kInsightsScopeStepIcon = 22;

} // namespace

InsightsScopeStep::InsightsScopeStep(const QString &icon, const QString &name, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
{
    setAccessibleName(name);
    setToolTip(name);
    setCursor(Qt::PointingHandCursor);
    // Focus comes by keyboard and not by click, so a mouse press does not bring up the focus ring.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize InsightsScopeStep::sizeHint() const
{
    return QSize(kInsightsScopeStepSide, kInsightsScopeStepSide);
}

void InsightsScopeStep::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    if (hasFocus()) {
        painter.setPen(QPen(toQColor(AppColors::primary()), 1.5));
        painter.setBrush(Qt::NoBrush);
        // Half of the 1.5 px pen, 0.75 px, falls outside the ellipse; the 1 px inset keeps the
        // ring from being clipped at the edge.
        painter.drawEllipse(box.adjusted(1, 1, -1, -1));
    }
    // Centres the icon: (34 - 22) / 2 leaves 6 px on each side at the hinted size.
    const QRectF icon((box.width() - kInsightsScopeStepIcon) / 2, (box.height() - kInsightsScopeStepIcon) / 2, kInsightsScopeStepIcon, kInsightsScopeStepIcon);
    MaterialIcons::paint(painter, icon, m_icon, toQColor(isEnabled() ? AppColors::text() : AppColors::textMuted()), kInsightsScopeStepIcon);
}

InsightsScopeBar::InsightsScopeBar(InsightsScope scope, int chapter, int chapterCount, std::function<void(const InsightsScope &)> onScope,
    std::function<void(int)> onChapter, QWidget *parent)
    : QWidget(parent)
    , m_scope(std::move(scope))
    , m_chapter(chapter)
    , m_chapterCount(chapterCount)
    , m_onScope(std::move(onScope))
    , m_onChapter(std::move(onChapter))
    , m_previous(new InsightsScopeStep(QStringLiteral("chevron_left"), QStringLiteral("Previous chapter"), this))
    , m_next(new InsightsScopeStep(QStringLiteral("chevron_right"), QStringLiteral("Next chapter"), this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    // No range check is needed for a user's click, since setState disables the step at either end
    // of the book.
    connect(m_previous, &QAbstractButton::clicked, this, [this] {
        if (m_onChapter) {
            m_onChapter(m_chapter - 1);
        }
    });
    connect(m_next, &QAbstractButton::clicked, this, [this] {
        if (m_onChapter) {
            m_onChapter(m_chapter + 1);
        }
    });
    setState(m_scope, m_chapter, m_chapterCount);
}

void InsightsScopeBar::setState(const InsightsScope &scope, int chapter, int chapterCount)
{
    // Compared before m_chapter is overwritten. Going from chapter 3 to 4 rebuilds the toggle,
    // while a change of scope within chapter 3 only sets its value. The null check makes the
    // constructor's call build the first one.
    const bool relabel = !m_toggle || chapter != m_chapter;
    m_scope = scope;
    m_chapter = chapter;
    m_chapterCount = chapterCount;
    if (relabel) {
        rebuildToggle();
    } else {
        m_toggle->setValue(m_scope.isWholeBook());
    }
    const bool inChapter = !m_scope.isWholeBook();
    m_previous->setVisible(inChapter);
    m_next->setVisible(inChapter);
    m_previous->setEnabled(m_chapter > 1);
    // With a chapter count of 0 this step is disabled too.
    m_next->setEnabled(m_chapter < m_chapterCount);
}

void InsightsScopeBar::rebuildToggle()
{
    // The chapter option's label names the chapter, so a new chapter is a new toggle.
    auto *replaced = m_toggle;
    m_toggle = new InsightsToggle<bool>(
        {{true, QStringLiteral("Whole book")}, {false, QStringLiteral("Chapter ") + QString::number(m_chapter)}}, m_scope.isWholeBook(),
        [this](const bool &whole) {
            if (m_onScope) {
                // Scope and chapter are read from the members at the tap, so the report follows
                // the latest setState.
                m_onScope(whole ? m_scope.book() : m_scope.withChapter(m_chapter));
            }
        },
        this);
    auto *row = static_cast<QHBoxLayout *>(layout());
    if (replaced) {
        // replaceWidget keeps the toggle's place in the row and hands back the old layout item,
        // which the caller must delete; the widget itself is not deleted with it.
        delete row->replaceWidget(replaced, m_toggle);
        replaced->hide();
        // Deferred because onScope may lead back here through setState while the old toggle is
        // still handling the tap. It is hidden meanwhile, as it remains a child of the bar.
        replaced->deleteLater();
    } else {
        row->insertWidget(0, m_toggle);
    }
}
