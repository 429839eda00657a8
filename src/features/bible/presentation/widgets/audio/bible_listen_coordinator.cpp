/*
 * Hosts the reader's page in a layout without margins and passes its place on to a
 * BibleListenCoordination, which is this widget's child object and does the actual work.
 */
#include "features/bible/presentation/widgets/audio/bible_listen_coordinator.h"

#include "shared/widgets/frame_scheduler.h"

#include <QPointer>
#include <QVBoxLayout>

BibleListenCoordinator::BibleListenCoordinator(BibleListenCoordinationDeps deps, QWidget *parent)
    : QWidget(parent)
{
    // Filled in before deps is moved into the coordination. The frame scheduler gets this widget
    // as the owner of the work.
    if (!deps.afterFrame) {
        deps.afterFrame = [this](std::function<void()> work) { FrameScheduler::instance().postFrame(this, std::move(work)); };
    }
    m_coordination = new BibleListenCoordination(std::move(deps), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void BibleListenCoordinator::setChild(QWidget *child)
{
    layout()->addWidget(child);
}

void BibleListenCoordinator::setPlace(const QString &translationId, const QString &bookId, int chapter, std::function<void(int)> onChapter)
{
    m_coordination->setPlace(translationId, bookId, chapter, std::move(onChapter));
}
