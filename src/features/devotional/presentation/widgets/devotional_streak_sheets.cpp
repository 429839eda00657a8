#include "features/devotional/presentation/widgets/devotional_streak_sheets.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr Color kStreakAmber = Color::argb(0xFFF5B642);

bool spanish(StudyLanguage language)
{
    return language == StudyLanguage::es;
}

// One labelled value of the report: the label at the left, muted; the value at the right.
QWidget *reportRow(const QString &label, QLabel *value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plainTextLabel(label, fontPx(14, QFont::DemiBold), AppColors::textMuted(), row), 1);
    value->setParent(row);
    layout->addWidget(value);
    return row;
}

// The seven days as circles: filled once banked, ringed for today while it is pending.
class DevotionalWeekStrip : public QWidget
{
public:
    DevotionalWeekStrip(QList<DevotionalDayMark> marks, QWidget *parent)
        : QWidget(parent)
        , m_marks(std::move(marks))
    {
        setMinimumHeight(56);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return QSize(7 * 40, 56); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::background().withOpacity(0.4)));
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
        if (m_marks.isEmpty()) {
            return;
        }
        const double slot = (width() - 16.0) / m_marks.size();
        painter.setFont(fontPx(11, QFont::Bold));
        for (int i = 0; i < m_marks.size(); ++i) {
            const DevotionalDayMark &mark = m_marks.at(i);
            const double cx = 8 + slot * (i + 0.5);
            painter.setPen(toQColor(AppColors::textSecondary()));
            painter.drawText(QRectF(cx - slot / 2, 4, slot, 16), Qt::AlignCenter, mark.label);
            const QRectF dot(cx - 11, 24, 22, 22);
            switch (mark.state) {
            case DevotionalDayState::done:
            case DevotionalDayState::todayDone:
                painter.setPen(Qt::NoPen);
                painter.setBrush(toQColor(kStreakAmber));
                break;
            case DevotionalDayState::todayPending:
                painter.setPen(QPen(toQColor(kStreakAmber), 2));
                painter.setBrush(Qt::NoBrush);
                break;
            case DevotionalDayState::missed:
                painter.setPen(QPen(toQColor(AppColors::border()), 1.5));
                painter.setBrush(Qt::NoBrush);
                break;
            case DevotionalDayState::future:
                painter.setPen(QPen(toQColor(AppColors::border().withOpacity(0.5)), 1));
                painter.setBrush(Qt::NoBrush);
                break;
            }
            painter.drawEllipse(dot);
        }
    }

private:
    QList<DevotionalDayMark> m_marks;
};

// The celebration's full-width amber button.
class CelebrationButton : public QAbstractButton
{
public:
    CelebrationButton(const QString &label, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setFont(fontPx(16, QFont::Bold));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return QSize(QFontMetrics(font()).horizontalAdvance(text()) + 48, 52); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(isDown() ? lerpColor(kStreakAmber, Color::rgb(0x000000), 0.12) : kStreakAmber));
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
        painter.setFont(font());
        painter.setPen(toQColor(Color::argb(0xFF1A1A1A)));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

QString devotionalDaysLabel(int days, StudyLanguage language)
{
    if (spanish(language)) {
        return days == 1 ? QStringLiteral("1 día") : QString::number(days) + QStringLiteral(" días");
    }
    return days == 1 ? QStringLiteral("1 day") : QString::number(days) + QStringLiteral(" days");
}

DevotionalStatsSheetContent::DevotionalStatsSheetContent(int streak, int doneToday, int totalToday, StudyLanguage language, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 24);
    column->setSpacing(12);
    m_title = plainTextLabel(
        spanish(language) ? QStringLiteral("Tu racha") : QStringLiteral("Your streak"), fontPx(16, QFont::Bold), AppColors::text(), this);
    column->addWidget(m_title);
    column->addSpacing(4);
    m_streak = plainTextLabel(devotionalDaysLabel(streak, language), fontPx(14, QFont::ExtraBold), AppColors::text(), this);
    column->addWidget(reportRow(spanish(language) ? QStringLiteral("Actual") : QStringLiteral("Current"), m_streak, this));
    m_progress
        = plainTextLabel(QStringLiteral("%1 / %2").arg(doneToday).arg(totalToday), fontPx(14, QFont::ExtraBold), AppColors::text(), this);
    column->addWidget(reportRow(spanish(language) ? QStringLiteral("Hoy") : QStringLiteral("Today"), m_progress, this));
}

QString DevotionalStatsSheetContent::title() const
{
    return m_title->text();
}

QString DevotionalStatsSheetContent::streakText() const
{
    return m_streak->text();
}

QString DevotionalStatsSheetContent::progressText() const
{
    return m_progress->text();
}

QCoro::Task<> showDevotionalStatsSheet(QWidget *context, int doneToday, const DevotionalStreakStore &store, int totalToday)
{
    auto *content = new DevotionalStatsSheetContent(store.currentStreak(), doneToday, totalToday, StudyLanguageScope::of(context));
    StudyLanguageScope::carry(context, content);
    auto showing = SheetHost::show<int>(context, content);
    co_await showing;
}

DevotionalStreakCelebration::DevotionalStreakCelebration(
    int streak, QList<DevotionalDayMark> marks, StudyLanguage language, QWidget *parent)
    : QWidget(parent)
    , m_marks(std::move(marks))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 20);
    column->setSpacing(0);
    QString title;
    if (spanish(language)) {
        title = streak == 1 ? QStringLiteral("Racha de 1 día") : QStringLiteral("Racha de %1 días").arg(streak);
    } else {
        title = QString::number(streak) + (streak == 1 ? QStringLiteral(" Day Streak") : QStringLiteral(" Daily Streak"));
    }
    m_title = plainTextLabel(title, fontPx(22, QFont::ExtraBold), AppColors::text(), this);
    m_title->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_title);
    column->addSpacing(10);
    QLabel *message
        = plainTextLabel(spanish(language) ? QStringLiteral("Hoy volviste a la Palabra de Dios. Sus misericordias son nuevas cada mañana.")
                                           : QStringLiteral("You returned to God’s Word today. His steadfast love is new every morning."),
            fontPx(15), AppColors::textSecondary(), this, true);
    message->setAlignment(Qt::AlignHCenter);
    column->addWidget(message);
    column->addSpacing(22);
    column->addWidget(new DevotionalWeekStrip(m_marks, this));
    column->addSpacing(22);
    m_close = new CelebrationButton(
        spanish(language) ? QStringLiteral("Si el Señor quiere, mañana otra vez") : QStringLiteral("Lord willing, again tomorrow"), this);
    connect(m_close, &QAbstractButton::clicked, this, [this] { closePopup(this); });
    column->addWidget(m_close);
}

QString DevotionalStreakCelebration::title() const
{
    return m_title->text();
}

QCoro::Task<> showDevotionalStreakCelebration(QWidget *context, QList<DevotionalDayMark> marks, int streak)
{
    auto *content = new DevotionalStreakCelebration(streak, std::move(marks), StudyLanguageScope::of(context));
    StudyLanguageScope::carry(context, content);
    auto showing = SheetHost::show<int>(context, content);
    co_await showing;
}
