#pragma once

#include "features/library/domain/library_history.h"

#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class HistoryBacklinkChip;
class LibraryHistoryProvider;
class QHBoxLayout;

// The chip on a creed's, a hymn's, a commentator's or a letter writer's page that opens
// their story in the library's history. It takes no room at all while the history has
// not loaded or has no entry for the subject.
class HistoryBacklink : public QWidget
{
    Q_OBJECT

public:
    using Lookup = std::function<std::optional<HistoryEntry>(const LibraryHistory &)>;

    // No lookup: the backlink stays empty and never reads the history. The provider left
    // out is the app's own.
    HistoryBacklink(Lookup lookup, QMargins padding, LibraryHistoryProvider *provider = nullptr, QWidget *parent = nullptr);

    static HistoryBacklink *creed(const QString &documentId, QWidget *parent = nullptr, LibraryHistoryProvider *provider = nullptr);
    static HistoryBacklink *hymn(
        const std::optional<QString> &hymnId, QWidget *parent = nullptr, LibraryHistoryProvider *provider = nullptr);
    static HistoryBacklink *commentary(const QString &commentatorId, QWidget *parent = nullptr, LibraryHistoryProvider *provider = nullptr);
    // The first person whose letters are filed under an author of that slug.
    static HistoryBacklink *letterAuthor(const QString &authorSlug, QWidget *parent = nullptr, LibraryHistoryProvider *provider = nullptr);

    QMargins padding() const { return m_padding; }
    // The chip shown, or null.
    HistoryBacklinkChip *chip() const { return m_chip; }
    // How many times the history was looked up.
    int lookups() const { return m_lookups; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    void rebuild();

    Lookup m_lookup;
    QMargins m_padding;
    LibraryHistoryProvider *m_provider = nullptr;
    HistoryBacklinkChip *m_chip = nullptr;
    QHBoxLayout *m_row;
    int m_lookups = 0;
};
