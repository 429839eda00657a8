#pragma once

#include "services/bible_canon.h"
#include "utils/task.h"

#include <QList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class CircularProgress;
class FinderStepChips;
class QLabel;
class QVBoxLayout;

// The verse step's picker of the word finder's reference steps: a grid of the verses that
// the tagged Greek and Hebrew text on this device holds for the chapter (the steps view
// heads it). A picked cell runs the pick action with its verse number; completing the
// reference is the host's.
//
// The verses load when the grid is made and stay across `setInputs` with the same book and
// chapter. Another book or chapter loads again, and until that load ends the grid keeps
// showing what it showed; a load that has since been replaced is dropped. While no list has
// been taken, or after a failed load, it shows a progress ring and never a message.
class WordFinderVerseGrid : public QWidget
{
    Q_OBJECT

public:
    // The chapter's tagged verses, ascending; default: the app's finder service.
    using Load = std::function<Task<QList<int>>(QString bookId, int chapter)>;

    WordFinderVerseGrid(CanonBook book, int chapter, std::function<void(int verse)> onPick, QWidget *parent = nullptr, Load load = {});

    // The host builds the grid again with these inputs.
    void setInputs(CanonBook book, int chapter, std::function<void(int verse)> onPick);

    static QString emptyText(const CanonBook &book, int chapter);

    // The last list taken; none while the progress ring shows.
    const std::optional<QList<int>> &shownVerses() const { return m_shown; }
    bool showsProgress() const { return !m_shown.has_value(); }
    // Null unless the verses show.
    FinderStepChips *chips() const { return m_chips; }
    QLabel *message() const { return m_message; }
    // How many loads this grid has started.
    int loadsStarted() const { return m_loads; }

private:
    void startLoad();
    void take(std::uint64_t request, std::optional<QList<int>> verses);
    void rebuildBody();

    CanonBook m_book;
    int m_chapter;
    std::function<void(int)> m_onPick;
    Load m_load;
    std::uint64_t m_request = 0;
    int m_loads = 0;
    std::optional<QList<int>> m_shown;

    QVBoxLayout *m_layout;
    QWidget *m_body = nullptr;
    FinderStepChips *m_chips = nullptr;
    QLabel *m_message = nullptr;
};
