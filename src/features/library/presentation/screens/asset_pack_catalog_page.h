#pragma once

#include "services/asset_packs/asset_pack.h"
#include "utils/task.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

class AssetPackStore;
class QScrollArea;
class QVBoxLayout;

// What the two reference-data pages share: the store they watch, a page built again from
// it on every change, the one load asked after the first frame, and the removal of a pack
// with its busy mark.
class AssetPackCatalogPage : public QWidget
{
    Q_OBJECT

public:
    AssetPackStore &store() const { return *m_store; }
    // The ids whose removal runs.
    const QSet<QString> &removing() const { return m_removing; }
    // Marks the pack busy, removes it through the store and clears the mark whatever
    // happened; a failure says "Remove failed: " and why.
    Task<> _remove(AssetPack pack);
    // Builds the page again from the store.
    void rebuild();

protected:
    // Default store: the app's.
    explicit AssetPackCatalogPage(AssetPackStore *store, QWidget *parent);
    // The header, the note and the list of the page, top to bottom, into `column`.
    virtual void build(QVBoxLayout *column) = 0;
    void resizeEvent(QResizeEvent *event) override;

private:
    static Task<> removeGuarded(QPointer<AssetPackCatalogPage> self, AssetPack pack);
    void applyPadding();

    AssetPackStore *m_store;
    QSet<QString> m_removing;
    QScrollArea *m_scroll;
    QWidget *m_content = nullptr;
};

// The upper-case label over a page's rows.
QWidget *assetPackSectionLabel(const QString &text, QWidget *parent);
// The small muted note under the rows.
QWidget *assetPackFootNote(const QString &text, QWidget *parent);
