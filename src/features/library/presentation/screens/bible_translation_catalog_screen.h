#pragma once

#include <QList>
#include <QWidget>

#include <optional>

class BibleDownloadStore;
class BibleTranslationRow;
class CatalogBrowseHeader;
class QLabel;
class ScreenFactory;
class TickerProvider;
struct BibleTranslation;

struct BibleTranslationCatalogScreenDeps
{
    BibleDownloadStore *store = nullptr; // default: the app's download store
    // Default: the downloadable translations of the translation table.
    std::optional<QList<const BibleTranslation *>> translations;
    TickerProvider *ticker = nullptr;
};

// "Bible Translations": every downloadable translation under its language group, each
// row downloading, showing its progress or error, or removing its offline copy. It keeps
// nothing of its own: the subtitle's count and every row follow the download store.
class BibleTranslationCatalogScreen : public QWidget
{
    Q_OBJECT

public:
    explicit BibleTranslationCatalogScreen(BibleTranslationCatalogScreenDeps deps = {}, QWidget *parent = nullptr);

    CatalogBrowseHeader *header() const { return m_header; }
    // The group labels shown (upper case), in order.
    QStringList groupLabels() const;
    // The rows shown, in order.
    QList<BibleTranslationRow *> rows() const;
    // "No downloadable translations are available yet.", shown when no row is.
    QLabel *emptyMessage() const { return m_empty; }

    static QString subtitleFor(int downloadedCount);

private:
    struct Group
    {
        QLabel *label;
        QList<BibleTranslationRow *> rows;
    };

    void followStore();

    BibleDownloadStore &m_store;
    CatalogBrowseHeader *m_header;
    QLabel *m_empty = nullptr;
    QWidget *m_body = nullptr;
    QList<Group> m_groups;
};

// Registers "BibleTranslationCatalogScreen" (the route "/bible-translations/catalog").
void registerBibleTranslationCatalogScreen(ScreenFactory &screens);
