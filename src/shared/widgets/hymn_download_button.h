#pragma once

#include <QAbstractButton>
#include <QPointer>

class ConnectivityStore;
class DownloadedHymnsStore;

// The offline-download control of a hymn. Stand-in until the hymn library's downloads
// land: a downloaded hymn shows a filled icon that removes the download; online, a
// "Download for offline" icon that cannot start one yet; offline and not downloaded,
// nothing.
class HymnDownloadButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Mode { Hidden, Downloaded, Offer };

    struct Deps
    {
        // Left out, each is the app's own.
        DownloadedHymnsStore *downloads = nullptr;
        ConnectivityStore *connectivity = nullptr;
    };

    HymnDownloadButton(QString hymnId, int size, QWidget *parent = nullptr);
    HymnDownloadButton(QString hymnId, int size, Deps deps, QWidget *parent = nullptr);

    void setHymnId(const QString &hymnId);
    Mode mode() const { return m_mode; }
    QSize sizeHint() const override { return QSize(m_size + 8, m_size + 8); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QString m_hymnId;
    int m_size;
    QPointer<DownloadedHymnsStore> m_downloads;
    QPointer<ConnectivityStore> m_connectivity;
    Mode m_mode = Mode::Hidden;
};
