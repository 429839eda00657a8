#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BibleDownloadStore;
class CircularProgress;
class QLabel;
class QPushButton;
class QToolButton;
struct BibleAudioManifestEntry;
struct ConfessionManifestEntry;
struct HymnalManifestEntry;
struct LetterCollectionManifestEntry;

// The parts the library's "Installed" view is built of.
//
// Stand-in: the section card, the installed row and the five plain installed sections in
// their least form; their look is the library kit's own to settle.

// A titled card of the installed view: the title, the subtitle in the muted colour, then
// the body.
class LibrarySectionCard : public QWidget
{
    Q_OBJECT

public:
    // Takes over `body`.
    LibrarySectionCard(const QString &title, const QString &subtitle, QWidget *body, QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;
    QWidget *body() const { return m_body; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_subtitle;
    QWidget *m_body;
};

struct LibraryInstalledRowSpec
{
    QString icon = {};
    QString title = {};
    QString subtitle = {};
    QString status = {};
    // A small progress ring in place of the buttons.
    bool busy = false;
    std::function<void()> onOpen = {};
    // Shows "Remove from device", which asks first.
    std::function<void()> onRemove = {};
    std::optional<QString> portraitPath = {};
    bool showOpenButton = false;
};

// One installed item: its icon (or portrait), title, subtitle and status line; a tap opens
// it. The remove button asks `confirmRemoveFromDevice` with the title and removes only on
// "Remove".
class LibraryInstalledRow : public QWidget
{
    Q_OBJECT

public:
    explicit LibraryInstalledRow(LibraryInstalledRowSpec spec, QWidget *parent = nullptr);

    const LibraryInstalledRowSpec &spec() const { return m_spec; }
    // Null when not shown.
    QToolButton *removeButton() const { return m_remove; }
    QPushButton *openButton() const { return m_open; }
    CircularProgress *busyRing() const { return m_ring; }

    // The remove button's action: asks, then removes.
    void askToRemove();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    LibraryInstalledRowSpec m_spec;
    QToolButton *m_remove = nullptr;
    QPushButton *m_open = nullptr;
    CircularProgress *m_ring = nullptr;
    bool m_hovered = false;
};

// Removal callback of a section: the item's id (a translation id for Bible audio).
using LibraryRemoveById = std::function<void(const QString &id)>;

// The muted line of a section with nothing listed.
QWidget *libraryInstalledEmptyLine(const QString &message);

QWidget *makeInstalledTranslationsSection(
    QWidget *context, const BibleDownloadStore &downloads, const QSet<QString> &removing, LibraryRemoveById onRemove);
QWidget *makeInstalledBibleAudioSection(
    QWidget *context, const QList<BibleAudioManifestEntry> &manifest, const QSet<QString> &removing, LibraryRemoveById onRemove);
QWidget *makeInstalledCreedsSection(
    QWidget *context, const QList<ConfessionManifestEntry> &manifest, const QSet<QString> &removing, LibraryRemoveById onRemove);
QWidget *makeInstalledLettersSection(
    QWidget *context, const QList<LetterCollectionManifestEntry> &manifest, const QSet<QString> &removing, LibraryRemoveById onRemove);
QWidget *makeInstalledHymnsSection(
    QWidget *context, const QList<HymnalManifestEntry> &manifest, const QSet<QString> &removing, LibraryRemoveById onRemove);
