#pragma once

#include "features/councils/application/council_index.h"
#include "features/councils/presentation/widgets/council_dossier_deps.h"
#include "utils/async.h"

#include <QWidget>

#include <optional>

class CircularProgress;
class CouncilDocumentList;
class CouncilDownloadButton;
class PageHeader;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ScreenFactory;

// A council's heading: "COUNCIL" and its numeral, the name, where and when, and who
// convened it with how many bishops. Empty texts keep their lines.
class CouncilDossierHeader : public QWidget
{
    Q_OBJECT

public:
    explicit CouncilDossierHeader(const Council &council, QWidget *parent = nullptr);
};

// The summary line of "The dossier": every document, then the saved and the pending ones.
QString _dossierSummary(const Council &council, int offlineCount);

struct CouncilScreenDeps
{
    // Left out: the app's own provider.
    std::optional<SharedFuture<CouncilIndex>> index = std::nullopt;
    CouncilDossierDeps dossier = {};
};

// The page of one council at "/councils/:councilId": the header over a spinner while the
// index loads, the missing text for an id the index does not show, else the dossier. The
// offline counts are read on each build and are not watched: the save button's change
// reads them again for the summary line and the document badges (`offlineChanged`).
class CouncilScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxColumnWidth = 760;
    static constexpr double kTitleSize = 28;

    explicit CouncilScreen(QString councilId, CouncilScreenDeps deps = {}, QWidget *parent = nullptr);

    const QString &councilId() const { return m_councilId; }
    bool isLoading() const { return !m_index.has_value(); }
    // The council shown; none while loading and when it is missing.
    const std::optional<Council> &council() const { return m_council; }
    PageHeader *header() const { return m_header; }
    // Null unless the index has no such council.
    QLabel *missingText() const { return m_missing; }
    CircularProgress *spinner() const { return m_spinner; }
    // The dossier's scroll area and column; null without a council.
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *dossier() const { return m_dossier; }
    QLabel *summaryLine() const { return m_summary; }
    CouncilDownloadButton *downloadButton() const { return m_button; }
    CouncilDocumentList *documentList() const { return m_documents; }
    int buildCount() const { return m_builds; }
    // How many times the offline state was read again after a save or removal.
    int offlineRefreshCount() const { return m_offlineRefreshes; }

    void build();
    // What the save button calls when its run ends: the summary and the badges read the
    // offline state again (the button has already done so).
    void offlineChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeColumn();
    QWidget *dossierBody(const Council &council);

    QString m_councilId;
    CouncilScreenDeps m_deps;
    SharedFuture<CouncilIndex> m_future;
    std::optional<CouncilIndex> m_index;
    std::optional<Council> m_council;
    int m_builds = 0;
    int m_offlineRefreshes = 0;

    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    PageHeader *m_header = nullptr;
    QWidget *m_body = nullptr;
    CircularProgress *m_spinner = nullptr;
    QLabel *m_missing = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_dossier = nullptr;
    QLabel *m_summary = nullptr;
    CouncilDocumentList *m_documents = nullptr;
    CouncilDownloadButton *m_button = nullptr;
};

void registerCouncilScreen(ScreenFactory &screens);
