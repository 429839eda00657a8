/*
 * Builds the layer of reading aids over a confession page. confessionReaderAidsPlan() decides
 * which aids appear and where; buildConfessionReaderAids() hands most of that plan to the view
 * factory and adds the listen button and the pill itself. An event filter then keeps those two in
 * place as the layer or the button changes size.
 */
#include "features/confessions/presentation/widgets/confession_reader_aids.h"

#include "features/confessions/domain/confession_reader_page.h"
#include "features/confessions/presentation/widgets/confession_listen_button.h"
#include "features/confessions/presentation/widgets/confession_now_playing_sheet.h"
#include "shared/widgets/view_factory.h"

#include <QEvent>

namespace {

constexpr int kPillGap = 8;

// Keeps the listen button, and the pill after it, at the bottom left of the aids.
class ConfessionListenRowPlacer final : public QObject
{
public:
    // As a child of the aids it is deleted along with them, so the caller can create it and keep
    // no pointer.
    ConfessionListenRowPlacer(QWidget *aids, QWidget *listen, QWidget *pill, ConfessionAidsPlan plan)
        : QObject(aids)
        , m_aids(aids)
        , m_listen(listen)
        , m_pill(pill)
        , m_plan(plan)
    {
        aids->installEventFilter(this);
        listen->installEventFilter(this);
        place();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A resize of the layer moves its bottom edge; a layout request from the button means its
        // size hint may have changed.
        if ((watched == m_aids && event->type() == QEvent::Resize) || (watched == m_listen && event->type() == QEvent::LayoutRequest))
            place();
        return false;
    }

private:
    void place()
    {
        if (!m_listen)
            return;
        const QSize size = m_listen->sizeHint();
        // Measured up from the bottom: in a layer 600 high with listenBottom 20, `bottom` is 580
        // and a button 48 high starts at 532.
        const int bottom = m_aids->height() - int(m_plan.listenBottom);
        m_listen->setGeometry(int(m_plan.listenLeft), bottom - size.height(), size.width(), size.height());
        if (m_pill) {
            const QSize pill = m_pill->sizeHint();
            // QRect::right() is one less than the real edge, hence the + 1. The pill is centred on
            // the button: with `bottom` 580 and heights 48 and 32 it starts at 580 - 40 = 540, 8
            // pixels below the button's top.
            m_pill->setGeometry(
                m_listen->geometry().right() + 1 + kPillGap, bottom - (size.height() + pill.height()) / 2, pill.width(), pill.height());
        }
    }

    QWidget *m_aids;
    QPointer<QWidget> m_listen;
    QPointer<QWidget> m_pill;
    ConfessionAidsPlan m_plan;
};

} // namespace

QWidget *buildConfessionReaderAids(ConfessionReaderAidsInputs inputs, QWidget *parent)
{
    const ConfessionAidsPlan plan = confessionReaderAidsPlan(int(inputs.anchors.size()), inputs.pinned, inputs.desktopShell);
    PageAidsPlacement placement;
    placement.rail = plan.rail;
    // The player has no parent yet, so it must be deleted below if no view is made to take it.
    if (plan.rail && inputs.audio)
        placement.railFooter = new ConfessionRailPlayer(inputs.document, inputs.useModern, *inputs.audio);
    placement.scrollerLift = plan.quickScrollerLift;
    placement.backToTopRight = plan.backToTopRight;
    placement.backToTopBottom = plan.backToTopBottom;
    placement.onJump = std::move(inputs.onJump);
    QWidget *aids = ViewFactory<ReaderPageAidsView>::make(inputs.page, std::move(inputs.anchors), placement, parent, inputs.ticker);
    if (!aids) {
        delete placement.railFooter;
        return nullptr;
    }
    aids->setObjectName(QStringLiteral("ConfessionReaderAids"));
    if (plan.listenButton && inputs.audio) {
        auto *listen = new ConfessionListenButton(inputs.document, inputs.useModern, *inputs.audio, {}, aids);
        listen->setObjectName(QStringLiteral("ConfessionAidsListen"));
        // Qt keeps a child added to an already visible parent hidden until it is shown.
        listen->show();
        QWidget *pill = inputs.hideBarPill;
        if (pill) {
            // Changing the parent hides a widget in Qt, so the pill has to be shown again.
            pill->setParent(aids);
            pill->show();
        }
        new ConfessionListenRowPlacer(aids, listen, pill, plan);
    }
    return aids;
}

QWidget *confessionAidsListenButton(const QWidget *aids)
{
    // Found by the object name given in buildConfessionReaderAids(), so the two strings must
    // match.
    return aids ? aids->findChild<QWidget *>(QStringLiteral("ConfessionAidsListen")) : nullptr;
}
