/*
 * Lays its child out edge to edge and stores the place and chapter callback it is given, without
 * acting on them.
 */
#include "features/bible/presentation/widgets/bible_listen_coordinator.h"

#include <QVBoxLayout>

BibleListenCoordinator::BibleListenCoordinator(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void BibleListenCoordinator::setChild(QWidget *child)
{
    // A second call adds another child below the first instead of replacing it.
    layout()->addWidget(child);
}

void BibleListenCoordinator::setPlace(const QString &translationId, const QString &bookId, int chapter, std::function<void(int)> onChapter)
{
    m_translationId = translationId;
    m_bookId = bookId;
    m_chapter = chapter;
    m_onChapter = std::move(onChapter);
}
