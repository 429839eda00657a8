#pragma once

#include "features/topic_orbit/domain/topic_cloud.h"
#include "utils/color.h"

#include <QAbstractButton>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class TopicCloudController;
class TopicCloudView;
class RoundedCornersOverlay;
class TopicsMapHoverNotifier;
class TopicsMapSearch;
class TickerProvider;

// The hover card of the topic map: a layer over the whole stage that mouse events pass
// through, showing a small card beside the pointer while the notifier holds a hover (the
// topic's name, its verses and share cited, and how it relates to the selection). A
// pointer move only places the card again and repaints where it was and is.
class TopicsMapTooltip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 250;

    TopicsMapTooltip(std::shared_ptr<const TopicCloud> cloud, TopicsMapHoverNotifier *hover, QWidget *parent = nullptr);

    void setCloud(std::shared_ptr<const TopicCloud> cloud);
    void setSelected(std::optional<QString> selectedId);

    // The card's three lines and where it stands in the layer; empty while nothing is
    // hovered.
    QStringList lines() const { return m_lines; }
    QRectF cardRect() const { return m_card; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onHoverChanged();
    void relayText();
    void place();

    std::shared_ptr<const TopicCloud> m_cloud;
    QPointer<TopicsMapHoverNotifier> m_hover;
    std::optional<QString> m_selectedId;
    QString m_hoveredId;
    QStringList m_lines;
    QSizeF m_cardSize;
    QRectF m_card;
};

// The round-cornered square at the stage's top right that opens and closes "How the map
// is drawn"; announced with that name and whether the card is open.
class TopicsMapInfoButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kSize = 38;

    TopicsMapInfoButton(bool open, std::function<void()> onToggle, QWidget *parent = nullptr);

    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    // The ground it is painted on: surface, or the lighter surface while open, at 90 %.
    Color ground() const;
    QSize sizeHint() const override { return QSize(kSize, kSize); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_open = false;
};

// "How the map is drawn": how spheres, lines and the layout are made, and three figures
// of the cloud (topics, connections drawn, verses), with a close button. Painted with its
// shadow inside a margin of `kShadowReach` around the card.
class TopicsMapInfoCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 340;
    static constexpr int kShadowReach = 16;

    TopicsMapInfoCard(const TopicCloud &cloud, std::function<void()> onClose, QWidget *parent = nullptr);

    QAbstractButton *closeButton() const { return m_close; }
    QStringList texts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QAbstractButton *m_close = nullptr;
};

// The left part of the desktop topic map: the cloud in a rounded, clipped card with the
// hover card over it, "Find a topic" at the top left, the info button at the top right
// and, while open, "How the map is drawn" under the button.
class TopicsMapStage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kInset = 12;
    static constexpr int kCardTop = 60;
    static constexpr double kRadius = 18;

    struct Inputs
    {
        std::shared_ptr<const TopicCloud> cloud;
        TopicCloudController *controller = nullptr;
        TopicsMapHoverNotifier *hover = nullptr;
        std::optional<QString> selectedId;
        bool infoOpen = false;
        std::function<void()> toggleInfo;
        std::function<void(const TopicCloudNode *)> onSelected;
        // What the rounded corners are cut to: the card the stage sits in.
        Color outside;
        // Frames for the cloud; the system's by default.
        TickerProvider *ticker = nullptr;
    };

    explicit TopicsMapStage(Inputs inputs, QWidget *parent = nullptr);

    // Hands the cloud view a new cloud only when the object changed, so its camera stays.
    void setCloud(std::shared_ptr<const TopicCloud> cloud);
    void setSelected(std::optional<QString> selectedId);
    void setInfoOpen(bool open);

    TopicCloudView *cloudView() const { return m_view; }
    TopicsMapTooltip *tooltip() const { return m_tooltip; }
    TopicsMapSearch *search() const { return m_search; }
    TopicsMapInfoButton *infoButton() const { return m_infoButton; }
    // The card while it is open, else null.
    TopicsMapInfoCard *infoCard() const { return m_inputs.infoOpen ? m_infoCard : nullptr; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void makeSearch();
    void place();

    Inputs m_inputs;
    TopicCloudView *m_view = nullptr;
    TopicsMapTooltip *m_tooltip = nullptr;
    TopicsMapSearch *m_search = nullptr;
    TopicsMapInfoButton *m_infoButton = nullptr;
    TopicsMapInfoCard *m_infoCard = nullptr;
    RoundedCornersOverlay *m_frame = nullptr;
};
