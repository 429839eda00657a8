/*
 * Paints the assistant column's frame and title across the whole widget and keeps a Close button,
 * which runs the given callback, at its top right.
 */
#include "features/assistant/presentation/widgets/desktop_assistant_panel.h"

#include "shared/widgets/desktop_side_column.h"

#include <QPainter>
#include <QToolButton>

DesktopAssistantPanel::DesktopAssistantPanel(std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , m_close(new QToolButton(this))
{
    m_close->setText(QStringLiteral("Close"));
    m_close->setAccessibleName(QStringLiteral("Close assistant"));
    connect(m_close, &QToolButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose) {
            onClose();
        }
    });
}

void DesktopAssistantPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDesktopSideColumn(painter, rect(), QStringLiteral("Assistant"), QString());
}

void DesktopAssistantPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize hint = m_close->sizeHint();
    // Placed by hand, as there is no layout. At width 380 with a hint 60 wide, x is 380 - 60 - 32
    // = 288, which leaves 32 px on the right.
    m_close->setGeometry(width() - hint.width() - 32, 32, hint.width(), hint.height());
}
