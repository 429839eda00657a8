#pragma once

#include "features/library/domain/library_home_rules.h"

#include <QList>
#include <QWidget>

class AssetPackStore;
class BibleDownloadStore;
class LibraryCatalogFutures;
class QGridLayout;

// The body of "Browse": a card per downloadable kind with how much its catalogue offers and
// the way into it, the lexicon's last. Counts read 0 and no chips show until all five
// catalogue loads have completed (or for good, when waiting for them failed); the cards are
// built once more then and never reloaded, but for the translations' count, which follows
// the rows the translation catalogue lists. One column off the desktop shell; on it two,
// or three from 1100 px of the section's width.
class LibraryBrowseSections : public QWidget
{
    Q_OBJECT

public:
    // Keeps copies of the futures; default stores: the app's.
    explicit LibraryBrowseSections(const LibraryCatalogFutures &futures, AssetPackStore *store = nullptr,
        BibleDownloadStore *translations = nullptr, QWidget *parent = nullptr);

    // The seven cards in order.
    const QList<QWidget *> &cards() const { return m_cards; }
    int columns() const { return m_columns; }
    bool catalogsLoaded() const { return m_loaded; }

    // Places the cards in the columns the section's width gives.
    void _layout(const QList<QWidget *> &cards);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build(const LibraryCatalogs &catalogs);

    AssetPackStore *m_store;
    BibleDownloadStore *m_translations;
    LibraryCatalogs m_catalogs;
    qsizetype m_listedTranslations = 0;
    QGridLayout *m_grid;
    QList<QWidget *> m_cards;
    int m_columns = 0;
    bool m_loaded = false;
};
