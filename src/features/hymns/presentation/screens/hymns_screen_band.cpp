// The hymns home's explore band: made once while the screen explores and fed the state's
// data on every build.

#include "features/hymns/presentation/screens/hymns_screen.h"

#include "features/hymns/presentation/widgets/hymns_explore_band.h"
#include "services/hymns/hymn_media.h"
#include "shared/state/hymn_card_rules.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/shell_window.h"

#include <QPointer>
#include <QScrollBar>

// Runs on each build that shows the band. It replaces what the scroll view holds when the list was
// up or no band exists yet; otherwise it refreshes margins and data, which leaves the scroll
// position alone.
void HymnsScreen::showBand()
{
    if (m_showsList || !m_band) {
        m_showsList = false;
        // With the list's record emptied and m_showsList false, the next showList() cannot take
        // its early return and keeps no rows.
        m_listIds.clear();
        m_listShown = -1;
        m_scroll->setGrid(0, 0, 0);
        m_scroll->setRows(
            0, [](int) { return nullptr; }, 0, 0);
        m_scroll->setFooter(nullptr);
        // makeBand() gives the band no parent; it is handed to the scroll view as its header.
        // m_band is a plain pointer, so showList() sets it to null once it has cleared that
        // header.
        m_band = makeBand();
        m_scroll->setHeader(m_band);
        m_scroll->verticalScrollBar()->setValue(0);
    }
    const QMarginsF padding = shellContentPadding(this, 0, 0, 0, 12);
    m_scroll->setContentMargins(QMargins(qRound(padding.left()), qRound(padding.top()), qRound(padding.right()), qRound(padding.bottom())));
    m_band->setData(m_state->exploreData());
}

HymnsExploreBand *HymnsScreen::makeBand()
{
    // Taps go through a guarded pointer and do nothing once the screen is gone. The lookups for
    // colour, picture, traditions and topics use the raw state pointer, so the state must outlive
    // the band.
    QPointer<HymnsScreen> self(this);
    HymnsExploreBandActions actions;
    HymnsScreenState *state = m_state;
    actions.hymns.accent = [state](const Hymn &hymn) { return hymnAccentColor(state->traditionsFor(hymn)); };
    actions.hymns.pictureUrl = [state](const Hymn &hymn) { return hymnBackgroundUrl(hymn.author, state->traditionsFor(hymn)); };
    actions.hymns.traditions = [state](const Hymn &hymn) { return state->traditionsFor(hymn); };
    actions.hymns.topicIds = [state](const Hymn &hymn) { return state->topicIdsFor(hymn); };
    actions.hymns.play = [self](const Hymn &hymn) {
        if (self) {
            self->playHymn(hymn);
        }
    };
    actions.selectTopic = [self](const QString &topicId) {
        if (self) {
            self->m_state->selectTopic(topicId);
        }
    };
    actions.seeAllTopics = [self] {
        if (self) {
            self->openTopicsSheet();
        }
    };
    actions.toggleTradition = [self](const QString &tradition) {
        if (self) {
            self->m_state->toggleTradition(tradition);
        }
    };
    actions.downloads = m_deps.downloads;
    return new HymnsExploreBand(std::move(actions), nullptr, m_deps.ticker);
}
