#include "features/topics/application/topic_detail_state.h"

#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "utils/async.h"

TopicDetailState::TopicDetailState(QString topicId, QObject *parent)
    : QObject(parent)
    , m_topicId(std::move(topicId))
{ }

void TopicDetailState::watch(LetterStorageService *letterStorage, HymnStorageService *hymnStorage, Reloads reloads)
{
    // Connected with this object as the context, so the watches end with it.
    if (letterStorage) {
        connect(letterStorage, &LetterStorageService::changed, this, [reload = reloads.letters] {
            if (reload) {
                runGuarded(reload);
            }
        });
    }
    if (hymnStorage) {
        connect(hymnStorage, &HymnStorageService::changed, this, [reload = reloads.hymns] {
            if (reload) {
                runGuarded(reload);
            }
        });
    }
}

void TopicDetailState::setTopicId(const QString &topicId)
{
    if (topicId == m_topicId) {
        return;
    }
    m_topicId = topicId;
    reset();
}

void TopicDetailState::reset()
{
    letters.clear();
    portraits.clear();
    letterScriptureRefs.clear();
    hymns.clear();
    // The catalogue is every hymn, not this topic's: it stays for the next topic.
    scripture = {};
    scanResult.reset();
    scanStamp = -1;
    scanLetters.clear();
    scanHymns.clear();
    selectedTab = TopicRelatedTab::letters;
    shownCards = kPageSize;
    pagingArmed = true;
}
