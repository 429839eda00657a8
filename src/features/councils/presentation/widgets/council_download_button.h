#pragma once

#include "features/councils/application/council_dossier_texts.h"
#include "features/councils/presentation/widgets/council_dossier_deps.h"
#include "models/council.h"
#include "shared/widgets/painted_pressable.h"
#include "utils/task.h"

#include <QWidget>

#include <functional>
#include <optional>

class CircularProgress;
class _NothingToSave;

// The one control that saves a council's documents for offline reading or removes them
// again. It reads the pack's status on every build and never keeps it; it builds again when
// the connection changes. While a run goes on it is disabled; after the run, if it is still
// shown, it calls `onChanged` so its owner can read its own counts again.
class CouncilDownloadButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kRadius = 12;
    static constexpr int kPadY = 13;
    static constexpr int kIconSize = 17;
    static constexpr int kRingSize = 15;

    CouncilDownloadButton(Council council, std::function<void()> onChanged, CouncilDossierDeps deps = {}, QWidget *parent = nullptr);

    // The state as the last build saw it.
    const CouncilDownloadState &state() const { return m_state; }
    // Null while the button is shown.
    _NothingToSave *notice() const { return m_notice; }
    // Null while the notice is shown.
    QWidget *face() const { return m_face; }
    CircularProgress *ring() const { return m_ring; }
    // Taps the button (does nothing while it is disabled).
    void tap();
    void build();

private:
    Task<> download();
    Task<> remove();

    Council m_council;
    std::function<void()> m_onChanged;
    CouncilDossierDeps m_deps;
    bool m_busy = false;
    std::optional<double> m_progress;
    CouncilDownloadState m_state;
    _NothingToSave *m_notice = nullptr;
    QWidget *m_face = nullptr;
    CircularProgress *m_ring = nullptr;
};
