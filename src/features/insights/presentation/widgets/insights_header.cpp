/*
 * Lays out one row: an optional back button, the title over a fixed overline, and an optional
 * close button. Each button exists only when its callback was given, and a click simply runs that
 * callback. The title label is kept so that setTitle can change it in place, and title reads the
 * text back from it.
 */
#include "features/insights/presentation/widgets/insights_header.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/drawer_edge.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The button shows only an icon, so the name serves both as its tooltip and as what assistive
// technology reads.
QToolButton *insightsHeaderButton(const QString &icon, const QString &name, Color color, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFixedSize(44, 44);
    button->setIcon(MaterialIcons::icon(icon, toQColor(color), 24));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

InsightsHeader::InsightsHeader(const QString &title, std::function<void()> onBack, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // An empty std::function throws when called, so the button is made and connected only for a
    // real callback; otherwise m_back stays null.
    if (onBack) {
        m_back = insightsHeaderButton(QStringLiteral("arrow_back"), QStringLiteral("Back"), AppColors::text(), this);
        connect(m_back, &QToolButton::clicked, this, [onBack] { onBack(); });
        row->addWidget(m_back, 0, Qt::AlignVCenter);
        row->addSpacing(6);
    }
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = plainTextLabel(title, fontPx(24, QFont::Bold, font()), AppColors::text(), this);
    m_title->setObjectName(QStringLiteral("title"));
    QFont overline = fontPx(10.5, QFont::DemiBold, font());
    overline.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
    QLabel *word = plainTextLabel(QStringLiteral("INSIGHTS"), overline, AppColors::primary(), this);
    column->addWidget(m_title);
    column->addWidget(word);
    // The stretch gives the titles all the spare width, which pushes the close button to the right
    // end.
    row->addLayout(column, 1);
    if (onClose) {
        m_close = insightsHeaderButton(QStringLiteral("close"), QStringLiteral("Close"), AppColors::textSecondary(), this);
        connect(m_close, &QToolButton::clicked, this, [onClose] { onClose(); });
        row->addWidget(m_close, 0, Qt::AlignVCenter);
        // Room for the shell's floating menu button over the panel's corner.
        row->addSpacing(int(std::ceil(shellFloatingMenuReserve(parent))));
    }
}

void InsightsHeader::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString InsightsHeader::title() const
{
    return m_title->text();
}
