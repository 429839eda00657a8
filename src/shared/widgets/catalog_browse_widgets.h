#pragma once

#include "shared/widgets/press_bounce.h"
#include "utils/task.h"

#include <QAbstractButton>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ElidedTextLabel;
class QLabel;
class QToolButton;

// The parts of a catalogue page (the commentaries' catalogue; the library's catalogues when
// the library hub is built): its header, a card's way to its subject and the installed mark.

// At the end of its line: the filled check and "Installed" (semi-bold) in the primary
// colour; with `onRemove`, a compact "Remove" with a delete icon in the secondary text
// colour (tooltip "Remove from device") that calls it without asking.
class CatalogInstalledBadge : public QWidget
{
    Q_OBJECT

public:
    explicit CatalogInstalledBadge(std::function<void()> onRemove, QWidget *parent = nullptr);

    // Null without a remove action.
    QToolButton *removeButton() const { return m_remove; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
    QToolButton *m_remove = nullptr;
};

// A card's way to its subject's page: the label (bold, one line, shrinking with an
// ellipsis) and a chevron in the accent that reads on the surface colour; no wider than
// its content. It takes no taps: the card it sits in runs the action.
class CatalogOpenAction : public QWidget
{
    Q_OBJECT

public:
    explicit CatalogOpenAction(const QString &label, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

// The caption under a catalogue card's open action: "Download for offline", small, in the
// muted text colour.
class CatalogOfflineCaption : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kText = QStringLiteral("Download for offline");

    explicit CatalogOfflineCaption(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A catalogue page's header: the back arrow (no tooltip; it pops the page), then the title
// (24 px, bold, one line cut with an ellipsis) over the subtitle (one line, the secondary
// text colour).
class CatalogBrowseHeader : public QWidget
{
    Q_OBJECT

public:
    CatalogBrowseHeader(const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    // A subtitle that follows what the page counts.
    void setSubtitle(const QString &subtitle);
    QString subtitle() const;
    QString title() const;
    QToolButton *backButton() const { return m_back; }
    ElidedTextLabel *titleLabel() const { return m_title; }

private:
    QToolButton *m_back;
    ElidedTextLabel *m_title;
    ElidedTextLabel *m_subtitle;
};

// The delete icon of an installed item, 36 px square: muted, "Remove from device". A tap
// calls `onTap`.
class CatalogRemoveIconButton : public PressableBase
{
public:
    CatalogRemoveIconButton(const QString &objectName, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The Download / Update button: an 18 px icon and the label on the primary colour.
class CatalogDownloadButton : public QAbstractButton
{
    Q_OBJECT

public:
    CatalogDownloadButton(bool update, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_update;
};

// The body of a catalogue page with nothing to list: "Failed to load catalog:" and the
// reason from the top when `error` is set, else `emptyText` centred; muted, 20 px from
// every edge, scrolling when long. `label` receives the text's label, named `objectName`.
QWidget *catalogBodyMessage(const std::optional<QString> &error, const QString &emptyText, QLabel **label, const QString &objectName);

// One install started from a catalogue page: `install` runs with a fraction callback that
// reaches `onProgress` while the page lives; at the end `onEnd` runs while it lives, and a
// failure shows "Download failed: " and the reason as a snack on it. A page left meanwhile
// is not touched again; the install goes on. `tag` names the log lines.
Task<> runCatalogInstall(QPointer<QWidget> page, std::function<Task<>(std::function<void(double)>)> install,
    std::function<void(double)> onProgress, std::function<void()> onEnd, QString tag);

// Starts the install of `id` from a catalogue page unless one runs for it: `progress`
// (the page's own) holds the entry at 0 and `started` runs, then each fraction lands in
// `progress` and `changed` runs; at the end the entry leaves `progress` and `changed` runs.
// Through `runCatalogInstall`, so nothing touches a page that was left.
void startCatalogInstall(QWidget *page, QHash<QString, double> &progress, const QString &id,
    std::function<Task<>(std::function<void(double)>)> install, const std::function<void()> &started, std::function<void()> changed,
    const QString &tag);
