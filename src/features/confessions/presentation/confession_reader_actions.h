#pragma once

#include "models/confession_document.h"
#include "utils/task.h"

#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class ConfessionNarrationFollow;
class ConfessionReaderStore;
class HymnAudioPlaybackStore;
class QWidget;

// The part of the confession reader's state that its actions change.
struct ConfessionReaderActionState
{
    std::optional<QString> activeSectionId;
    std::optional<int> chapter;
    QString query;
    QList<ConfessionDocument> siblings;
};

// What the reader screen gives its actions: whether it is still shown, its state and one
// change of it, the search field, and the snack bar, clipboard, router and share panel.
class ConfessionReaderActionsHost
{
public:
    virtual ~ConfessionReaderActionsHost() = default;

    virtual bool isMounted() const = 0;
    virtual const ConfessionReaderActionState &state() const = 0;
    // Applies the change and rebuilds once.
    virtual void setState(const std::function<void(ConfessionReaderActionState &)> &change) = 0;
    virtual void clearSearchField() = 0;
    virtual void showSnack(const QString &text) = 0;
    virtual void setClipboardText(const QString &text) = 0;
    virtual void push(const QString &location) = 0;
    // The system share panel for a text (not awaited), from `origin` in global coordinates.
    virtual void shareText(const QString &text, const QString &subject, const QRect &origin) = 0;
    // The screen's box in global coordinates; empty when it has no size.
    virtual QRect globalBox() const = 0;
};

struct ConfessionReaderActionsDeps
{
    ConfessionReaderStore *store = nullptr;
    HymnAudioPlaybackStore *audio = nullptr;
    const Clock *clock = nullptr; // Clock::system()
    // The documents the related strip is chosen from: the library's catalogue.
    std::function<Task<QList<ConfessionDocument>>()> loadCatalog;
};

// The reader's actions over a document: selecting, saving, copying, sharing and
// comparing sections, loading the other documents, and moving and following narration.
class ConfessionReaderActions
{
public:
    ConfessionReaderActions(ConfessionReaderActionsHost &host, ConfessionReaderActionsDeps deps);
    ~ConfessionReaderActions();

    // Clears the search, makes the section the active one in its chapter in one change,
    // records it as recent and moves the narration to it.
    Task<> _selectSection(ConfessionDocument document, ConfessionSection section);
    Task<> _recordRecent(QString documentId, QString sectionId);
    // Toggles the section's bookmark, then shows "<label> saved" or "<label> removed from
    // Saved" for 2 s (the document's title for a section without label).
    Task<> _toggleSectionBookmark(ConfessionSection section, ConfessionDocument document);
    Task<> _toggleDocumentBookmark(QString documentId);
    void _copySection(const ConfessionDocument &document, const ConfessionSection &section);
    void shareSection(const ConfessionDocument &document, const ConfessionSection &section, bool fullText);
    void _openCompare(const ConfessionDocument &document, const ConfessionDocument &other);
    void openRelated(const ConfessionDocument &other);
    // The other documents for the related strip; any failure leaves them empty.
    Task<> _loadSiblings();

    void _seekAudioToSection(const ConfessionDocument &document, const QString &sectionId);
    void _noteUserSectionScroll();
    // The section to scroll to now, or none (see ConfessionNarrationFollow).
    std::optional<QString> _followNarratedSection(const ConfessionDocument *document);

private:
    ConfessionReaderActionsHost &m_host;
    ConfessionReaderActionsDeps m_deps;
    std::unique_ptr<ConfessionNarrationFollow> m_follow;
    // False once these actions are gone: a coroutine resumed after that touches nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Shares the section's link with the subject "Title · Label — title", from `origin` (the
// screen's box in global coordinates, or (0, 0)–(1, 1) without a size); not awaited.
void shareConfessionSection(
    QWidget *context, const ConfessionDocument &document, const ConfessionSection &section, bool fullText, QRect origin);
// The share panel's origin for a box: the box, or (0, 0)–(1, 1) when it has no size.
QRect confessionShareOrigin(const QRect &globalBox);
