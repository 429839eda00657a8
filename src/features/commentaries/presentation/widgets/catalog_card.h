#pragma once

#include "features/commentaries/application/commentary_catalog_model.h"

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

#include <functional>

class CatalogDownloadButton;
class CatalogInstalledBadge;
class CircularProgress;
class Clock;
class InteractiveCard;
class TickerProvider;

// A catalogue card's picture, 56 × 56 with corners of 12: the image at an http(s) address
// or a built-in asset ("assets/…"); anything else, and a picture that does not load, the
// book icon on the light surface.
class CatalogPicture : public QWidget
{
    Q_OBJECT

public:
    explicit CatalogPicture(const std::optional<QString> &address, QWidget *parent = nullptr);

    // Whether a picture address is read at all.
    static bool readsFrom(const std::optional<QString> &address);
    bool showsFallback() const { return m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

// One commentary of the catalogue: picture, author, category · period, description (two
// lines), size, the recent-corrections note, "Browse commentary" when the commentator has
// a page, and the action that fits (spinner, installed badge, Download / Update with the
// delete icon for an update). With a page the whole card is pressable and opens it;
// without one it takes no taps outside its buttons. Texts are plain.
class CatalogCard : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> download;
        std::function<void()> remove;
        std::function<void()> open;
    };

    CatalogCard(const CommentaryCatalogCard &card, Actions actions, QWidget *parent = nullptr, const Clock *clock = nullptr,
        TickerProvider *ticker = nullptr);

    const CommentaryCatalogCard &card() const { return m_card; }
    CatalogPicture *picture() const { return m_picture; }
    // The parts that show now; null when they do not.
    CatalogDownloadButton *downloadButton() const { return m_download; }
    QWidget *deleteButton() const { return m_delete; }
    CatalogInstalledBadge *installedBadge() const { return m_badge; }
    CircularProgress *spinner() const { return m_spinner; }
    InteractiveCard *pressable() const { return m_pressable; }
    QWidget *openAction() const { return m_open; }

private:
    QWidget *buildAction(const Actions &actions);

    CommentaryCatalogCard m_card;
    CatalogPicture *m_picture = nullptr;
    CatalogDownloadButton *m_download = nullptr;
    QWidget *m_delete = nullptr;
    CatalogInstalledBadge *m_badge = nullptr;
    CircularProgress *m_spinner = nullptr;
    InteractiveCard *m_pressable = nullptr;
    QWidget *m_open = nullptr;
};
