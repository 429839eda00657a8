#pragma once

#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BibleDownloadStore;
class CircularProgress;
class InstalledRowLead;
class QLabel;
class QPushButton;
class QToolButton;
struct BibleAudioManifestEntry;
struct ConfessionManifestEntry;
struct HymnalManifestEntry;
struct LetterCollectionManifestEntry;

// The parts the library's "Installed" view is built of: the section card, the row of one
// installed item and the five sections of translations, Bible audio, creeds, letters and
// hymns. Their words come from LibraryRowTexts; they keep no state and are made again when
// the view rebuilds.

// A titled card of the installed view (radius 12, the surface colour under the palette's
// stained-glass gradient and overlay, the border colour): the title bold and larger, the
// subtitle in the secondary colour, a gap, then the body.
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
    // A Material glyph, shown when there is no picture.
    QString icon = {};
    QString title = {};
    QString subtitle = {};
    QString detail = {};
    // Its removal runs: an 18 px spinner in place of the buttons.
    bool removing = false;
    std::function<void()> onOpen = {};
    // Shows "Remove from device", which asks first.
    std::function<void()> onRemove = {};
    // "assets/…", an http(s) address or a file path of a cover or portrait.
    std::optional<QString> imagePath = {};
    bool showOpenButton = false;
};

// One installed item: an interactive card (radius 10) whose tap opens it, also while it is
// being removed; the 42 × 42 picture or icon box, the title (bold, two lines), subtitle
// and detail (one line each); then the spinner, or "Open" and "Remove from device". The
// latter asks `confirmRemoveFromDevice` with the title and calls the removal only on
// "Remove", without waiting for it.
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
    // The leading picture or icon box.
    InstalledRowLead *lead() const { return m_lead; }
    // Runs the open action, as a tap on the card does.
    void open();

    // The remove button's action: asks, then removes.
    void askToRemove();

private:
    LibraryInstalledRowSpec m_spec;
    QToolButton *m_remove = nullptr;
    QPushButton *m_open = nullptr;
    CircularProgress *m_ring = nullptr;
    InstalledRowLead *m_lead = nullptr;
};

// The 42 × 42 leading visual of an installed row: the picture covering the box and
// clipped to radius 10, from the assets, the picture loader (http/https) or a file that
// exists; the icon box (light surface, the icon in the primary colour) without a picture,
// while it loads and when it fails.
class InstalledRowLead : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSide = 42;

    InstalledRowLead(const QString &icon, const std::optional<QString> &imagePath, QWidget *parent = nullptr);

    bool showsFallback() const { return m_image.isNull(); }
    QSize sizeHint() const override { return {kSide, kSide}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QString m_icon;
    QString m_source;
    QString m_key;
    QImage m_image;
};

// Removal callback of a section: the item's id (a translation id for Bible audio).
using LibraryRemoveById = std::function<void(const QString &id)>;

// The muted line of a section with nothing listed, inside its card.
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
