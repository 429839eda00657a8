#pragma once

#include "services/asset_packs/asset_pack.h"
#include "shared/state/asset_pack_card_text.h"
#include "utils/color.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class AnimationController;
class AssetPackStore;
class PressableBase;
class QLabel;
class TickerProvider;

// A bar of known progress, or a sliding segment while the progress is unknown.
class LinearProgressBar : public QWidget
{
    Q_OBJECT

public:
    explicit LinearProgressBar(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~LinearProgressBar() override;

    // None: no known value.
    void setProgress(std::optional<double> progress);
    std::optional<double> progress() const { return m_progress; }
    // The track under the bar; the primary colour at 18 % unless set.
    void setTrackColor(Color color);
    QSize sizeHint() const override { return QSize(200, 4); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<double> m_progress;
    std::optional<Color> m_track;
    AnimationController *m_slide;
};

// In place of content that needs a downloadable pack (or, without one, every required
// pack): says it is not downloaded yet and offers the download, shows its progress, and
// offers a retry after a failure. Shows nothing until the store has loaded, nor once the
// pack (or every pack) is offline-ready.
class AssetPackProgressCard : public QWidget
{
    Q_OBJECT

public:
    AssetPackProgressCard(AssetPackStore &store, std::optional<AssetPack> pack, QString explanation, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    const AssetPackCardState &state() const { return m_state; }
    // Null while the card shows no button.
    PressableBase *button() const { return m_button; }
    LinearProgressBar *progressBar() const { return m_bar; }

private:
    void rebuild();

    AssetPackStore &m_store;
    std::optional<AssetPack> m_pack;
    QString m_explanation;
    TickerProvider *m_ticker;
    AssetPackCardState m_state;
    QPointer<QWidget> m_content;
    PressableBase *m_button = nullptr;
    LinearProgressBar *m_bar = nullptr;
};
