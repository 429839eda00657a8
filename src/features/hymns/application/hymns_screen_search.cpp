// The hymns home's search field: what an edit of its text and a change of its focus do.

#include "features/hymns/application/hymns_screen_rules.h"
#include "features/hymns/application/hymns_screen_state.h"

void HymnsScreenState::onSearchTextChanged(const QString &text)
{
    const HymnSearchChange change = hymnSearchChange(text, m_filter.query);
    m_scheduler.cancel(std::exchange(m_searchDebounce, 0));
    switch (change.step) {
    case HymnSearchChange::Step::keepApplied:
        // Back to the text in force (a key typed and taken back): the spinner ends.
        if (std::exchange(m_searchPending, false)) {
            notify();
        }
        return;
    case HymnSearchChange::Step::applyNow:
        applyQuery(change.text);
        return;
    case HymnSearchChange::Step::debounce:
        break;
    }
    if (!std::exchange(m_searchPending, true)) {
        notify();
    }
    QPointer<HymnsScreenState> self(this);
    m_searchDebounce = m_scheduler.schedule(kHymnsSearchDelay, [self, text = change.text] {
        if (self) {
            self->m_searchDebounce = 0;
            self->applyQuery(text);
        }
    });
}

void HymnsScreenState::applyQuery(const QString &query)
{
    m_filter.query = query;
    m_searchPending = false;
    m_paging->reset();
    notify();
}

void HymnsScreenState::onSearchFocusChanged(bool focused)
{
    if (std::exchange(m_searchFocused, focused) != focused) {
        notify();
    }
}
