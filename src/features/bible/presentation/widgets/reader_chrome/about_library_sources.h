#pragma once

#include "services/downloads/library_citations.h"
#include "shared/widgets/drawer_utility_section.h"
#include "utils/task.h"

#include <QAbstractButton>
#include <QPointer>
#include <QUrl>

struct EditionSource;
class QVBoxLayout;

// One source line of the About page: the title (and a year or licence at its end), the
// edition under it. A row with a web address is drawn in the primary colour and opens it
// in the browser; one without is in the text colour and takes no taps.
class AboutSourceRow : public QAbstractButton
{
    Q_OBJECT

public:
    struct Lines
    {
        QString title;
        std::optional<QString> trailing;
        QString detail;
        bool italicDetail = false;
        std::optional<QString> address;
    };

    explicit AboutSourceRow(Lines lines, QWidget *parent = nullptr);

    bool linked() const { return m_lines.address.has_value(); }
    const Lines &lines() const { return m_lines; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Lines m_lines;
};

// One citation of the library's record.
class AboutLibrarySourceRow : public AboutSourceRow
{
    Q_OBJECT

public:
    explicit AboutLibrarySourceRow(const LibraryCitation &citation, QWidget *parent = nullptr);
};

// "Textual Editions & Readings": what the Editions panel compares, then one row per
// printed edition the app carries, each opening where its text was taken from.
class AboutTextualEditions : public DrawerUtilitySection
{
    Q_OBJECT

public:
    explicit AboutTextualEditions(QWidget *parent = nullptr);
};

// "Library Editions": the printed edition behind every work of the library, shelf by
// shelf, from the citation record. While it loads it says so; when it fails it says to
// reopen About (a failure is not kept, so that reopening loads anew).
class AboutLibrarySources : public DrawerUtilitySection
{
    Q_OBJECT

public:
    // Default: the app's record.
    explicit AboutLibrarySources(LibraryCitationsProvider *provider = nullptr, QWidget *parent = nullptr);

    // The status line shown, empty when none.
    QString statusText() const;

private:
    static Task<> load(QPointer<AboutLibrarySources> self, LibraryCitationsProvider *provider);
    void showStatus(const QString &message);
    void showRecord(const LibraryCitations &citations);
    void clearContent();

    QVBoxLayout *m_content = nullptr;
};

// A small link to the source of a commentary text: an open-in-new icon and the host
// without "www.". A press on it is the link's, not the card's around it.
class ConsensusSourceLink : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ConsensusSourceLink(QUrl address, QWidget *parent = nullptr);

    QString hostLabel() const { return m_host; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QUrl m_address;
    QString m_host;
};
