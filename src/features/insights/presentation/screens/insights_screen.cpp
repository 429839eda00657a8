#include "features/insights/presentation/screens/insights_screen.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

QLabel *label(const QString &text, double px, const Color &color, int weight, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    label->setPalette(palette);
    return label;
}

} // namespace

InsightsScreen::InsightsScreen(QString bookId, QString bookName, std::optional<int> chapter, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , m_bookId(std::move(bookId))
    , m_bookName(std::move(bookName))
    , m_chapter(chapter)
    , m_onClose(std::move(onClose))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    auto *top = new QHBoxLayout;
    top->addWidget(label(title(), 20, AppColors::text(), 700, this), 1);
    auto *close = new QToolButton(this);
    close->setAutoRaise(true);
    close->setIcon(MaterialIcons::icon(QStringLiteral("close"), toQColor(AppColors::text()), 22));
    close->setIconSize(QSize(22, 22));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, [this] { requestClose(); });
    top->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(label(QStringLiteral("Book insights"), 13, AppColors::textMuted(), 600, this));
    column->addStretch(1);
}

QString InsightsScreen::title() const
{
    return m_chapter ? m_bookName + QLatin1Char(' ') + QString::number(*m_chapter) : m_bookName;
}

void InsightsScreen::requestClose()
{
    if (m_onClose) {
        m_onClose();
    }
}
