#pragma once

#include "features/confessions/domain/confession_reader_page.h"
#include "features/confessions/presentation/confession_reader_actions.h"
#include "models/confession_document.h"
#include "shared/widgets/reader_row.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class ConfessionHighlightStore;
class ConfessionLibraryService;
class ConfessionReaderStore;
class FunctionRowSource;
class HymnAudioPlaybackStore;
class PageHeader;
class QLabel;
class QLineEdit;
class ReaderRow;
class ReaderScrollView;
class ScreenFactory;
class _HideBarPill;

// What the reader opens: the route's arguments.
struct ConfessionReaderRequest
{
    QString documentId;
    std::optional<QString> sectionId;
    std::optional<QString> highlightQuery;
    bool fullView = false;
    bool pinned = false;
};

struct ConfessionReaderScreenDeps
{
    ConfessionLibraryService *library = nullptr; // ConfessionLibraryService::instance()
    ConfessionReaderStore *store = nullptr; // AppStores::confessionReader()
    ConfessionHighlightStore *highlights = nullptr; // ConfessionHighlightStore::instance()
    HymnAudioPlaybackStore *audio = nullptr; // AppStores::audio()
    // Where a section's compare, the quiz or a related document opens; none leaves them inert.
    std::function<void(const QString &location)> push;
};

// Everything the reader keeps for one opening of a document: the loaded document, the
// view (full text or cards, chapter, wording, active section, search) and its page, a
// header over one reader scroll view. The page is rebuilt from the state on every change;
// only the controls row stays while what it shows is unchanged, so typing keeps the field.
class ConfessionReaderState : public QObject, public ConfessionReaderActionsHost
{
    Q_OBJECT

public:
    ConfessionReaderState(QWidget *screen, ConfessionReaderRequest request, ConfessionReaderScreenDeps deps);
    ~ConfessionReaderState() override;

    const ConfessionReaderRequest &request() const { return m_request; }
    // Null while loading or after a failure.
    const ConfessionDocument *document() const { return m_document ? &*m_document : nullptr; }
    bool failed() const { return m_failed; }
    ConfessionViewMode viewMode() const { return m_viewMode; }
    bool useModern() const { return m_modern; }
    const QString &arrivalHighlight() const { return m_arrivalHighlight; }
    // All chapters shown and nothing searched, as last built.
    bool wholeDocument() const { return m_wholeDocument; }
    // Whether the page ends with the related block, as last built.
    bool showsRelated() const { return m_showsRelated; }
    // How many times the page was built (the controls row counted apart).
    int pageBuilds() const { return m_pageBuilds; }
    int controlsBuilds() const { return m_controlsBuilds; }

    PageHeader *header() const { return m_header; }
    ReaderScrollView *scrollView() const { return m_scroll; }
    QLineEdit *searchField() const { return m_searchField; }
    QLabel *failureLabel() const { return m_failure; }
    _HideBarPill *hideBarPill() const { return m_pill; }
    ConfessionReaderActions &actions() { return *m_actions; }
    // The list's room around its rows for the window as it is now.
    ConfessionListPadding listPadding() const;

    void setViewMode(ConfessionViewMode mode);
    void setModern(bool modern);
    void setQuery(const QString &text);
    // 0 chooses the whole document.
    void chooseChapter(int number);

    // ConfessionReaderActionsHost
    bool isMounted() const override { return *m_alive; }
    const ConfessionReaderActionState &state() const override { return m_actionState; }
    void setState(const std::function<void(ConfessionReaderActionState &)> &change) override;
    void clearSearchField() override;
    void showSnack(const QString &text) override;
    void setClipboardText(const QString &text) override;
    void push(const QString &location) override;
    void shareText(const QString &text, const QString &subject, const QRect &origin) override;
    QRect globalBox() const override;

    // Stops the player when it holds a confession's narration (other audio keeps playing).
    void stopNarrationOnLeave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // confession_reader_document.cpp
    void applyOpening();
    QCoro::Task<> load();
    void showDocument(ConfessionDocument document);
    void showFailure();
    void rebuild();
    void applyPadding();
    void layoutOverlays();
    QString title() const;

    QWidget *m_screen;
    ConfessionReaderRequest m_request;
    ConfessionReaderScreenDeps m_deps;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::unique_ptr<ConfessionReaderActions> m_actions;
    ConfessionReaderActionState m_actionState;

    std::optional<ConfessionDocument> m_document;
    bool m_failed = false;
    ConfessionViewMode m_viewMode = ConfessionViewMode::fullText;
    bool m_modern = false;
    QString m_arrivalHighlight;
    bool m_wholeDocument = false;
    bool m_showsRelated = false;
    int m_pageBuilds = 0;
    int m_controlsBuilds = 0;
    QString m_controlsKey;
    QString m_audioProjection;
    std::unordered_map<QString, AnchorKey> m_anchorKeys;

    PageHeader *m_header = nullptr;
    QWidget *m_pageFrame = nullptr;
    ReaderScrollView *m_scroll = nullptr;
    QLabel *m_failure = nullptr;
    QPointer<QLineEdit> m_searchField;
    _HideBarPill *m_pill = nullptr;
    std::vector<std::function<std::unique_ptr<ReaderRow>()>> m_rows;
    std::unique_ptr<FunctionRowSource> m_source;
};

// The reader of one creed, confession or catechism at "/confessions/<id>" (and as a pinned
// tab). Leaving it stops a confession's narration.
class ConfessionReaderScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ConfessionReaderScreen(ConfessionReaderRequest request, ConfessionReaderScreenDeps deps = {}, QWidget *parent = nullptr);
    ~ConfessionReaderScreen() override;

    ConfessionReaderState &state() const { return *m_state; }

private:
    ConfessionReaderState *m_state;
};

// Gives the reader's three routes their screen.
void registerConfessionReaderScreens(ScreenFactory &screens, ConfessionReaderScreenDeps deps = {});
