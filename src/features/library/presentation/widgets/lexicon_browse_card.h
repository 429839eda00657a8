#pragma once

#include <QWidget>

class AssetPackStore;
class LibraryBrowseCard;

// The Lexicon card of "Browse": how much of the Greek and Hebrew data is missing, the four
// packs as chips and "Open lexicon downloads", which pushes "/library/lexicon". Made again
// whenever the store notifies.
class LexiconBrowseCard : public QWidget
{
    Q_OBJECT

public:
    // Default store: the app's.
    explicit LexiconBrowseCard(AssetPackStore *store = nullptr, QWidget *parent = nullptr);

    LibraryBrowseCard *card() const { return m_card; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    void rebuild();

    AssetPackStore *m_store;
    LibraryBrowseCard *m_card = nullptr;
};
